// Image decoding, filmstrip frames, resampling and PNG output.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "igraphics/draw/Canvas.h"
#include "igraphics/draw/Image.h"
#include "igraphics/draw/Png.h"

using namespace iplug::igraphics::draw;

namespace {
// A pattern with varied colours and alphas, so any shift or filtering shows.
Surface Pattern(int w, int h)
{
  // Every alpha is at least 55, so each pixel keeps its colour through premultiplication and back.
  Surface s(w, h);
  Canvas c(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      c.FillRect({float(x), float(y), x + 1.f, y + 1.f},
                 Color(static_cast<uint8_t>(55 + (x * 37 + y * 11) % 200), static_cast<uint8_t>(x * 13),
                       static_cast<uint8_t>(y * 17), static_cast<uint8_t>((x ^ y) * 7)));
  return s;
}

// A vertical strip of n frames, each a flat colour whose red channel is 40 * k.
Image Strip(int frameW, int totalH, int n)
{
  // Frames are filled through FilmstripFrame itself, so their edges match the rectangles later
  // drawn from. With 52 rows in 5 frames, rows 30 and 51 stay transparent.
  Surface s(frameW, totalH);
  Canvas c(s);
  for (int k = 1; k <= n; ++k)
  {
    const RectI f = FilmstripFrame(frameW, totalH, n, k);
    c.FillRect({float(f.l), float(f.t), float(f.r), float(f.b)},
               Color(255, static_cast<uint8_t>(40 * k), 0, 0));
  }
  return Image::FromSurface(std::move(s));
}

}  // namespace

TEST(Images, UnscaledDrawAtWholeOffsetCopiesExactly)
{
  const Image img = Image::FromSurface(Pattern(13, 9));
  for (const PointF at : {PointF{0.f, 0.f}, PointF{3.f, 5.f}})
  {
    Surface s(30, 30);
    Canvas canvas(s);
    // Same size at a whole-pixel offset, so the copy must match byte for byte.
    canvas.DrawImage(img, {0, 0, 13, 9}, {at.x, at.y, at.x + 13, at.y + 9});
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 13; ++x)
      {
        const PremulPixel a = img.Pixels().PixelPremul(x, y);
        const PremulPixel b = s.PixelPremul(x + int(at.x), y + int(at.y));
        ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << x << "," << y;
      }
    EXPECT_EQ(s.PixelPremul(int(at.x) + 13, int(at.y)).a, 0);
  }
  // The same through a translated transform at an integer device offset.
  Surface t(30, 30);
  Canvas tc(t);
  // Scale 1 with offset (2, 1) places user (1, 4) at device (3, 5), still a whole pixel, so source
  // (4, 6) lands exactly on (7, 11).
  tc.SetTransform({1.f, 2.f, 1.f});
  tc.DrawImage(img, {0, 0, 13, 9}, {1.f, 4.f, 14.f, 13.f});
  EXPECT_EQ(t.PixelPremul(3 + 4, 5 + 6).a, img.Pixels().PixelPremul(4, 6).a);
  EXPECT_EQ(t.PixelPremul(3 + 4, 5 + 6).r, img.Pixels().PixelPremul(4, 6).r);
}

