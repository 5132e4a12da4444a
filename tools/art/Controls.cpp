// Buttons, the XY pad's overlay and texture, and the size-field pictures.
#include <cmath>

#include "ArtKit.h"
#include "Bitmaps.h"

namespace art {

namespace {
constexpr int kButtonSide = 40;
// The body is inset 7 units on each side of the 40-unit frame, which leaves 26 × 26.
constexpr RectF kButtonBody{7.f, 7.f, 33.f, 33.f};
constexpr float kButtonRadius = 5.f;
constexpr float kLampRadius = 4.f;

void DrawButton(Canvas& c, bool on)
{
  const PointF lamp{kButtonBody.MidX(), kButtonBody.MidY()};
  // Raised body; when on it sits a little lower with a flatter light.
  c.FillRoundedRect(kButtonBody.Grown(2.f), kButtonRadius + 2.f, Color(on ? 20 : 34, 40, 34, 26));
  // The drop shadow extends 1 unit below the body when on and 2 when off, so the on state looks
  // pressed in.
  c.FillRoundedRect(
      {kButtonBody.l - 1.f, kButtonBody.t, kButtonBody.r + 1.f, kButtonBody.b + (on ? 1.f : 2.f)},
      kButtonRadius + 1.f, Color(60, 40, 34, 26));
  c.FillRoundedRect(kButtonBody, kButtonRadius, kCapEdge);
  const RectF face = kButtonBody.Grown(-1.f);
  c.FillRoundedRect(face, kButtonRadius - 1.f,
                    Paint::Linear({0.f, face.t}, {0.f, face.b}, on ? Color(255, 236, 234, 229) : kCapLight,
                                  on ? Color(255, 214, 210, 203) : kCapDark));
  // Lamp.
  if (on)
  {
    // A glow reaching 5 units past the lamp fades from 45 % opacity to none.
    c.FillCircle(lamp, kLampRadius + 5.f,
                 Paint::Radial(lamp, kLampRadius, kLampRadius + 5.f, kLampOn.WithAlpha(0.45f),
                               kLampOn.WithAlpha(0.f)));
    c.FillCircle(lamp, kLampRadius + 0.8f, Color(255, 150, 96, 30));
    c.FillCircle(lamp, kLampRadius,
                 Paint::Radial({lamp.x - 1.f, lamp.y - 1.2f}, 0.f, kLampRadius + 1.f,
                               Color(255, 255, 240, 200), kLampOn));
  }
  else
  {
    // When off, a light ring 0.6 units lower shows under a dark rim, so the lamp looks sunk into
    // the face.
    c.FillCircle({lamp.x, lamp.y + 0.6f}, kLampRadius + 0.8f, Color(200, 255, 255, 255));
    c.FillCircle(lamp, kLampRadius + 0.8f, Color(255, 96, 91, 84));
    c.FillCircle(lamp, kLampRadius,
                 Paint::Radial({lamp.x - 1.f, lamp.y - 1.2f}, 0.f, kLampRadius + 1.f,
                               Color(255, 150, 144, 134), kLampOff));
  }
}

// Light field with a faint 10 % grid: the quiet area under the XY pad.
void DrawPadField(Canvas& c, const RectF& rc)
{
  c.FillRect(rc, kPadFill);
  for (int i = 1; i < 10; ++i)
  {
    // Lines fall at tenths, rounded to a whole pixel plus 0.5, so each one-unit rect covers
    // exactly one pixel column. For example, with 110 wide and i = 1, x = 11.5 gives the rect
    // 11..12.
    const float x = std::round(rc.l + rc.W() * i / 10.f) + 0.5f;
    const float y = std::round(rc.t + rc.H() * i / 10.f) + 0.5f;
    c.FillRect({x - 0.5f, rc.t, x + 0.5f, rc.b}, kPadGrid);
    c.FillRect({rc.l, y - 0.5f, rc.r, y + 0.5f}, kPadGrid);
  }
}
}  // namespace

void PadField(Canvas& c, const RectF& rc)
{
  DrawPadField(c, rc);
}

Surface MakeButtons()
{
  Surface s(kButtonSide, 2 * kButtonSide);
  Canvas c(s);
  for (int k = 0; k < 2; ++k)
  {
    c.Save();
    // Frame 0 (off) takes rows 0..39 and frame 1 (on) takes rows 40..79. The clip keeps glow and
    // shadows inside each frame's own slot.
    c.ClipToRect({0, k * kButtonSide, kButtonSide, (k + 1) * kButtonSide});
    c.SetTransform({1.f, 0.f, static_cast<float>(k * kButtonSide)});
    DrawButton(c, k == 1);
    c.Restore();
  }
  return s;
}

Surface MakePadTexture()
{
  Surface s(110, 110);
  Canvas c(s);
  DrawPadField(c, {0.f, 0.f, 110.f, 110.f});
  return s;
}

Surface MakePadOverlay()
{
  // An opaque inset band along the top and left edges (3 pixels), tinted glass elsewhere.
  constexpr int kSide = 110, kBand = 3;
  Surface s(kSide, kSide);
  // Band pixels are written below as raw premultiplied RGBA. They replace the glass tint rather
  // than blending with it.
  s.Clear(kPadGlass);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
    {
      const int depth = std::min(x, y);  // distance into the band from the nearer edge
      if (depth >= kBand)
        continue;
      // Depth 0, 1 and 2 give mix factors 0, 0.5 and 1, running from the outer colour to the inner
      // one.
      const Color band = Mix(kPadBandOuter, kPadBandInner, static_cast<float>(depth) / (kBand - 1));
      const PremulPixel p = Premultiply(band);
      // Four bytes per pixel, in the order r, g, b, a.
      uint8_t* d = s.Row(y) + x * 4;
      d[0] = p.r;
      d[1] = p.g;
      d[2] = p.b;
      d[3] = p.a;
    }
  return s;
}

Surface MakeSizeSmall(const Font& font)
{
  // Two states of a small size selector field: normal and highlighted.
  Surface s(75, 40);
  Canvas c(s);
  for (int k = 0; k < 2; ++k)
  {
    c.Save();
    // The highlighted state is drawn 20 rows below the normal one, filling the second half of the
    // 40-row surface.
    c.SetTransform({1.f, 0.f, 20.f * k});
    RecessedField(c, {1.f, 2.f, 74.f, 18.f}, 3.f);
    if (k == 1)
      c.FillRoundedRect({2.f, 3.f, 73.f, 16.5f}, 2.f, kAccent.WithAlpha(0.18f));
    c.DrawText(font, "SIZE", kTextSize, kPrintSoft, {1.f, 2.f, 60.f, 18.f}, HAlign::kCentre, VAlign::kMiddle);
    // A small downward-pointing marker to the right of the caption.
    c.FillTriangle({62.f, 8.f}, {69.f, 8.f}, {65.5f, 12.f}, kPrint);
    c.Restore();
  }
  return s;
}

Surface MakeSizeMedium()
{
  Surface s(70, 16);
  Canvas c(s);
  RecessedField(c, {0.5f, 0.5f, 69.5f, 15.5f}, 3.f);
  return s;
}

Surface MakeSizeLarge()
{
  Surface s(28, 16);
  Canvas c(s);
  RecessedField(c, {0.5f, 0.5f, 27.5f, 15.5f}, 3.f);
  return s;
}

}  // namespace art
