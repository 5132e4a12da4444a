#pragma once
// Source-over blending of premultiplied pixels with 8-bit coverage.

#include <cstdint>

#include "igraphics/draw/Color.h"

namespace iplug {
namespace igraphics {
namespace draw {
namespace detail {

// round(v / 255) for 0 <= v <= 255 * 255, without a division.
inline uint32_t Div255(uint32_t v)
{
  v += 128;
  return (v + (v >> 8)) >> 8;
}

// dst = src * cov + dst * (1 - src.a * cov), all premultiplied.
inline void BlendPixel(uint8_t* d, const PremulPixel& s, uint32_t cov)
{
  if (cov == 0)
    return;
  uint32_t sr = s.r, sg = s.g, sb = s.b, sa = s.a;
  if (cov < 255)
  {
    sr = Div255(sr * cov);
    sg = Div255(sg * cov);
    sb = Div255(sb * cov);
    sa = Div255(sa * cov);
  }
  if (sa == 255)
  {
    d[0] = static_cast<uint8_t>(sr);
    d[1] = static_cast<uint8_t>(sg);
    d[2] = static_cast<uint8_t>(sb);
    d[3] = 255;
    return;
  }
  const uint32_t inv = 255 - sa;
  d[0] = static_cast<uint8_t>(sr + Div255(d[0] * inv));
  d[1] = static_cast<uint8_t>(sg + Div255(d[1] * inv));
  d[2] = static_cast<uint8_t>(sb + Div255(d[2] * inv));
  d[3] = static_cast<uint8_t>(sa + Div255(d[3] * inv));
}

}  // namespace detail
}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
