/*
 * Draws one line of UTF-8 text into the canvas target. DrawText measures the text and places a pen
 * inside the box by horizontal and vertical alignment, in untransformed coordinates. It then
 * transforms the pen, asks the font to rasterise glyphs at the transformed size, and blends each
 * glyph mask's coverage with the premultiplied color, clipped to the canvas clip and target
 * bounds.
 */
#include <algorithm>
#include <cmath>

#include "Blend.h"
#include "igraphics/draw/Canvas.h"
#include "igraphics/draw/Font.h"

namespace iplug {
namespace igraphics {
namespace draw {

void Canvas::DrawText(const Font& font, std::string_view utf8, float size, Color color, const RectF& box,
                      HAlign h, VAlign v)
{
  // Empty text, a non-positive or NaN size, or a fully transparent color draws nothing.
  if (utf8.empty() || !(size > 0.f) || color.a == 0)
    return;
  const float width = font.MeasureText(utf8, size);
  float x = box.l;
  if (h == HAlign::kCentre)
    x = box.MidX() - 0.5f * width;
  if (h == HAlign::kRight)
    x = box.r - width;
  const float ascent = font.Ascent(size), descent = font.Descent(size);
  float baseline = box.t + ascent;
  if (v == VAlign::kMiddle)
    baseline = box.MidY() + 0.5f * (ascent + descent);
  if (v == VAlign::kBottom)
    baseline = box.b + descent;
  const PointF pen = mState.transform.Apply(PointF{x, baseline});
  // Bounding y keeps the lround below well within range.
  if (!std::isfinite(pen.x) || !std::isfinite(pen.y) || std::fabs(pen.y) > 1e7f)
    return;

  // The clip is computed once and applied to every glyph in the callback.
  const RectI clip = mState.clip.Intersect(mTarget.Bounds());
  if (clip.Empty())
    return;
  const PremulPixel px = Premultiply(color);
  // Whole-pixel baseline keeps stems and horizontal strokes crisp.
  const int baselineY = static_cast<int>(std::lround(pen.y));
  // The horizontal pen position stays fractional so the font can choose a subpixel glyph variant;
  // only the baseline is rounded.
  font.RenderText(utf8, size * mState.transform.scale, pen.x, baselineY,
                  [&](const GlyphMask& m, int gx, int gy) {
                    // The glyph rectangle is clipped, so an empty intersection makes the loops
                    // below do nothing.
                    const RectI r = RectI{gx, gy, gx + m.width, gy + m.height}.Intersect(clip);
                    for (int y = r.t; y < r.b; ++y)
                    {
                      // The mask is stored row by row with stride width, so this skips rows above
                      // and columns left of the clip.
                      const uint8_t* cov = m.coverage + static_cast<size_t>(y - gy) * m.width + (r.l - gx);
                      uint8_t* d = mTarget.Row(y) + r.l * 4;
                      for (int xx = r.l; xx < r.r; ++xx, d += 4, ++cov)
                        detail::BlendPixel(d, px, *cov);
                    }
                  });
}

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
