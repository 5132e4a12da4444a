// Font loading, measuring and text placement.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "igraphics/draw/Canvas.h"
#include "igraphics/draw/Font.h"

using namespace iplug::igraphics::draw;

namespace {
// Reads the whole test font file named by FLARN_TEST_FONT into memory as raw bytes.
std::vector<uint8_t> FontBytes()
{
  std::ifstream f(FLARN_TEST_FONT, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

const std::shared_ptr<Font>& Roboto()
{
  // The static is parsed once, on the first call, and then shared by every test that uses
  // Roboto(). The glyph-cache test loads its own copy so that its cached-glyph counts start from
  // zero.
  static const std::shared_ptr<Font> font = Font::FromBytes(FontBytes());
  return font;
}

// Bounding box of all pixels with any ink.
RectI InkBox(const Surface& s)
{
  // The box starts inverted, with l at the width and r at 0, so the first inked pixel sets all
  // four edges. If no pixel has ink, the box stays inverted, which the callers' Empty() check
  // catches.
  RectI box{s.Width(), s.Height(), 0, 0};
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.PixelPremul(x, y).a > 0)
      {
        box.l = std::min(box.l, x);
        box.t = std::min(box.t, y);
        // Right and bottom are exclusive: a single inked pixel at (3, 4) gives the box {3, 4, 4,
        // 5}.
        box.r = std::max(box.r, x + 1);
        box.b = std::max(box.b, y + 1);
      }
  return box;
}
}  // namespace

TEST(Text, FontReportsFaceAndStyle)
{
  ASSERT_NE(Roboto(), nullptr);
  EXPECT_EQ(Roboto()->FamilyName(), "Roboto");
  EXPECT_EQ(Roboto()->StyleName(), "Regular");
  EXPECT_EQ(Roboto()->StyleBits(), 0);
  EXPECT_GT(Roboto()->Ascent(15.f), 0.f);
  EXPECT_LT(Roboto()->Descent(15.f), 0.f);
  // Ascent is positive and descent negative, so their difference is the full em height, which must
  // equal the requested size of 15.
  EXPECT_NEAR(Roboto()->Ascent(15.f) - Roboto()->Descent(15.f), 15.f, 1e-4);
}

TEST(Text, BadFontBytesAreRefused)
{
  std::vector<uint8_t> bytes = FontBytes();
  // Keeps only the first third of a valid font, so the header parses but the tables it points to
  // are cut off.
  std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + bytes.size() / 3);
  EXPECT_EQ(Font::FromBytes({}), nullptr);
  EXPECT_EQ(Font::FromBytes(std::vector<uint8_t>(64, 0)), nullptr);
  EXPECT_EQ(Font::FromBytes(truncated), nullptr);
  EXPECT_EQ(Font::Load("no/such/font.ttf"), nullptr);
}

TEST(Text, MeasureIsLinearInSizeAndKerned)
{
  const Font& f = *Roboto();
  const float w15 = f.MeasureText("Left Out", 15.f);
  EXPECT_GT(w15, 30.f);
  EXPECT_LT(w15, 70.f);
  // Measuring at double the size must give double the width, within 1e-3, so widths scale linearly
  // with no rounding per size.
  EXPECT_NEAR(f.MeasureText("Left Out", 30.f), 2.f * w15, 1e-3);
  // The pair is measured narrower than its two letters apart, which shows that kerning is applied
  // between them.
  EXPECT_LT(f.MeasureText("AV", 20.f), f.MeasureText("A", 20.f) + f.MeasureText("V", 20.f));
  EXPECT_EQ(f.MeasureText("", 15.f), 0.f);
  EXPECT_EQ(f.MeasureText("abc", std::numeric_limits<float>::quiet_NaN()), 0.f);
  // Broken UTF-8 measures as replacement characters rather than running off the end.
  EXPECT_GT(f.MeasureText("\xE2\x82", 15.f), 0.f);
  EXPECT_GT(f.MeasureText("a\xFF"
                          "b",
                          15.f),
            f.MeasureText("ab", 15.f));
}

TEST(Text, Utf8Decoding)
{
  struct Case
  {
    const char* text;
    std::vector<uint32_t> cps;
  };
  const Case cases[] = {
      {"A\xC3\xA9", {0x41, 0xE9}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\x8E\xB5", {0x1F3B5}},
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"\xE2\x82", {0xFFFD, 0xFFFD}},
  };
  for (const Case& c : cases)
  {
    std::vector<uint32_t> got;
    const std::string_view sv(c.text);
    // Decoding repeats until pos reaches the end, so a call that failed to advance pos would loop
    // forever. Each case therefore also checks that every call consumes at least one byte.
    for (size_t pos = 0; pos < sv.size();)
      got.push_back(NextCodePoint(sv, pos));
    EXPECT_EQ(got, c.cps) << c.text;
  }
}

