/*
 * Turns a Paint into device-space sampling data and fills row spans from it. A gradient becomes a
 * 256-entry table of premultiplied colours, plus the geometry that maps a pixel centre to a table
 * index.
 */
#include "Shader.h"

#include <algorithm>
#include <cmath>

namespace iplug {
namespace igraphics {
namespace draw {
namespace detail {

Shader::Shader(const Paint& paint, const Transform& t) : mKind(paint.GetKind())
{
  mSolid = Premultiply(paint.SolidColor());
  if (mKind == Paint::Kind::kSolid)
    return;
  for (int i = 0; i < 256; ++i)
    mLut[i] = Premultiply(paint.ColorAt(i / 255.f));
  mP0 = t.Apply(paint.P0());
  if (mKind == Paint::Kind::kLinear)
  {
    const PointF p1 = t.Apply(paint.P1());
    const float dx = p1.x - mP0.x, dy = p1.y - mP0.y;
    const float len2 = dx * dx + dy * dy;
    // Dividing by the squared length makes the dot product 0 at p0 and 1 at p1. A degenerate or
    // non-finite axis leaves mDx and mDy at zero, so every pixel takes the first table entry.
    if (len2 > 1e-12f && std::isfinite(len2))
    {
      mDx = dx / len2;
      mDy = dy / len2;
    }
  }
  else
  {
    mR0 = paint.R0() * t.scale;
    const float dr = (paint.R1() - paint.R0()) * t.scale;
    // Radii take only the scale. A near-zero or non-finite radius difference makes every pixel's
    // parameter 0.
    mInvDr = std::fabs(dr) > 1e-6f && std::isfinite(dr) ? 1.f / dr : 0.f;
  }
}

void Shader::ShadeRow(int y, int x, int n, PremulPixel* out) const
{
  if (mKind == Paint::Kind::kSolid)
  {
    std::fill(out, out + n, mSolid);
    return;
  }
  const float py = y + 0.5f - mP0.y;
  for (int i = 0; i < n; ++i)
  {
    const float px = x + i + 0.5f - mP0.x;
    float tt;
    if (mKind == Paint::Kind::kLinear)
      tt = px * mDx + py * mDy;
    else
      tt = (std::sqrt(px * px + py * py) - mR0) * mInvDr;
    const float c = std::clamp(tt, 0.f, 1.f);  // NaN -> 0 by the comparison below
    // Rounds to the nearest entry, so t = 0.5 gives index 128.
    out[i] = mLut[c == c ? static_cast<int>(c * 255.f + 0.5f) : 0];
  }
}

}  // namespace detail
}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
