/*
 * Geometry and drawing helpers shared by the editor's bitmap functions: knob pointer angles and
 * polar points, frame-to-value mapping, letter-spaced and engraved text, soft shadows, recessed
 * caption fields, and film strips. StackFrames is the only helper that builds a surface. It clips
 * the canvas to each frame's slot, offsets the transform by that slot's top row, and then calls
 * the draw callback. The other helpers paint straight onto the canvas they are given.
 */
#include "ArtKit.h"

#include <cmath>

namespace art {

namespace {
constexpr float kPi = 3.14159265358979f;
}

float KnobAngle(float v)
{
  // Degrees are converted to radians with y pointing down. v = 0 gives -225°, v = 0.5 gives -90°
  // (straight up) and v = 1 gives +45°.
  return (-90.f - 0.5f * kSweepDegrees + kSweepDegrees * v) * kPi / 180.f;
}

PointF Polar(PointF centre, float r, float angle)
{
  return {centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
}

float FrameValue(int k, int n)
{
  // Maps frames 1..n onto 0..1, so with n = 101, frame 51 gives 0.5. With a single frame, the n >
  // 1 test avoids dividing by zero.
  return n > 1 ? static_cast<float>(k - 1) / static_cast<float>(n - 1) : 0.f;
}

void Lettered(Canvas& c, const Font& font, const std::string& text, float size, float tracking, Color color,
              const RectF& box, HAlign h)
{
  float total = 0.f;
  for (char ch : text)
    total += font.MeasureText(std::string(1, ch), size) + tracking;
  // Tracking sits between letters only, so the one added after the last letter is taken back off.
  total -= tracking;
  float x = box.l;
  if (h == HAlign::kCentre)
    x = box.MidX() - 0.5f * total;
  if (h == HAlign::kRight)
    x = box.r - total;
  for (char ch : text)
  {
    const std::string s(1, ch);
    // Each letter is left-aligned in its own box 100 units wide. The caller's box sets only the
    // vertical centring.
    c.DrawText(font, s, size, color, {x, box.t, x + 100.f, box.b}, HAlign::kLeft, VAlign::kMiddle);
    x += font.MeasureText(s, size) + tracking;
  }
}

void EngravedLabel(Canvas& c, const Font& font, const std::string& text, float size, const RectF& box,
                   HAlign h, Color ink, float tracking)
{
  // The light copy is drawn first, one unit lower, so the ink covers it except along its bottom
  // edge.
  const RectF below{box.l, box.t + 1.f, box.r, box.b + 1.f};
  Lettered(c, font, text, size, tracking, kEngraveLight, below, h);
  Lettered(c, font, text, size, tracking, ink, box, h);
}

void SoftShadow(Canvas& c, PointF centre, float r, float spread, Color colour)
{
  // The gradient runs from full colour at r - spread to transparent at r + spread.
  c.FillCircle(centre, r + spread,
               Paint::Radial(centre, r - spread, r + spread, {{0.f, colour}, {1.f, colour.WithAlpha(0.f)}}));
}

void RecessedField(Canvas& c, const RectF& rc, float radius)
{
  c.FillRoundedRect(rc.Grown(0.5f), radius + 0.5f, Color(150, 255, 255, 255));  // lower highlight lip
  // The edge stops half a unit short of the bottom, which leaves the white layer showing as a
  // lower lip.
  c.FillRoundedRect({rc.l, rc.t, rc.r, rc.b - 0.5f}, radius, kFieldEdge);
  // The fill is inset one unit inside the edge. Over its top 4 units it shades from a darker tone
  // to kFieldFill.
  c.FillRoundedRect({rc.l + 1.f, rc.t + 1.f, rc.r - 1.f, rc.b - 1.5f}, radius - 1.f,
                    Paint::Linear({0.f, rc.t}, {0.f, rc.t + 4.f}, Color(255, 226, 224, 219), kFieldFill));
}

Surface StackFrames(int frameW, int frameH, int count, void (*draw)(Canvas&, int k, int n, const void*),
                    const void* context)
{
  Surface strip(frameW, frameH * count);
  Canvas c(strip);
  for (int k = 1; k <= count; ++k)
  {
    c.Save();
    c.ClipToRect({0, (k - 1) * frameH, frameW, k * frameH});
    c.SetTransform({1.f, 0.f, static_cast<float>((k - 1) * frameH)});
    draw(c, k, count, context);
    c.Restore();
  }
  return strip;
}

}  // namespace art
