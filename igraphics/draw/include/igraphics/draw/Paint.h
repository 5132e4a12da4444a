#pragma once
// What a filled shape is painted with: a solid colour or a linear / radial
// gradient. Gradient geometry is in user units and follows the transform.

#include <vector>

#include "igraphics/draw/Color.h"
#include "igraphics/draw/Geometry.h"

namespace iplug {
namespace igraphics {
namespace draw {

struct GradientStop
{
  float offset = 0.f;  // 0..1 along the gradient
  Color color;
};

class Paint
{
public:
  enum class Kind
  {
    kSolid,
    kLinear,
    kRadial
  };

  Paint(Color c) : mKind(Kind::kSolid), mColor(c) {}  // NOLINT: a colour is a paint

  // Colour varies from p0 (offset 0) to p1 (offset 1), constant beyond.
  static Paint Linear(PointF p0, PointF p1, std::vector<GradientStop> stops);
  static Paint Linear(PointF p0, PointF p1, Color c0, Color c1);
  // Colour varies with the distance from the centre: r0 is offset 0, r1 offset 1.
  static Paint Radial(PointF centre, float r0, float r1, std::vector<GradientStop> stops);
  static Paint Radial(PointF centre, float r0, float r1, Color c0, Color c1);

  Kind GetKind() const { return mKind; }
  const Color& SolidColor() const { return mColor; }
  PointF P0() const { return mP0; }
  PointF P1() const { return mP1; }
  float R0() const { return mR0; }
  float R1() const { return mR1; }
  const std::vector<GradientStop>& Stops() const { return mStops; }

  // Colour at an offset along the stops (clamped to 0..1).
  Color ColorAt(float t) const;

private:
  Paint() = default;
  Kind mKind = Kind::kSolid;
  Color mColor;
  PointF mP0, mP1;
  float mR0 = 0.f, mR1 = 1.f;
  std::vector<GradientStop> mStops;
};

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