TEST(Images, FilmstripFrameKStartsAtItsShareOfTheHeight)
{
  struct Case
  {
    int w, h, n, k;
    RectI expected;
  };
  // Traced for the fourth case: n = 125 and k = 107 give i = 106, top 106 * 9625 / 125 = 8162 and
  // height 9625 / 125 = 77, so the bottom is 8239. k outside 1..n is clamped, and n = 0 counts as
  // one whole frame.
  const Case cases[] = {
      {50, 5050, 101, 1, {0, 0, 50, 50}},
      {50, 5050, 101, 51, {0, 2500, 50, 2550}},
      {50, 5050, 101, 101, {0, 5000, 50, 5050}},
      {137, 9625, 125, 107, {0, 8162, 137, 8239}},
      {4, 52, 5, 3, {0, 20, 4, 30}},
      {4, 52, 5, 5, {0, 41, 4, 51}},
      {4, 52, 5, 0, {0, 0, 4, 10}},
      {4, 52, 5, 99, {0, 41, 4, 51}},
      {4, 52, 0, 1, {0, 0, 4, 52}},
      {40, 80, 2, 2, {0, 40, 40, 80}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilmstripFrame(c.w, c.h, c.n, c.k), c.expected) << c.h << " k " << c.k;
  // Horizontal strips divide the width: 60 / 3 = 20, so frame 2 starts at x = 20.
  EXPECT_EQ(FilmstripFrame(60, 10, 3, 2, true), (RectI{20, 0, 40, 10}));
  EXPECT_TRUE(FilmstripFrame(0, 10, 3, 2).Empty());
}

TEST(Images, ScaledFrameDrawsNeverBleedIntoNeighbourFrames)
{
  const int n = 5;
  const Image strip = Strip(10, 52, n);
  for (float scale : {0.6f, 0.8f, 1.f, 1.7f, 2.f})
  {
    for (int k = 1; k <= n; ++k)
    {
      Surface s(40, 40);
      Canvas canvas(s);
      // The 0.3 offset puts frame edges between device pixels, so resampling reaches past them.
      // Each fully opaque pixel must carry its own frame's red of 40 * k.
      canvas.SetTransform({scale, 0.3f, 0.f});
      canvas.DrawImage(strip, FilmstripFrame(10, 52, n, k), {2.f, 2.f, 12.f, 12.f});
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
        {
          const PremulPixel p = s.PixelPremul(x, y);
          if (p.a == 255)
          {
            ASSERT_EQ(p.r, 40 * k) << "scale " << scale << " frame " << k << " at " << x << "," << y;
          }
        }
    }
  }
}

TEST(Images, MinificationAveragesTheCoveredArea)
{
  // A one-pixel checkerboard shrunk to half becomes an even grey.
  Surface checker(16, 16);
  // The surface starts zeroed, so even cells only need alpha to become opaque black. Odd cells get
  // all four bytes set to opaque white.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if ((x + y) % 2)
        std::memset(checker.Row(y) + x * 4, 255, 4);
      else
        checker.Row(y)[x * 4 + 3] = 255;
  const Image img = Image::FromSurface(checker);
  for (float scale : {0.5f, 0.6f, 0.8f})
  {
    Surface s(16, 16);
    Canvas canvas(s);
    canvas.SetTransform({scale, 0.f, 0.f});
    canvas.DrawImage(img, {0, 0, 16, 16}, {0.f, 0.f, 16.f, 16.f});
    // The last row and column reached may be partly covered, so they are left out; at scale 0.5
    // this checks 7 x 7 pixels.
    const int inner = static_cast<int>(16 * scale) - 1;
    double sum = 0;
    for (int y = 0; y < inner; ++y)
      for (int x = 0; x < inner; ++x)
      {
        ASSERT_EQ(s.PixelPremul(x, y).a, 255);
        // Every pixel mixes black and white; point sampling would give pure ones.
        const int v = s.PixelPremul(x, y).r;
        if (scale == 0.5f)
        {
          // At exactly half, each device pixel covers a 2 x 2 block holding two black and two
          // white pixels.
          ASSERT_NEAR(v, 128, 1) << x << "," << y;
        }
        ASSERT_GT(v, 60) << scale << " at " << x << "," << y;
        ASSERT_LT(v, 196) << scale << " at " << x << "," << y;
        sum += v;
      }
    EXPECT_NEAR(sum / (inner * inner), 127.5, 4.0) << scale;
  }
}

TEST(Images, MagnificationInterpolatesAndGlobalAlphaScales)
{
  Surface two(2, 1);
  two.Clear(Color(255, 0, 0, 0));
  // The left pixel is opaque black and the right one opaque white.
  std::memset(two.Row(0) + 4, 255, 4);
  const Image img = Image::FromSurface(two);
  Surface s(8, 1);
  Canvas canvas(s);
  canvas.DrawImage(img, {0, 0, 2, 1}, {0.f, 0.f, 8.f, 1.f});
  EXPECT_EQ(s.PixelPremul(0, 0).r, 0);
  EXPECT_EQ(s.PixelPremul(7, 0).r, 255);
  for (int x = 1; x < 8; ++x)
    EXPECT_GE(s.PixelPremul(x, 0).r, s.PixelPremul(x - 1, 0).r);
  // Pixel centre 4.5 / 4 = 1.125 in source units, less source pixel 0's centre at 0.5, gives
  // 0.625, and 255 * 0.625 is about 159.
  EXPECT_NEAR(s.PixelPremul(4, 0).r, 159, 2);  // centre of pixel 4 maps to source 0.625

  Surface h(2, 1);
  Canvas hc(h);
  // Global alpha 0.5 on opaque white gives premultiplied 128 for both alpha and red.
  hc.DrawImage(img, {0, 0, 2, 1}, {0.f, 0.f, 2.f, 1.f}, 0.5f);
  EXPECT_EQ(h.PixelPremul(1, 0).a, 128);
  EXPECT_EQ(h.PixelPremul(1, 0).r, 128);
  // Neither this draw nor the empty Image below may change the pixel checked afterwards.
  hc.DrawImage(img, {5, 5, 9, 9}, {0.f, 0.f, 2.f, 1.f});  // source outside the image
  hc.DrawImage(Image(), {0, 0, 2, 1}, {0.f, 0.f, 2.f, 1.f});
  EXPECT_EQ(h.PixelPremul(1, 0).a, 128);
}

TEST(Images, PngRoundTripKeepsStraightColours)
{
  Surface src = Pattern(17, 11);
  const std::vector<uint8_t> png = EncodePng(src);
  ASSERT_FALSE(png.empty());
  EXPECT_EQ(png, EncodePng(src));  // deterministic
  const Image back = Image::Decode(png.data(), png.size());
  ASSERT_EQ(back.Width(), 17);
  ASSERT_EQ(back.Height(), 11);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 17; ++x)
    {
      const PremulPixel a = src.PixelPremul(x, y), b = back.Pixels().PixelPremul(x, y);
      // Alpha must survive exactly. Colours may differ by one because unpremultiplying for the
      // file and premultiplying on decode each round.
      ASSERT_EQ(a.a, b.a);
      ASSERT_NEAR(a.r, b.r, 1);
      ASSERT_NEAR(a.g, b.g, 1);
      ASSERT_NEAR(a.b, b.b, 1);
    }

  // RGB output drops alpha; the file route works too.
  const std::string path = std::string(FLARN_TEST_OUTPUT_DIR) + "/draw_png_roundtrip_test.png";
  Surface opaque(5, 3);
  opaque.Clear(Color(255, 10, 200, 30));
  // The colour is opaque, so dropping alpha loses nothing, and decoding to four channels restores
  // alpha as 255.
  ASSERT_TRUE(WritePng(opaque, path, PngChannels::kRgb));
  const Image rgb = Image::Load(path);
  // Removed before the assertions so that a failing check does not leave the file behind.
  std::remove(path.c_str());
  ASSERT_EQ(rgb.Width(), 5);
  EXPECT_EQ(rgb.Pixels().Pixel(4, 2), Color(255, 10, 200, 30));
  EXPECT_TRUE(EncodePng(Surface()).empty());
  // An empty surface encodes to nothing, so WritePng returns before opening any file.
  EXPECT_FALSE(WritePng(Surface(), path));
}

