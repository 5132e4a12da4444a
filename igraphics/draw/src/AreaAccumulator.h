#pragma once
// Exact-area scan conversion: each edge adds its signed area to the cells it
// crosses; a running sum along a row gives every pixel's coverage. Overlapping
// contours add up their winding, and the magnitude is clamped to 1, which is
// the non-zero rule for all fully covered pixels.

#include <cstdint>
#include <vector>

#include "igraphics/draw/Geometry.h"

namespace iplug {
namespace igraphics {
namespace draw {
namespace detail {

class AreaAccumulator
{
public:
  // Starts a shape inside a window of device pixels (already clipped).
  void Begin(const RectI& window);

  // Adds one edge in device coordinates; parts outside the window are folded
  // onto its left/right border or dropped above/below it.
  void AddLine(PointF a, PointF b);

  // Coverage (0..255) of one window row into cov[0 .. window width); returns
  // the column span [first, last) that may be non-zero and clears the row.
  void ResolveRow(int row, uint8_t* cov, int& first, int& last);

  const RectI& Window() const { return mWin; }

private:
  void AddSegment(float x0, float y0, float x1, float y1, float dir);

  RectI mWin;
  int mW = 0, mH = 0;
  std::vector<float> mCells;  // (mW + 2) per row
  std::vector<int> mRowMin, mRowMax;
};

}  // namespace detail
}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
