#pragma once
// Turns a Paint into premultiplied device pixels, one row span at a time.

#include <array>

#include "igraphics/draw/Geometry.h"
#include "igraphics/draw/Paint.h"

namespace iplug {
namespace igraphics {
namespace draw {
namespace detail {

class Shader
{
public:
  Shader(const Paint& paint, const Transform& t);

  bool IsSolid() const { return mKind == Paint::Kind::kSolid; }
  const PremulPixel& SolidPixel() const { return mSolid; }
  bool IsTransparent() const { return IsSolid() && mSolid.a == 0; }

  // Pixels for device row y, columns x .. x + n - 1 (sampled at pixel centres).
  void ShadeRow(int y, int x, int n, PremulPixel* out) const;

private:
  Paint::Kind mKind;
  PremulPixel mSolid;
  std::array<PremulPixel, 256> mLut{};
  PointF mP0;                  // device space
  float mDx = 0.f, mDy = 0.f;  // linear: direction scaled by 1 / length^2
  float mR0 = 0.f, mInvDr = 0.f;
};

}  // namespace detail
}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
