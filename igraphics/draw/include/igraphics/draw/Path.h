#pragma once
// A set of closed polygonal contours in user units, filled with the non-zero
// winding rule. Curves are flattened when added, fine enough for 4x zoom.

#include <vector>

#include "igraphics/draw/Geometry.h"

namespace iplug {
namespace igraphics {
namespace draw {

class Path
{
public:
  using Contour = std::vector<PointF>;

  void MoveTo(float x, float y);
  void LineTo(float x, float y);
  void Close();  // ends the current contour; the next LineTo starts a new one

  void AddRect(const RectF& rc);
  void AddRoundedRect(const RectF& rc, float radius);
  void AddCircle(PointF centre, float r, bool clockwise = true);
  void AddPolygon(const PointF* pts, size_t count);
  // Appends points of an arc to the current contour (starting one if none is
  // open). Angles in radians, 0 = +x, growing clockwise on screen (y down).
  void ArcTo(PointF centre, float r, float a0, float a1);
  // A ring sector between two radii: the shape of a thick arc with flat ends.
  void AddArcBand(PointF centre, float rInner, float rOuter, float a0, float a1);

  const std::vector<Contour>& Contours() const { return mContours; }
  bool Empty() const { return mContours.empty(); }

private:
  Contour& Current();
  std::vector<Contour> mContours;
  bool mOpen = false;
};

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
