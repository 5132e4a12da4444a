#pragma once
// Colours at the API are straight (non-premultiplied) alpha, written in the
// framework's (a, r, g, b) order. Pixels in memory are premultiplied RGBA8.

#include <cstdint>

namespace iplug {
namespace igraphics {
namespace draw {

struct Color
{
  uint8_t a = 255, r = 0, g = 0, b = 0;

  constexpr Color() = default;
  constexpr Color(uint8_t a_, uint8_t r_, uint8_t g_, uint8_t b_) : a(a_), r(r_), g(g_), b(b_) {}

  // Same colour with its alpha multiplied by f (0..1).
  Color WithAlpha(float f) const;
  bool operator==(const Color& o) const { return a == o.a && r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Color& o) const { return !(*this == o); }
};

// Linear mix in straight-alpha space, t = 0 gives c0, t = 1 gives c1.
Color Mix(const Color& c0, const Color& c1, float t);

// One premultiplied pixel as stored in a Surface or Image.
struct PremulPixel
{
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

PremulPixel Premultiply(const Color& c);
Color Unpremultiply(const PremulPixel& p);

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
