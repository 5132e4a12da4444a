// Pixel checks of the shape rasteriser: coverage, winding, blending, clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

#include "igraphics/draw/Canvas.h"
#include "igraphics/draw/Image.h"

using namespace iplug::igraphics::draw;

namespace {
const Color kWhite(255, 255, 255, 255);

int AlphaAt(const Surface& s, int x, int y)
{
  return s.PixelPremul(x, y).a;
}

// Alpha over 255 summed across the surface, so an opaque shape's total equals its covered area in
// pixels.
double TotalCoverage(const Surface& s)
{
  double sum = 0;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      sum += AlphaAt(s, x, y) / 255.0;
  return sum;
}
}  // namespace

TEST(CanvasShapes, RectCoverageFollowsFractionalEdges)
{
  struct Case
  {
    RectF rc;
    int x, y, alpha;
  };
  // Alpha is the covered fraction times 255. The rect starting at x = 1.25 covers 0.75 of pixel 1,
  // giving 191; the edge at 3.5 covers half of pixel 3, giving 128; a 0.5 x 0.5 square inside one
  // pixel gives 64.
  const Case cases[] = {
      {{1.25f, 2.f, 3.5f, 4.f}, 0, 2, 0},       {{1.25f, 2.f, 3.5f, 4.f}, 1, 2, 191},
      {{1.25f, 2.f, 3.5f, 4.f}, 2, 3, 255},     {{1.25f, 2.f, 3.5f, 4.f}, 3, 2, 128},
      {{1.25f, 2.f, 3.5f, 4.f}, 4, 2, 0},       {{0.f, 0.5f, 2.f, 1.75f}, 0, 0, 128},
      {{0.f, 0.5f, 2.f, 1.75f}, 1, 1, 191},     {{1.5f, 1.5f, 2.f, 2.f}, 1, 1, 64},
      {{2.25f, 2.25f, 2.75f, 2.75f}, 2, 2, 64},
  };
  for (const Case& c : cases)
  {
    Surface s(8, 8);
    Canvas canvas(s);
    canvas.FillRect(c.rc, kWhite);
    EXPECT_NEAR(AlphaAt(s, c.x, c.y), c.alpha, 1) << c.rc.l << "," << c.rc.t << " px " << c.x << "," << c.y;
  }
}

TEST(CanvasShapes, HalfPixelCentredFrameCoversWholePixelsCrisply)
{
  for (float scale : {1.f, 2.f})
  {
    Surface s(24, 24);
    Canvas canvas(s);
    canvas.SetTransform({scale, 0.f, 0.f});
    canvas.StrokeRect({2.5f, 2.5f, 7.5f, 7.5f}, 1.f, kWhite);  // pixels 2..7 at scale 1
    int full = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x)
      {
        const int a = AlphaAt(s, x, y);
        EXPECT_TRUE(a == 0 || a == 255) << "soft pixel " << x << "," << y << " at scale " << scale;
        full += a == 255;
      }
    // A 1-wide stroke centred on 2.5 spans exactly 2.0 to 3.0, so every edge falls on a pixel
    // boundary. The frame is 6 x 6 with a 4 x 4 hole, 36 - 16 = 20 pixels, and four times that at
    // scale 2.
    EXPECT_EQ(full, static_cast<int>((36 - 16) * scale * scale));
    const int inner = static_cast<int>(3 * scale);  // first pixel inside the frame's hole
    EXPECT_EQ(AlphaAt(s, inner - 1, inner - 1), 255);
    EXPECT_EQ(AlphaAt(s, inner, inner), 0);
  }
}

TEST(CanvasShapes, CircleAreaMatchesPiRSquared)
{
  for (float r : {0.75f, 3.f, 10.f, 40.f})
  {
    Surface s(100, 100);
    Canvas canvas(s);
    // Off-grid centre; the area may differ from pi * r * r by 1% plus 0.05 pixels.
    canvas.FillCircle({50.3f, 49.6f}, r, kWhite);
    const double expected = 3.14159265 * r * r;
    EXPECT_NEAR(TotalCoverage(s), expected, expected * 0.01 + 0.05) << "r " << r;
    EXPECT_EQ(AlphaAt(s, 50, 49), r >= 1.f ? 255 : AlphaAt(s, 50, 49));
  }
}

TEST(CanvasShapes, StrokedCircleIsARingOfTheRightArea)
{
  Surface s(60, 60);
  Canvas canvas(s);
  canvas.StrokeCircle({30.f, 30.f}, 20.f, 4.f, kWhite);
  // A 4-wide stroke centred on radius 20 covers the ring between radii 18 and 22.
  const double expected = 3.14159265 * (22.0 * 22.0 - 18.0 * 18.0);
  EXPECT_NEAR(TotalCoverage(s), expected, expected * 0.01);
  EXPECT_EQ(AlphaAt(s, 30, 30), 0);    // hole stays empty
  EXPECT_EQ(AlphaAt(s, 50, 30), 255);  // on the ring
}

