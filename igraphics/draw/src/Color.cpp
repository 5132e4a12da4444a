/*
 * Converts and blends 8-bit colors: alpha scaling, linear mixing of two colors, and conversion to
 * and from premultiplied pixels. Each result rounds to nearest and stays inside 0..255.
 */
#include "igraphics/draw/Color.h"

#include <algorithm>
#include <cmath>

namespace iplug {
namespace igraphics {
namespace draw {

namespace {
uint8_t ToByte(float v)
{
  // Clamping before rounding keeps out-of-range values from wrapping on the cast; for example,
  // 254.7 becomes 255.
  return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f);
}
uint8_t MulDiv255(int a, int b)
{
  // This computes a×b/255 rounded to nearest; for example, 200 × 128 gives 100.
  return static_cast<uint8_t>((a * b + 127) / 255);
}
}  // namespace

Color Color::WithAlpha(float f) const
{
  if (!(f > 0.f))
    f = 0.f;  // NaN too
  // Factors above 1 are capped, so alpha never grows. For example, alpha 200 with f 0.5 gives 100.
  return Color(ToByte(a * std::min(f, 1.f)), r, g, b);
}

Color Mix(const Color& c0, const Color& c1, float t)
{
  // A t of zero or less, or NaN, returns c0 unchanged, and a t of 1 or more returns c1, so the
  // interpolation below only sees 0 < t < 1.
  if (!(t > 0.f))
    return c0;
  if (t >= 1.f)
    return c1;
  // Each channel, alpha included, is interpolated in unpremultiplied form.
  auto lerp = [t](uint8_t x, uint8_t y) { return ToByte(x + (static_cast<float>(y) - x) * t); };
  return Color(lerp(c0.a, c1.a), lerp(c0.r, c1.r), lerp(c0.g, c1.g), lerp(c0.b, c1.b));
}

PremulPixel Premultiply(const Color& c)
{
  // Alpha 0 yields an all-zero pixel.
  return {MulDiv255(c.r, c.a), MulDiv255(c.g, c.a), MulDiv255(c.b, c.a), c.a};
}

Color Unpremultiply(const PremulPixel& p)
{
  // A transparent pixel has no recoverable color, and returning early avoids dividing by zero.
  if (p.a == 0)
    return Color(0, 0, 0, 0);
  // This divides by alpha with rounding and caps at 255 for channels above alpha. For example,
  // v=64 at alpha 128 gives 128.
  auto un = [&p](uint8_t v) { return static_cast<uint8_t>(std::min(255, (v * 255 + p.a / 2) / p.a)); };
  return Color(p.a, un(p.r), un(p.g), un(p.b));
}

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