TEST(Images, BadBytesGiveAnEmptyImage)
{
  const std::vector<uint8_t> good = EncodePng(Pattern(8, 8));
  std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  std::vector<uint8_t> garbage(200, 0x5A);
  // A valid signature and header claiming 1,000,000 x 1,000,000 pixels.
  std::vector<uint8_t> huge = good;
  const uint8_t dims[8] = {0x00, 0x0F, 0x42, 0x40, 0x00, 0x0F, 0x42, 0x40};
  // Bytes 16 to 23 of a PNG hold the IHDR width and height, so only the claimed size changes, and
  // Decode must refuse it before allocating.
  std::copy(dims, dims + 8, huge.begin() + 16);
  struct Case
  {
    const uint8_t* data;
    size_t size;
  };
  // In order: a null pointer, 7 bytes, half a valid file, bytes that are no image, and the
  // oversized header.
  const Case cases[] = {{nullptr, 100},
                        {good.data(), 7},
                        {truncated.data(), truncated.size()},
                        {garbage.data(), garbage.size()},
                        {huge.data(), huge.size()}};
  for (const Case& c : cases)
    EXPECT_TRUE(Image::Decode(c.data, c.size).Empty()) << c.size;
  EXPECT_TRUE(Image::Load("no/such/file.png").Empty());
}