TEST(CanvasShapes, PolygonsUseTheNonZeroRule)
{
  // Pentagram drawn as one self-crossing contour: its centre has winding 2.
  Surface s(40, 40);
  Canvas canvas(s);
  PointF star[5];
  for (int i = 0; i < 5; ++i)
  {
    // Each step advances two fifths of a turn, so the outline visits every second vertex of a
    // pentagon, starting at the top, and crosses itself.
    const float a = -1.5707963f + i * 2.f * 2.f * 3.14159265f / 5.f;
    star[i] = {20.f + 18.f * std::cos(a), 20.f + 18.f * std::sin(a)};
  }
  canvas.FillPolygon(star, 5, kWhite);
  EXPECT_EQ(AlphaAt(s, 20, 20), 255);
  EXPECT_EQ(AlphaAt(s, 20, 7), 255);  // a star point
  EXPECT_EQ(AlphaAt(s, 3, 3), 0);

  // A reversed inner contour cuts a hole; one drawn the same way does not.
  for (bool reversed : {true, false})
  {
    Surface t(20, 20);
    Canvas c(t);
    Path p;
    // AddRect runs clockwise in y-down coordinates. A clockwise inner square raises the winding
    // there to 2; a counter-clockwise one brings it back to 0.
    p.AddRect({2.f, 2.f, 18.f, 18.f});
    const PointF cw[4] = {{6.f, 6.f}, {14.f, 6.f}, {14.f, 14.f}, {6.f, 14.f}};
    const PointF ccw[4] = {{6.f, 6.f}, {6.f, 14.f}, {14.f, 14.f}, {14.f, 6.f}};
    p.AddPolygon(reversed ? ccw : cw, 4);
    // Half alpha makes double painting visible: a twice-painted overlap would rise to about 192
    // instead of 128.
    c.FillPath(p, Color(128, 255, 255, 255));
    EXPECT_EQ(AlphaAt(t, 10, 10), reversed ? 0 : 128);  // overlap is not painted twice
    EXPECT_EQ(AlphaAt(t, 3, 3), 128);
  }
}

TEST(CanvasShapes, DiagonalLineIsPointSymmetric)
{
  Surface s(32, 22);
  Canvas canvas(s);
  canvas.StrokeLine({5.f, 5.f}, {27.f, 17.f}, 2.f, kWhite);
  double sum = 0;
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 32; ++x)
    {
      // The line's midpoint (16, 11) is the surface centre, so pixel (x, y) mirrors to (31 - x, 21
      // - y).
      EXPECT_NEAR(AlphaAt(s, x, y), AlphaAt(s, 31 - x, 21 - y), 1) << x << "," << y;
      sum += AlphaAt(s, x, y) / 255.0;
    }
  // Butt ends: the area is width 2 times the length hypot(22, 12).
  EXPECT_NEAR(sum, 2.0 * std::hypot(22.0, 12.0), 0.5);

  // Round caps add a half disc at each end.
  Surface r(40, 20);
  Canvas rc(r);
  rc.StrokeLine({10.f, 10.f}, {30.f, 10.f}, 4.f, kWhite, LineCap::kRound);
  // Length 20 times width 4, plus two half discs of radius 2 that together make pi * 4.
  EXPECT_NEAR(TotalCoverage(r), 20.0 * 4.0 + 3.14159265 * 4.0, 0.5);
  // Pixel 9 lies before the start point, inside the left cap; its farthest corner is sqrt(2) from
  // the endpoint, under the radius of 2.
  EXPECT_EQ(AlphaAt(r, 9, 10), 255);
}

