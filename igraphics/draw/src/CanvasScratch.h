#pragma once
// Buffers a Canvas reuses between draw calls.

#include <cstdint>
#include <vector>

#include "AreaAccumulator.h"
#include "igraphics/draw/Canvas.h"
#include "igraphics/draw/Color.h"
#include "igraphics/draw/Geometry.h"

namespace iplug {
namespace igraphics {
namespace draw {
namespace detail {
// Image resampling: for one destination column or row, the first source index,
// the number of source pixels and the offset of their weights.
struct ResampleTap
{
  int first = 0, count = 0, weights = 0;
};
}  // namespace detail

struct Canvas::Scratch
{
  detail::AreaAccumulator area;
  std::vector<uint8_t> coverage;
  std::vector<PremulPixel> shade;
  std::vector<float> colCover, rowCover;
  std::vector<std::vector<PointF>> contours;
  std::vector<detail::ResampleTap> colTaps, rowTaps;
  std::vector<float> colWeights, rowWeights;
  std::vector<float> rowAccum;
  std::vector<uint16_t> lerpLine;
};

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
