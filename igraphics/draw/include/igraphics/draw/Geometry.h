#pragma once
// Plain geometry records shared by the drawing API. User space is the editor's
// unit space; device space is whole pixels of a Surface.

#include <algorithm>

namespace iplug {
namespace igraphics {
namespace draw {

struct PointF
{
  float x = 0.f;
  float y = 0.f;
};

// Rectangle in user units: left/top inclusive, right/bottom exclusive edges.
struct RectF
{
  float l = 0.f, t = 0.f, r = 0.f, b = 0.f;

  float W() const { return r - l; }
  float H() const { return b - t; }
  float MidX() const { return 0.5f * (l + r); }
  float MidY() const { return 0.5f * (t + b); }
  bool Empty() const { return !(r > l && b > t); }
  RectF Grown(float d) const { return {l - d, t - d, r + d, b + d}; }
};

// Rectangle of whole device pixels, half open: l <= x < r, t <= y < b.
struct RectI
{
  int l = 0, t = 0, r = 0, b = 0;

  int W() const { return r - l; }
  int H() const { return b - t; }
  bool Empty() const { return r <= l || b <= t; }
  RectI Intersect(const RectI& o) const
  {
    RectI x{std::max(l, o.l), std::max(t, o.t), std::min(r, o.r), std::min(b, o.b)};
    if (x.Empty())
      x = RectI{};
    return x;
  }
  bool operator==(const RectI& o) const { return l == o.l && t == o.t && r == o.r && b == o.b; }
};

// Uniform scale followed by a translation: device = user * scale + offset.
struct Transform
{
  float scale = 1.f;
  float tx = 0.f;
  float ty = 0.f;

  PointF Apply(PointF p) const { return {p.x * scale + tx, p.y * scale + ty}; }
  RectF Apply(const RectF& rc) const
  {
    return {rc.l * scale + tx, rc.t * scale + ty, rc.r * scale + tx, rc.b * scale + ty};
  }
};

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