TEST(CanvasShapes, HalfTransparentColourBlendsPremultiplied)
{
  struct Case
  {
    Color dst, src;
    PremulPixel expected;
  };
  // Premultiplied source-over, out = src + dst * (1 - srcA), with Color taking alpha first. Half
  // red over half green gives g = 128 * 127 / 255, about 64, and alpha 128 + 64 = 192. A
  // zero-alpha source leaves dst unchanged.
  const Case cases[] = {
      {Color(255, 0, 0, 255), Color(128, 255, 0, 0), {128, 0, 127, 255}},
      {Color(255, 255, 255, 255), Color(128, 0, 0, 0), {127, 127, 127, 255}},
      {Color(0, 0, 0, 0), Color(128, 255, 0, 0), {128, 0, 0, 128}},
      {Color(128, 0, 255, 0), Color(128, 255, 0, 0), {128, 64, 0, 192}},
      {Color(255, 10, 20, 30), Color(0, 255, 255, 255), {10, 20, 30, 255}},
  };
  for (const Case& c : cases)
  {
    Surface s(4, 4);
    s.Clear(c.dst);
    Canvas canvas(s);
    canvas.FillRect({0.f, 0.f, 4.f, 4.f}, c.src);
    const PremulPixel p = s.PixelPremul(1, 1);
    EXPECT_NEAR(p.r, c.expected.r, 1);
    EXPECT_NEAR(p.g, c.expected.g, 1);
    EXPECT_NEAR(p.b, c.expected.b, 1);
    EXPECT_NEAR(p.a, c.expected.a, 1);
  }
}

TEST(CanvasShapes, EveryDrawHonoursTheClip)
{
  // Any pixel still holding this colour was never written.
  const Color sentinel(255, 1, 2, 3);
  const RectI clip{6, 5, 14, 11};
  Surface img(20, 20);
  img.Clear(kWhite);
  const Image image = Image::FromSurface(img);
  Path path;
  // Radius 30 around the centre covers the whole surface, so only the clip limits it.
  path.AddCircle({10.f, 10.f}, 30.f);
  const std::function<void(Canvas&)> draws[] = {
      [](Canvas& c) {
        c.FillRect({-5.f, -5.f, 40.f, 40.f}, kWhite);
      },
      [](Canvas& c) {
        c.StrokeRect({0.5f, 0.5f, 19.5f, 19.5f}, 30.f, kWhite);
      },
      [](Canvas& c) {
        c.FillCircle({10.f, 8.f}, 25.f, kWhite);
      },
      [](Canvas& c) {
        c.StrokeLine({-10.f, 8.f}, {40.f, 9.f}, 30.f, kWhite);
      },
      [&](Canvas& c) {
        // White to white, so the gradient path must also produce plain white.
        c.FillPath(path, Paint::Linear({0.f, 0.f}, {20.f, 0.f}, kWhite, kWhite));
      },
      [&](Canvas& c) {
        c.DrawImage(image, {0, 0, 20, 20}, {0.f, 0.f, 20.f, 20.f});
      },
      [&](Canvas& c) {
        // A scaled, fractionally offset draw that overshoots every edge.
        c.DrawImage(image, {0, 0, 20, 20}, {-3.3f, -2.f, 27.f, 31.f});
      },
      [](Canvas& c) { c.Clear(kWhite); },
  };
  for (size_t i = 0; i < std::size(draws); ++i)
  {
    Surface s(20, 20);
    s.Clear(sentinel);
    Canvas canvas(s);
    canvas.Save();
    canvas.ClipToRect(clip);
    draws[i](canvas);
    canvas.Restore();
    // Restore must bring back the full-surface clip.
    EXPECT_EQ(canvas.Clip(), s.Bounds());
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
      {
        const bool inside = x >= clip.l && x < clip.r && y >= clip.t && y < clip.b;
        if (inside)
          EXPECT_EQ(s.Pixel(x, y), kWhite) << "draw " << i << " at " << x << "," << y;
        else
          EXPECT_EQ(s.Pixel(x, y), sentinel) << "draw " << i << " at " << x << "," << y;
      }
  }
}

TEST(CanvasShapes, TransformScalesAndTranslatesAndIsRestored)
{
  Surface s(16, 16);
  Canvas canvas(s);
  canvas.Save();
  // Scale 2 with offset (3, 4) maps the unit square to device pixels 3..4 by 4..5, four in all.
  canvas.SetTransform({2.f, 3.f, 4.f});
  canvas.FillRect({0.f, 0.f, 1.f, 1.f}, kWhite);
  canvas.Restore();
  EXPECT_EQ(canvas.GetTransform().scale, 1.f);
  EXPECT_EQ(TotalCoverage(s), 4.0);
  EXPECT_EQ(AlphaAt(s, 3, 4), 255);
  EXPECT_EQ(AlphaAt(s, 4, 5), 255);
  canvas.Restore();                      // unmatched: ignored
  canvas.SetTransform({0.f, 0.f, 0.f});  // refused
  canvas.SetTransform({std::numeric_limits<float>::quiet_NaN(), 0.f, 0.f});
  EXPECT_EQ(canvas.GetTransform().scale, 1.f);
}

