/*
 * Implements Canvas. Save and Restore copy the transform-and-clip state onto a stack. Shapes
 * become device-space contours in reused scratch buffers, and FillDeviceContours scan-converts
 * them with the area accumulator, blending each resolved row through a Shader built from the paint
 * and the current transform. Axis-aligned rectangles and rectangular frames go through
 * FillDeviceRect instead, whose coverage is the product of exact row and column overlaps. Nothing
 * is written outside the intersection of the clip and the surface.
 */
#include "igraphics/draw/Canvas.h"

#include <algorithm>
#include <cmath>

#include "Blend.h"
#include "CanvasScratch.h"
#include "Shader.h"

namespace iplug {
namespace igraphics {
namespace draw {

namespace {
constexpr float kPi = 3.14159265358979f;
// Clamping keeps device coordinates well inside int range before floor and ceil convert them.
constexpr float kCoordLimit = 1e7f;       // device coordinates beyond this are clamped
constexpr float kCircleFlatness = 0.02f;  // device pixels

bool Finite(float v)
{
  return std::isfinite(v);
}
float ClampCoord(float v)
{
  return std::clamp(v, -kCoordLimit, kCoordLimit);
}

// Segments for a device-space circle, and the radius that gives the polygon
// the circle's exact area (an inscribed polygon would look thin when small).
int CircleSegments(float r)
{
  // Tiny or NaN radii get the minimum of 8 segments.
  if (!(r > kCircleFlatness))
    return 8;
  // The step is the angle whose chord strays kCircleFlatness from the arc. Example: r = 10 gives
  // acos(0.998) ≈ 0.0632 and a step of ≈ 0.126, so 50 segments.
  const float step = 2.f * std::acos(1.f - kCircleFlatness / r);
  return static_cast<int>(std::clamp(std::ceil(2.f * kPi / step), 8.f, 2048.f));
}
float AreaRadius(float r, int n)
{
  // A regular n-gon of circumradius R has area n/2 · R² · sin(2π/n). Setting that equal to πr²
  // gives R = r · sqrt(a / sin a), which for n = 8 is about 1.054 r.
  const float a = 2.f * kPi / n;
  return r * std::sqrt(a / std::sin(a));
}
void AppendCircle(std::vector<PointF>& c, PointF centre, float r, int n, bool reverse)
{
  const float R = AreaRadius(r, n);
  c.clear();
  for (int i = 0; i < n; ++i)
  {
    // With reverse set, the same angles are walked backwards, so an inner ring winds opposite to
    // the outer one and cancels it under the non-zero rule.
    const float a = 2.f * kPi * (reverse ? n - i : i) / n;
    c.push_back({centre.x + R * std::cos(a), centre.y + R * std::sin(a)});
  }
}

// Horizontal (or vertical) coverage of each pixel by the interval [lo, hi).
void IntervalCover(float lo, float hi, int first, int count, float* out)
{
  for (int i = 0; i < count; ++i)
  {
    const float p = static_cast<float>(first + i);
    // This is the overlap of [lo, hi) with pixel [p, p + 1), or zero when they miss. Example: lo =
    // 10.25, hi = 20.75 gives 0.75 for pixels 10 and 20 and 1 in between.
    out[i] = std::max(0.f, std::min(p + 1.f, hi) - std::max(p, lo));
  }
}
}  // namespace

Canvas::Canvas(Surface& target) : mTarget(target), mScratch(std::make_unique<Scratch>())
{
  // The clip starts as the whole surface; ClipToRect can only shrink it and ResetClip returns to
  // it.
  mState.clip = target.Bounds();
}

Canvas::~Canvas() = default;

void Canvas::Save()
{
  mStack.push_back(mState);
}

void Canvas::Restore()
{
  if (mStack.empty())
    return;
  mState = mStack.back();
  mStack.pop_back();
}

void Canvas::SetTransform(const Transform& t)
{
  // Non-finite values and a scale of zero or below leave the transform unchanged. Translate and
  // Scale pass through here too, so Scale(0) or Scale(-1) does nothing.
  if (Finite(t.scale) && Finite(t.tx) && Finite(t.ty) && t.scale > 0.f)
    mState.transform = t;
}

void Canvas::Translate(float dx, float dy)
{
  Transform t = mState.transform;
  // dx is in user units, so it is scaled before being added to the device offset.
  t.tx += dx * t.scale;
  t.ty += dy * t.scale;
  SetTransform(t);
}

void Canvas::Scale(float s)
{
  Transform t = mState.transform;
  t.scale *= s;
  SetTransform(t);
}

void Canvas::ClipToRect(const RectI& device)
{
  mState.clip = mState.clip.Intersect(device);
}

void Canvas::ResetClip()
{
  mState.clip = mTarget.Bounds();
}

RectI Canvas::DeviceRectOutward(const RectF& user, float growUnits) const
{
  const RectF d = mState.transform.Apply(user.Grown(growUnits));
  // Non-finite results give an empty rectangle, as does a rectangle that rounds to no pixels.
  if (!(Finite(d.l) && Finite(d.t) && Finite(d.r) && Finite(d.b)))
    return {};
  // A hair of tolerance so 40.0000005 doesn't claim a whole extra pixel.
  constexpr float kEps = 1e-4f;
  RectI r{static_cast<int>(std::floor(ClampCoord(d.l) + kEps)),
          static_cast<int>(std::floor(ClampCoord(d.t) + kEps)),
          static_cast<int>(std::ceil(ClampCoord(d.r) - kEps)),
          static_cast<int>(std::ceil(ClampCoord(d.b) - kEps))};
  if (r.Empty())
    return {};
  return r;
}

void Canvas::Clear(Color c)
{
  // The premultiplied colour is written straight over the pixels, so even a transparent colour
  // erases what was there.
  const RectI a = mState.clip.Intersect(mTarget.Bounds());
  const PremulPixel p = Premultiply(c);
  for (int y = a.t; y < a.b; ++y)
  {
    uint8_t* d = mTarget.Row(y) + a.l * 4;
    for (int x = a.l; x < a.r; ++x, d += 4)
    {
      d[0] = p.r;
      d[1] = p.g;
      d[2] = p.b;
      d[3] = p.a;
    }
  }
}

std::vector<std::vector<PointF>>& Canvas::ScratchContours(size_t count)
{
  auto& c = mScratch->contours;
  // The vector only grows. Every contour is emptied, so entries past count stay empty and the fill
  // skips them as having fewer than three points.
  if (c.size() < count)
    c.resize(count);
  for (auto& contour : c)
    contour.clear();  // keeps capacity; leftovers stay empty
  return c;
}

void Canvas::FillDeviceContours(const std::vector<std::vector<PointF>>& contours, const Paint& paint)
{
  const detail::Shader shader(paint, mState.transform);
  if (shader.IsTransparent())
    return;
  float minX = kCoordLimit, minY = kCoordLimit, maxX = -kCoordLimit, maxY = -kCoordLimit;
  bool any = false;
  for (const auto& c : contours)
  {
    // Contours of fewer than three points enclose nothing and do not count toward the bounding
    // box.
    if (c.size() < 3)
      continue;
    for (const PointF& p : c)
    {
      if (!Finite(p.x) || !Finite(p.y))
        return;  // a shape with NaN or inf draws nothing
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
      any = true;
    }
  }
  if (!any)
    return;
  // The bounding box is rounded outward plus one more column and row, then cut to the clip and the
  // surface. This becomes the accumulator's window.
  const RectI bbox{
      static_cast<int>(std::floor(ClampCoord(minX))), static_cast<int>(std::floor(ClampCoord(minY))),
      static_cast<int>(std::ceil(ClampCoord(maxX))) + 1, static_cast<int>(std::ceil(ClampCoord(maxY))) + 1};
  const RectI win = bbox.Intersect(mState.clip).Intersect(mTarget.Bounds());
  if (win.Empty())
    return;

  Scratch& s = *mScratch;
  s.area.Begin(win);
  for (const auto& c : contours)
  {
    if (c.size() < 3)
      continue;
    // Starting from the last point closes each contour without the caller repeating its first
    // point.
    PointF prev{ClampCoord(c.back().x), ClampCoord(c.back().y)};
    for (const PointF& p : c)
    {
      const PointF cur{ClampCoord(p.x), ClampCoord(p.y)};
      s.area.AddLine(prev, cur);
      prev = cur;
    }
  }
  if (s.coverage.size() < static_cast<size_t>(win.W()))
    s.coverage.resize(win.W());
  if (s.shade.size() < static_cast<size_t>(win.W()))
    s.shade.resize(win.W());
  // Every window row is resolved, which leaves the accumulator's cells zeroed for the next shape.
  for (int row = 0; row < win.H(); ++row)
  {
    int first = 0, last = 0;
    s.area.ResolveRow(row, s.coverage.data(), first, last);
    if (last <= first)
      continue;
    const int y = win.t + row;
    // first and last are window columns, so the destination pointer and the coverage index both
    // start at first.
    uint8_t* d = mTarget.Row(y) + (win.l + first) * 4;
    if (shader.IsSolid())
    {
      const PremulPixel& px = shader.SolidPixel();
      for (int x = first; x < last; ++x, d += 4)
        detail::BlendPixel(d, px, s.coverage[x]);
    }
    else
    {
      // Gradients shade only the span that may be non-zero, into shade[0 .. last - first).
      shader.ShadeRow(y, win.l + first, last - first, s.shade.data());
      for (int x = first; x < last; ++x, d += 4)
        detail::BlendPixel(d, s.shade[x - first], s.coverage[x]);
    }
  }
}

// Exact box coverage: a rectangle, or a rectangle minus an inner one (a frame).
void Canvas::FillDeviceRect(const RectF& o, const RectF* inner, const Paint& paint)
{
  if (!(Finite(o.l) && Finite(o.t) && Finite(o.r) && Finite(o.b)) || o.Empty())
    return;
  const detail::Shader shader(paint, mState.transform);
  if (shader.IsTransparent())
    return;
  const RectF oc{ClampCoord(o.l), ClampCoord(o.t), ClampCoord(o.r), ClampCoord(o.b)};
  const RectI box{static_cast<int>(std::floor(oc.l)), static_cast<int>(std::floor(oc.t)),
                  static_cast<int>(std::ceil(oc.r)), static_cast<int>(std::ceil(oc.b))};
  const RectI win = box.Intersect(mState.clip).Intersect(mTarget.Bounds());
  if (win.Empty())
    return;
  const bool hasInner = inner && !inner->Empty();
  Scratch& s = *mScratch;
  const int w = win.W();
  // colCover holds the outer rectangle's column coverage in its first w floats and the inner
  // rectangle's in the next w.
  s.colCover.resize(static_cast<size_t>(w) * 2);
  s.coverage.resize(std::max<size_t>(s.coverage.size(), w));
  s.shade.resize(std::max<size_t>(s.shade.size(), w));
  float* colO = s.colCover.data();
  float* colI = colO + w;
  IntervalCover(oc.l, oc.r, win.l, w, colO);
  if (hasInner)
    IntervalCover(inner->l, inner->r, win.l, w, colI);
  for (int y = win.t; y < win.b; ++y)
  {
    float rowO, rowI = 0.f;
    IntervalCover(oc.t, oc.b, y, 1, &rowO);
    if (hasInner)
      IntervalCover(inner->t, inner->b, y, 1, &rowI);
    for (int x = 0; x < w; ++x)
    {
      // Example: an outer rectangle of 10.25..20.75 on both axes gives corner pixel (10, 10) a
      // coverage of 0.75 × 0.75 = 0.5625, stored as 143.
      float c = colO[x] * rowO;
      if (hasInner)
        c -= colI[x] * rowI;
      s.coverage[x] = static_cast<uint8_t>(std::clamp(c, 0.f, 1.f) * 255.f + 0.5f);
    }
    uint8_t* d = mTarget.Row(y) + win.l * 4;
    if (shader.IsSolid())
    {
      const PremulPixel& px = shader.SolidPixel();
      for (int x = 0; x < w; ++x, d += 4)
        detail::BlendPixel(d, px, s.coverage[x]);
    }
    else
    {
      shader.ShadeRow(y, win.l, w, s.shade.data());
      for (int x = 0; x < w; ++x, d += 4)
        detail::BlendPixel(d, s.shade[x], s.coverage[x]);
    }
  }
}

void Canvas::FillRect(const RectF& rc, const Paint& paint)
{
  // Rectangles skip the contour path and get exact box coverage in device space.
  FillDeviceRect(mState.transform.Apply(rc), nullptr, paint);
}

void Canvas::FillRoundedRect(const RectF& rc, float radius, const Paint& paint)
{
  // A zero, negative or NaN radius draws a plain rectangle.
  if (!(radius > 0.f))
  {
    FillRect(rc, paint);
    return;
  }
  Path p;
  p.AddRoundedRect(rc, radius);
  FillPath(p, paint);
}

void Canvas::StrokeRect(const RectF& rc, float width, const Paint& paint)
{
  if (!(width > 0.f))
    return;
  const float h = 0.5f * width;
  const RectF outer = mState.transform.Apply(rc.Grown(h));
  // When the stroke is wider than the rectangle, the inner rectangle turns empty and the whole
  // outer one is filled. Example: a 10-unit-wide rectangle stroked 12 wide shrinks by 6 per side,
  // leaving no inner rectangle.
  const RectF inner = mState.transform.Apply(rc.Grown(-h));
  FillDeviceRect(outer, &inner, paint);
}

void Canvas::FillCircle(PointF centre, float r, const Paint& paint)
{
  if (!(r > 0.f))
    return;
  const PointF c = mState.transform.Apply(centre);
  // The segment count follows the device radius, so a zoomed-in circle gets more segments.
  const float rd = r * mState.transform.scale;
  auto& cs = ScratchContours(1);
  AppendCircle(cs[0], c, rd, CircleSegments(rd), false);
  FillDeviceContours(cs, paint);
}

void Canvas::StrokeCircle(PointF centre, float r, float width, const Paint& paint)
{
  if (!(r > 0.f) || !(width > 0.f))
    return;
  const PointF c = mState.transform.Apply(centre);
  const float ro = (r + 0.5f * width) * mState.transform.scale;
  const float ri = (r - 0.5f * width) * mState.transform.scale;
  // Both rings use the outer radius's segment count. When the stroke is at least 2r wide, ri is
  // not positive, cs[1] stays empty and a solid disc is drawn.
  const int n = CircleSegments(ro);
  auto& cs = ScratchContours(2);
  AppendCircle(cs[0], c, ro, n, false);
  if (ri > 0.f)
    AppendCircle(cs[1], c, ri, n, true);
  FillDeviceContours(cs, paint);
}

void Canvas::FillTriangle(PointF a, PointF b, PointF c, const Paint& paint)
{
  const PointF pts[3] = {a, b, c};
  FillPolygon(pts, 3, paint);
}

void Canvas::FillPolygon(const PointF* pts, size_t count, const Paint& paint)
{
  // A null pointer or fewer than three points draws nothing.
  if (!pts || count < 3)
    return;
  auto& cs = ScratchContours(1);
  for (size_t i = 0; i < count; ++i)
    cs[0].push_back(mState.transform.Apply(pts[i]));
  FillDeviceContours(cs, paint);
}

void Canvas::StrokeLine(PointF a, PointF b, float width, const Paint& paint, LineCap cap)
{
  if (!(width > 0.f))
    return;
  const PointF p = mState.transform.Apply(a);
  const PointF q = mState.transform.Apply(b);
  const float hw = 0.5f * width * mState.transform.scale;
  const float dx = q.x - p.x, dy = q.y - p.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  auto& cs = ScratchContours(1);
  auto& c = cs[0];
  // A zero-length line draws a dot for round caps and a width-sized square for square caps. For
  // butt caps the contour stays empty, so nothing is drawn.
  if (!(len > 1e-6f))
  {
    if (cap == LineCap::kRound)
      AppendCircle(c, p, hw, CircleSegments(hw), false);
    else if (cap == LineCap::kSquare)
      c = {{p.x - hw, p.y - hw}, {p.x + hw, p.y - hw}, {p.x + hw, p.y + hw}, {p.x - hw, p.y + hw}};
    FillDeviceContours(cs, paint);
    return;
  }
  const float ux = dx / len, uy = dy / len;  // along the line
  const float nx = -uy * hw, ny = ux * hw;   // half-width normal
  // At base - π/2 the arc points along the line past q, and at base + π/2 back past p. The two
  // half circles joined end to end form the capsule outline.
  if (cap == LineCap::kRound)
  {
    const int n = std::max(4, CircleSegments(hw) / 2);
    const float base = std::atan2(ny, nx);
    // Half circle around q from +normal to -normal, then around p back again.
    for (int i = 0; i <= n; ++i)
    {
      const float ang = base - kPi * i / n;
      c.push_back({q.x + hw * std::cos(ang), q.y + hw * std::sin(ang)});
    }
    for (int i = 0; i <= n; ++i)
    {
      const float ang = base + kPi - kPi * i / n;
      c.push_back({p.x + hw * std::cos(ang), p.y + hw * std::sin(ang)});
    }
  }
  else
  {
    // Square caps extend both ends by half the width; butt caps end exactly at p and q.
    const float ext = cap == LineCap::kSquare ? hw : 0.f;
    const PointF s{p.x - ux * ext, p.y - uy * ext};
    const PointF e{q.x + ux * ext, q.y + uy * ext};
    c = {{s.x + nx, s.y + ny}, {e.x + nx, e.y + ny}, {e.x - nx, e.y - ny}, {s.x - nx, s.y - ny}};
  }
  FillDeviceContours(cs, paint);
}

void Canvas::FillPath(const Path& path, const Paint& paint)
{
  const auto& src = path.Contours();
  // Path contours map one-to-one onto scratch contours, and any extra scratch contours stay empty.
  auto& cs = ScratchContours(src.size());
  for (size_t i = 0; i < src.size(); ++i)
    for (const PointF& p : src[i])
      cs[i].push_back(mState.transform.Apply(p));
  FillDeviceContours(cs, paint);
}

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