TEST(Text, AlignedTextLandsInsideItsBox)
{
  const RectF box{20.f, 10.f, 130.f, 50.f};
  struct Case
  {
    HAlign h;
    VAlign v;
  };
  const Case cases[] = {{HAlign::kLeft, VAlign::kTop},
                        {HAlign::kCentre, VAlign::kMiddle},
                        {HAlign::kRight, VAlign::kBottom},
                        {HAlign::kCentre, VAlign::kTop}};
  // At scale 2 the surface is 320 x 120 device pixels. Ink edges are divided back by the scale
  // before they are compared with the box in editor units.
  for (float scale : {1.f, 2.f})
  {
    for (const Case& c : cases)
    {
      Surface s(static_cast<int>(160 * scale), static_cast<int>(60 * scale));
      Canvas canvas(s);
      canvas.SetTransform({scale, 0.f, 0.f});
      canvas.DrawText(*Roboto(), "HOLD", 15.f, Color(255, 17, 17, 17), box, c.h, c.v);
      const RectI ink = InkBox(s);
      ASSERT_FALSE(ink.Empty());
      const float l = ink.l / scale, r = ink.r / scale, t = ink.t / scale, b = ink.b / scale;
      // Horizontal edges may overhang the box by half a unit; vertical edges may not overhang at
      // all.
      EXPECT_GE(l, box.l - 0.5f);
      EXPECT_LE(r, box.r + 0.5f);
      EXPECT_GE(t, box.t);
      EXPECT_LE(b, box.b);
      if (c.h == HAlign::kLeft)
      {
        EXPECT_LT(l - box.l, 2.f);
      }
      else if (c.h == HAlign::kRight)
      {
        EXPECT_LT(box.r - r, 2.f);
      }
      else
      {
        // Centred ink must sit within 1 unit of the box middle, which is 75 for l = 20 and r =
        // 130.
        EXPECT_NEAR(0.5f * (l + r), box.MidX(), 1.f);
      }
      // Caps have no descender, so middle alignment puts them close to the centre.
      if (c.v == VAlign::kMiddle)
      {
        EXPECT_NEAR(0.5f * (t + b), box.MidY(), 1.5f);
      }
    }
  }
}

TEST(Text, RenderedAtDeviceSizeNotScaledUp)
{
  // Text at 2x transform matches text of twice the size at 1x pixel for pixel,
  // which a scaled 1x bitmap could not.
  Surface a(200, 60), b(200, 60);
  // Canvas ca maps the box {5, 5, 95, 25} at 2x onto the same device area as cb's {10, 10, 190,
  // 50}, and its size of 14 onto 28. The two surfaces must therefore match pixel for pixel.
  Canvas ca(a), cb(b);
  ca.SetTransform({2.f, 0.f, 0.f});
  ca.DrawText(*Roboto(), "Vendor", 14.f, Color(255, 0, 0, 0), {5.f, 5.f, 95.f, 25.f}, HAlign::kCentre,
              VAlign::kMiddle);
  cb.DrawText(*Roboto(), "Vendor", 28.f, Color(255, 0, 0, 0), {10.f, 10.f, 190.f, 50.f}, HAlign::kCentre,
              VAlign::kMiddle);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      ASSERT_EQ(a.PixelPremul(x, y).a, b.PixelPremul(x, y).a) << x << "," << y;
  // Counts the pixels with partial coverage, to show that the matching output is anti-aliased
  // rather than hard-edged.
  int partial = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      partial += a.PixelPremul(x, y).a > 0 && a.PixelPremul(x, y).a < 255;
  EXPECT_GT(partial, 20);  // anti-aliased edges
}

TEST(Text, GlyphCacheReusesAndClipHolds)
{
  const auto font = Font::FromBytes(FontBytes());
  Surface s(100, 30);
  s.Clear(Color(255, 255, 255, 255));
  Canvas canvas(s);
  canvas.ClipToRect({0, 0, 30, 30});
  canvas.DrawText(*font, "SOLO SOLO", 15.f, Color(255, 0, 0, 0), {0.f, 0.f, 100.f, 30.f});
  const size_t glyphs = font->CachedGlyphCount();
  EXPECT_GT(glyphs, 0u);
  EXPECT_LE(glyphs, 8u);  // S, O, L, space at up to two pen phases
  // Redrawing a subset of the same glyphs at the same size must reuse the cache, so the count
  // stays the same.
  canvas.DrawText(*font, "SOLO", 15.f, Color(255, 0, 0, 0), {0.f, 0.f, 100.f, 30.f});
  EXPECT_EQ(font->CachedGlyphCount(), glyphs);
  for (int y = 0; y < 30; ++y)
    for (int x = 30; x < 100; ++x)
      ASSERT_EQ(s.Pixel(x, y), Color(255, 255, 255, 255));
  canvas.DrawText(*font, "huge", 1e9f, Color(255, 0, 0, 0),
                  {0.f, 0.f, 100.f, 30.f});  // refused, no giant glyphs
  canvas.DrawText(*font, "nan", std::numeric_limits<float>::quiet_NaN(), Color(255, 0, 0, 0),
                  {0.f, 0.f, 1.f, 1.f});
  // Neither the oversized draw nor the NaN-sized draw may add entries to the glyph cache.
  EXPECT_EQ(font->CachedGlyphCount(), glyphs);
}
