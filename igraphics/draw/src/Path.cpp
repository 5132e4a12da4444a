/*
 * Builds a path as a list of point contours, flattening arcs into line segments as they are added.
 * mOpen decides whether the next LineTo or ArcTo extends the last contour or starts a new one.
 * Every shape helper calls Close before and after itself, so it forms its own contour and later
 * points never attach to it.
 */
#include "igraphics/draw/Path.h"

#include <algorithm>
#include <cmath>

namespace iplug {
namespace igraphics {
namespace draw {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kFlatness = 0.01f;  // user units; stays sub-pixel up to 4x zoom
constexpr int kMaxArcSegments = 1024;

int ArcSegments(float r, float sweep)
{
  // A non-positive or non-finite radius or sweep gives a single segment.
  if (!(r > 0.f) || !std::isfinite(r) || !std::isfinite(sweep))
    return 1;
  // The step is the angle whose chord strays at most kFlatness from the arc, 2 * acos(1 - f / r).
  // At r = 1 that is about 0.283 rad, so a full circle takes 23 segments. Radii at or below
  // kFlatness use quarter turns.
  const float step = r > kFlatness ? std::acos(1.f - kFlatness / r) * 2.f : kPi / 2.f;
  const float n = std::ceil(std::fabs(sweep) / step);
  return static_cast<int>(std::clamp(n, 1.f, static_cast<float>(kMaxArcSegments)));
}
}  // namespace

Path::Contour& Path::Current()
{
  if (!mOpen || mContours.empty())
  {
    mContours.emplace_back();
    mOpen = true;
  }
  return mContours.back();
}

void Path::MoveTo(float x, float y)
{
  // Unlike Current, this always starts a new contour, even while the last one is still open.
  mContours.emplace_back();
  mOpen = true;
  mContours.back().push_back({x, y});
}

void Path::LineTo(float x, float y)
{
  Current().push_back({x, y});
}

void Path::Close()
{
  mOpen = false;
}

void Path::AddRect(const RectF& rc)
{
  Close();
  MoveTo(rc.l, rc.t);
  LineTo(rc.r, rc.t);
  LineTo(rc.r, rc.b);
  LineTo(rc.l, rc.b);
  Close();
}

void Path::AddRoundedRect(const RectF& rc, float radius)
{
  // The radius is capped at half the shorter side so the four corner arcs cannot overlap.
  const float r = std::clamp(radius, 0.f, 0.5f * std::min(rc.W(), rc.H()));
  if (!(r > 0.f))
  {
    AddRect(rc);
    return;
  }
  Close();
  // All four arcs extend one contour, so the straight sides are the joins from one arc's end to
  // the next arc's start. The corners run clockwise in y-down coordinates, starting at the top
  // right.
  ArcTo({rc.r - r, rc.t + r}, r, -kPi / 2, 0.f);
  ArcTo({rc.r - r, rc.b - r}, r, 0.f, kPi / 2);
  ArcTo({rc.l + r, rc.b - r}, r, kPi / 2, kPi);
  ArcTo({rc.l + r, rc.t + r}, r, kPi, 1.5f * kPi);
  Close();
}

void Path::AddCircle(PointF centre, float r, bool clockwise)
{
  Close();
  if (clockwise)
    ArcTo(centre, r, 0.f, 2.f * kPi);
  else
    ArcTo(centre, r, 2.f * kPi, 0.f);
  Close();
}

void Path::AddPolygon(const PointF* pts, size_t count)
{
  if (!pts || count == 0)
    return;
  Close();
  mContours.emplace_back(pts, pts + count);
  mOpen = false;
}

void Path::ArcTo(PointF centre, float r, float a0, float a1)
{
  Contour& c = Current();
  const int n = ArcSegments(r, a1 - a0);
  // n segments need n + 1 points, so both end angles are emitted. A negative sweep simply runs the
  // angles backwards.
  for (int i = 0; i <= n; ++i)
  {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / n;
    c.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
}

void Path::AddArcBand(PointF centre, float rInner, float rOuter, float a0, float a1)
{
  Close();
  ArcTo(centre, rOuter, a0, a1);
  // The inner arc runs back from a1 to a0, so the two arcs make one contour enclosing the band.
  ArcTo(centre, rInner, a1, a0);
  Close();
}

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
