/*
 * Builds solid, linear and radial paints and samples their colour along a gradient parameter.
 * Stops are normalised once, at construction: clamped to 0..1, sorted and never empty. This lets
 * ColorAt walk them in order and rely on front() and back().
 */
#include "igraphics/draw/Paint.h"

#include <algorithm>
#include <cmath>

namespace iplug {
namespace igraphics {
namespace draw {

namespace {
std::vector<GradientStop> SortedStops(std::vector<GradientStop> stops)
{
  for (auto& s : stops)
    s.offset = std::isfinite(s.offset) ? std::clamp(s.offset, 0.f, 1.f) : 0.f;
  std::stable_sort(stops.begin(), stops.end(),
                   [](const GradientStop& a, const GradientStop& b) { return a.offset < b.offset; });
  // An empty list gets one transparent stop, so front() below and in ColorAt always has an
  // element.
  if (stops.empty())
    stops.push_back({0.f, Color(0, 0, 0, 0)});
  return stops;
}
}  // namespace

Paint Paint::Linear(PointF p0, PointF p1, std::vector<GradientStop> stops)
{
  Paint p;
  p.mKind = Kind::kLinear;
  p.mP0 = p0;
  p.mP1 = p1;
  p.mStops = SortedStops(std::move(stops));
  p.mColor = p.mStops.front().color;
  return p;
}

Paint Paint::Linear(PointF p0, PointF p1, Color c0, Color c1)
{
  return Linear(p0, p1, {{0.f, c0}, {1.f, c1}});
}

Paint Paint::Radial(PointF centre, float r0, float r1, std::vector<GradientStop> stops)
{
  Paint p;
  p.mKind = Kind::kRadial;
  p.mP0 = centre;
  p.mR0 = r0;
  p.mR1 = r1;
  p.mStops = SortedStops(std::move(stops));
  p.mColor = p.mStops.front().color;
  return p;
}

Paint Paint::Radial(PointF centre, float r0, float r1, Color c0, Color c1)
{
  return Radial(centre, r0, r1, {{0.f, c0}, {1.f, c1}});
}

Color Paint::ColorAt(float t) const
{
  if (mKind == Kind::kSolid)
    return mColor;
  // Written as !(t > 0) so that NaN is also mapped to 0.
  if (!(t > 0.f))
    t = 0.f;
  if (t > 1.f)
    t = 1.f;
  if (t <= mStops.front().offset)
    return mStops.front().color;
  for (size_t i = 1; i < mStops.size(); ++i)
  {
    const GradientStop& a = mStops[i - 1];
    const GradientStop& b = mStops[i];
    if (t <= b.offset)
    {
      const float span = b.offset - a.offset;
      // Interpolates inside the first segment whose end reaches t: with stops 0.2 red and 0.6
      // blue, t = 0.4 mixes them halfway. A zero-width segment returns the later colour, giving a
      // hard edge.
      return span > 0.f ? Mix(a.color, b.color, (t - a.offset) / span) : b.color;
    }
  }
  return mStops.back().color;
}

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