TEST(CanvasShapes, DeviceRectOutwardRoundsToWholePixels)
{
  struct Case
  {
    float scale;
    RectF user;
    float grow;
    RectI expected;
  };
  // The rect is grown by grow in user units, then scaled, and its edges rounded outward. At scale
  // 2, (20 - 0.75) * 2 = 38.5 floors to 38, and (70 + 0.75) * 2 = 141.5 ceils to 142.
  const Case cases[] = {
      {1.f, {20.f, 30.f, 70.f, 80.f}, 0.75f, {19, 29, 71, 81}},
      {0.8f, {20.f, 30.f, 70.f, 80.f}, 0.75f, {15, 23, 57, 65}},
      {2.f, {20.f, 30.f, 70.f, 80.f}, 0.75f, {38, 58, 142, 162}},
      {1.f, {0.f, 0.f, 400.f, 300.f}, 0.f, {0, 0, 400, 300}},
  };
  Surface s(4, 4);
  Canvas canvas(s);
  for (const Case& c : cases)
  {
    canvas.SetTransform({c.scale, 0.f, 0.f});
    EXPECT_EQ(canvas.DeviceRectOutward(c.user, c.grow), c.expected) << c.scale;
  }
}

TEST(CanvasShapes, GradientsRunBetweenTheirEndColours)
{
  Surface s(100, 4);
  Canvas canvas(s);
  canvas.FillRect({0.f, 0.f, 100.f, 4.f},
                  Paint::Linear({0.f, 0.f}, {100.f, 0.f}, Color(255, 0, 0, 0), kWhite));
  EXPECT_LE(s.Pixel(0, 1).r, 3);
  EXPECT_GE(s.Pixel(99, 1).r, 252);
  // Pixel 50's centre is at 50.5, so t = 0.505 and the rounded table entry is 129.
  EXPECT_NEAR(s.Pixel(50, 1).r, 128, 3);
  for (int x = 1; x < 100; ++x)
    EXPECT_GE(s.Pixel(x, 1).r, s.Pixel(x - 1, 1).r);

  Surface r(41, 41);
  Canvas rc(r);
  rc.FillRect({0.f, 0.f, 41.f, 41.f}, Paint::Radial({20.5f, 20.5f}, 0.f, 20.f, kWhite, Color(255, 0, 0, 0)));
  EXPECT_GE(r.Pixel(20, 20).r, 250);
  EXPECT_LE(r.Pixel(0, 20).r, 3);
  // Pixel 30's centre lies 10 from the centre, half the outer radius, so t = 0.5.
  EXPECT_NEAR(r.Pixel(30, 20).r, 128, 8);
}

TEST(CanvasShapes, HostileGeometryDrawsNothingAndDoesNotCrash)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Surface s(16, 16);
  Canvas canvas(s);
  // Non-finite, inverted, negative or zero-width input, and polygons given a null pointer or only
  // two points, must all leave the surface untouched.
  canvas.FillRect({nan, 0.f, 4.f, 4.f}, kWhite);
  canvas.FillRect({0.f, 0.f, inf, 4.f}, kWhite);
  canvas.FillRect({5.f, 5.f, 2.f, 2.f}, kWhite);  // inverted
  canvas.FillCircle({nan, 4.f}, 3.f, kWhite);
  canvas.FillCircle({4.f, 4.f}, -3.f, kWhite);
  canvas.StrokeCircle({4.f, 4.f}, 3.f, 0.f, kWhite);
  canvas.StrokeLine({0.f, 0.f}, {inf, 4.f}, 2.f, kWhite);
  canvas.StrokeRect({0.f, 0.f, 4.f, 4.f}, nan, kWhite);
  canvas.FillPolygon(nullptr, 5, kWhite);
  const PointF two[2] = {{0.f, 0.f}, {10.f, 10.f}};
  canvas.FillPolygon(two, 2, kWhite);
  EXPECT_EQ(TotalCoverage(s), 0.0);

  // Enormous but finite coordinates are clamped: the visible part still fills.
  canvas.FillPolygon(
      std::vector<PointF>{{-1e30f, -1e30f}, {1e30f, -1e30f}, {1e30f, 1e30f}, {-1e30f, 1e30f}}.data(), 4,
      kWhite);
  // All 16 x 16 pixels, fully covered.
  EXPECT_EQ(TotalCoverage(s), 256.0);

  Surface empty;
  // A default Surface is 0 x 0, and drawing through a Canvas on it must do nothing.
  Canvas none(empty);
  none.FillRect({0.f, 0.f, 10.f, 10.f}, kWhite);
  none.FillCircle({1.f, 1.f}, 5.f, kWhite);
  none.Clear(kWhite);
  EXPECT_TRUE(empty.Empty());
  EXPECT_FALSE(Surface().Resize(Surface::kMaxSide + 1, 1));
  EXPECT_FALSE(Surface().Resize(-3, 4));
}
