/*
 * Draws a rectangle of an image into the canvas target under the current transform and clip,
 * blending premultiplied pixels scaled by an overall alpha. DrawImage clips the source to the
 * image and the transformed destination to the clip and target, then takes one of three paths. If
 * the destination is unscaled and sits on whole pixels, it copies and blends directly. If neither
 * axis shrinks, DrawMagnified does fixed-point bilinear filtering. Otherwise a separable
 * area-averaging filter runs. Both resampling paths read per-column and per-row taps that
 * BuildTaps writes into the shared scratch buffers, so DrawMagnified depends on DrawImage filling
 * colTaps, rowTaps, their weights and the cover arrays first.
 */
#include <algorithm>
#include <cmath>

#include "Blend.h"
#include "CanvasScratch.h"
#include "igraphics/draw/Canvas.h"
#include "igraphics/draw/Image.h"

namespace iplug {
namespace igraphics {
namespace draw {

namespace {
using Tap = detail::ResampleTap;

// Resampling taps along one axis for destination pixels [first, first + count):
// destination interval [d0, d1) shows source pixels [s0, s1). Each destination
// pixel also gets the fraction of it that the destination interval covers.
void BuildTaps(float d0, float d1, int s0, int s1, int first, int count, std::vector<Tap>& taps,
               std::vector<float>& weights, float* cover)
{
  // There is one tap per destination pixel, and weights is rebuilt from empty so each tap's
  // weights offset indexes only this call's entries.
  taps.resize(count);
  weights.clear();
  // For example, d0=0, d1=50, s0=0, s1=100 gives ratio 2, which takes the minification branch.
  const float ratio = static_cast<float>(s1 - s0) / (d1 - d0);  // source pixels per destination pixel
  for (int i = 0; i < count; ++i)
  {
    const float p = static_cast<float>(first + i);
    // [a, b) is the overlap of pixel [p, p+1) with [d0, d1); with d0=2.25, pixel 2 gets a=2.25,
    // b=3 and cover 0.75, while interior pixels get cover 1.
    const float a = std::max(p, d0), b = std::min(p + 1.f, d1);
    cover[i] = std::max(0.f, b - a);
    Tap& t = taps[i];
    // The offset is recorded before any weight is pushed, so it points at this tap's first weight.
    t.weights = static_cast<int>(weights.size());
    // Pixels outside the destination interval get a zero-count tap; both draw paths skip these by
    // count or by zero cover.
    if (cover[i] <= 0.f)
    {
      t.first = s0;
      t.count = 0;
      continue;
    }
    if (ratio > 1.f)
    {
      // Minification: average the source area this pixel covers.
      const float u0 = s0 + (a - d0) * ratio, u1 = s0 + (b - d0) * ratio;
      const int j0 = std::clamp(static_cast<int>(std::floor(u0)), s0, s1 - 1);
      // j1 is kept at least j0+1 so the loop below always pushes at least one weight.
      const int j1 = std::clamp(static_cast<int>(std::ceil(u1)), j0 + 1, s1);
      float sum = 0.f;
      for (int j = j0; j < j1; ++j)
      {
        const float w = std::max(0.f, std::min(j + 1.f, u1) - std::max(static_cast<float>(j), u0));
        weights.push_back(w);
        sum += w;
      }
      // A zero sum means the mapped span was degenerate, so the zeros already pushed are dropped
      // and one full-weight tap at j0 is used instead.
      if (sum <= 0.f)
      {
        weights.resize(t.weights);
        weights.push_back(sum = 1.f);
        t.first = j0;
        t.count = 1;
        continue;
      }
      // Weights are normalised to sum to 1, so partly covered edge pixels are not darkened here;
      // their partial coverage is applied later through cover.
      for (size_t k = t.weights; k < weights.size(); ++k)
        weights[k] /= sum;
      t.first = j0;
      t.count = j1 - j0;
    }
    else
    {
      // Magnification (or 1:1): bilinear between the two nearest source centres.
      float u = s0 + (0.5f * (a + b) - d0) * ratio - 0.5f;
      // Beyond the outer source centres, the clamp holds the sample on the edge pixel.
      u = std::clamp(u, static_cast<float>(s0), static_cast<float>(s1 - 1));
      const int j = static_cast<int>(std::floor(u));
      const float f = u - j;
      t.first = j;
      // A negligible fraction, or the last source column, gives one tap of weight 1, so counts
      // stay 1 or 2, which BuildLerpTaps relies on.
      if (f > 1e-5f && j + 1 < s1)
      {
        weights.push_back(1.f - f);
        weights.push_back(f);
        t.count = 2;
      }
      else
      {
        weights.push_back(1.f);
        t.count = 1;
      }
    }
  }
}

bool IsWhole(float v)
{
  return v == std::floor(v);
}

// Fixed-point bilinear taps for magnification: two source indices and the
// weight of the second one in 1/256 steps.
struct LerpTap
{
  // For single-source taps, i1 equals i0 and w1 is 0.
  int i0 = 0, i1 = 0;
  uint32_t w1 = 0;
};

// This reads only tap counts 1 and 2. A count-0 tap becomes i0 = i1 = first with w1 = 0. A second
// weight of 0.25 becomes w1 = 64.
void BuildLerpTaps(const std::vector<Tap>& taps, const std::vector<float>& weights, std::vector<LerpTap>& out)
{
  out.resize(taps.size());
  for (size_t i = 0; i < taps.size(); ++i)
  {
    const Tap& t = taps[i];
    LerpTap& l = out[i];
    l.i0 = t.first;
    l.i1 = t.count == 2 ? t.first + 1 : t.first;
    l.w1 = t.count == 2 ? static_cast<uint32_t>(weights[t.weights + 1] * 256.f + 0.5f) : 0u;
  }
}
}  // namespace

void Canvas::DrawImage(const Image& image, const RectI& srcIn, const RectF& dst, float alpha)
{
  // The negated comparison also rejects a NaN alpha.
  if (image.Empty() || !(alpha > 0.f))
    return;
  alpha = std::min(alpha, 1.f);
  const RectI src = srcIn.Intersect(image.Pixels().Bounds());
  if (src.Empty())
    return;
  const RectF d = mState.transform.Apply(dst);
  // The destination rectangle is in device pixels from here on, and non-finite or empty results
  // draw nothing.
  if (!(std::isfinite(d.l) && std::isfinite(d.t) && std::isfinite(d.r) && std::isfinite(d.b)) || d.Empty())
    return;
  // Bounding coordinates keeps the floor and ceil results well inside int range for the casts
  // below.
  constexpr float kLimit = 1e7f;
  if (std::fabs(d.l) > kLimit || std::fabs(d.t) > kLimit || std::fabs(d.r) > kLimit ||
      std::fabs(d.b) > kLimit)
    return;
  // This rounds outward to every target pixel the destination touches, even partly.
  const RectI box{static_cast<int>(std::floor(d.l)), static_cast<int>(std::floor(d.t)),
                  static_cast<int>(std::ceil(d.r)), static_cast<int>(std::ceil(d.b))};
  const RectI win = box.Intersect(mState.clip).Intersect(mTarget.Bounds());
  if (win.Empty())
    return;
  const Surface& px = image.Pixels();
  // For example, alpha 0.5 becomes 128.
  const uint32_t alpha255 = static_cast<uint32_t>(alpha * 255.f + 0.5f);

  // Unscaled at whole-pixel offsets: a straight copy, blended.
  if (IsWhole(d.l) && IsWhole(d.t) && d.W() == static_cast<float>(src.W()) &&
      d.H() == static_cast<float>(src.H()))
  {
    // Source column = x + ox. For example, src.l=10 and d.l=4 give ox=6, so target column 4 reads
    // source column 10. Since win lies inside box, which equals d here, reads stay inside src.
    const int ox = src.l - static_cast<int>(d.l), oy = src.t - static_cast<int>(d.t);
    for (int y = win.t; y < win.b; ++y)
    {
      const uint8_t* s = px.Row(y + oy) + (win.l + ox) * 4;
      uint8_t* o = mTarget.Row(y) + win.l * 4;
      for (int x = win.l; x < win.r; ++x, s += 4, o += 4)
        detail::BlendPixel(o, PremulPixel{s[0], s[1], s[2], s[3]}, alpha255);
    }
    return;
  }

  // The scratch vectors are reused across calls; resize keeps their capacity.
  Scratch& sc = *mScratch;
  const int w = win.W(), h = win.H();
  sc.colCover.resize(w);
  sc.rowCover.resize(h);
  BuildTaps(d.l, d.r, src.l, src.r, win.l, w, sc.colTaps, sc.colWeights, sc.colCover.data());
  BuildTaps(d.t, d.b, src.t, src.b, win.t, h, sc.rowTaps, sc.rowWeights, sc.rowCover.data());
  // If only one axis shrinks, the image goes through the area path, where the other axis still has
  // bilinear taps from BuildTaps.
  const bool magnifying = static_cast<float>(src.W()) <= d.W() && static_cast<float>(src.H()) <= d.H();
  if (magnifying)
  {
    DrawMagnified(image, src, win, alpha);
    return;
  }
  // The line holds 4 floats per source column across the whole source width.
  sc.rowAccum.assign(static_cast<size_t>(src.W()) * 4, 0.f);
  float* line = sc.rowAccum.data();  // vertically filtered source line, indexed from src.l

  for (int yi = 0; yi < h; ++yi)
  {
    const Tap& rt = sc.rowTaps[yi];
    if (rt.count == 0)
      continue;
    // Vertical pass over the source columns this row needs, then horizontal.
    const int c0 = sc.colTaps.front().count ? sc.colTaps.front().first : src.l;
    const Tap& lastTap = sc.colTaps.back();
    const int c1 = lastTap.count ? lastTap.first + lastTap.count : src.r;
    const int cl = std::clamp(std::min(c0, c1), src.l, src.r),
              cr = std::clamp(std::max(c0, c1), src.l, src.r);
    // This clears just the span reused for this row, because the line holds the previous row's
    // sums.
    std::fill(line + (cl - src.l) * 4, line + (cr - src.l) * 4, 0.f);
    // The vertical pass adds each contributing source row, scaled by its weight, into the float
    // line.
    for (int k = 0; k < rt.count; ++k)
    {
      const float wr = sc.rowWeights[rt.weights + k];
      const uint8_t* s = px.Row(rt.first + k) + cl * 4;
      float* acc = line + (cl - src.l) * 4;
      for (int c = cl; c < cr; ++c, s += 4, acc += 4)
      {
        acc[0] += wr * s[0];
        acc[1] += wr * s[1];
        acc[2] += wr * s[2];
        acc[3] += wr * s[3];
      }
    }
    // The row's covered fraction times the global alpha is later multiplied by each column's
    // covered fraction.
    const float rowCov = sc.rowCover[yi] * alpha;
    uint8_t* o = mTarget.Row(win.t + yi) + win.l * 4;
    for (int xi = 0; xi < w; ++xi, o += 4)
    {
      const Tap& ct = sc.colTaps[xi];
      if (ct.count == 0)
        continue;
      float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
      const float* acc = line + (ct.first - src.l) * 4;
      for (int k = 0; k < ct.count; ++k, acc += 4)
      {
        const float wc = sc.colWeights[ct.weights + k];
        r += wc * acc[0];
        g += wc * acc[1];
        b += wc * acc[2];
        a += wc * acc[3];
      }
      const auto toByte = [](float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.f, 255.f)); };
      PremulPixel p{toByte(r), toByte(g), toByte(b), toByte(a)};
      // Rounding can push a channel above alpha, so channels are capped to keep the pixel valid
      // premultiplied.
      p.r = std::min(p.r, p.a);
      p.g = std::min(p.g, p.a);
      p.b = std::min(p.b, p.a);
      // An interior pixel at alpha 1 gets coverage 1, which becomes 255; a half-covered edge pixel
      // gets about 128.
      const float cov = sc.colCover[xi] * rowCov;
      detail::BlendPixel(o, p, static_cast<uint32_t>(std::clamp(cov, 0.f, 1.f) * 255.f + 0.5f));
    }
  }
}

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug

namespace iplug {
namespace igraphics {
namespace draw {

// Bilinear magnification in fixed point: a vertical blend of the two source
// rows into a 16-bit line, then a horizontal blend per destination pixel.
void Canvas::DrawMagnified(const Image& image, const RectI& src, const RectI& win, float alpha)
{
  Scratch& sc = *mScratch;
  const Surface& px = image.Pixels();
  // These vectors are local, so they are allocated on every call.
  std::vector<LerpTap> cols, rows;
  BuildLerpTaps(sc.colTaps, sc.colWeights, cols);
  BuildLerpTaps(sc.rowTaps, sc.rowWeights, rows);
  // Column taps increase from left to right, so [c0, c1) spans every source column any destination
  // column reads.
  const int c0 = cols.front().i0, c1 = cols.back().i1 + 1;
  sc.lerpLine.resize(static_cast<size_t>(c1 - c0) * 4);
  uint16_t* line = sc.lerpLine.data();
  const int w = win.W();
  for (int yi = 0; yi < win.H(); ++yi)
  {
    const float rowCov = sc.rowCover[yi] * alpha;
    // Rows with zero cover, including those outside the destination interval, are skipped.
    if (!(rowCov > 0.f))
      continue;
    const LerpTap& rt = rows[yi];
    const uint8_t* s0 = px.Row(rt.i0) + c0 * 4;
    const uint8_t* s1 = px.Row(rt.i1) + c0 * 4;
    // wa + wb is always 256, so blended values scale source bytes by 256.
    const uint32_t wb = rt.w1, wa = 256 - wb;
    for (int i = 0; i < (c1 - c0) * 4; ++i)
      line[i] = static_cast<uint16_t>(s0[i] * wa + s1[i] * wb);
    uint8_t* o = mTarget.Row(win.t + yi) + win.l * 4;
    for (int xi = 0; xi < w; ++xi, o += 4)
    {
      const LerpTap& ct = cols[xi];
      const uint16_t* a = line + (ct.i0 - c0) * 4;
      const uint16_t* b = line + (ct.i1 - c0) * 4;
      const uint32_t wr = ct.w1, wl = 256 - wr;
      // The sum is at most 65280 × 256, and adding 32768 before shifting by 16 rounds the division
      // by 256 × 256. For example, two entries of 51200 give 200.
      PremulPixel p{static_cast<uint8_t>((a[0] * wl + b[0] * wr + 32768) >> 16),
                    static_cast<uint8_t>((a[1] * wl + b[1] * wr + 32768) >> 16),
                    static_cast<uint8_t>((a[2] * wl + b[2] * wr + 32768) >> 16),
                    static_cast<uint8_t>((a[3] * wl + b[3] * wr + 32768) >> 16)};
      if (p.a == 0)
        continue;
      const float cov = sc.colCover[xi] * rowCov;
      // Full coverage skips the float rounding and passes 255 directly.
      detail::BlendPixel(o, p, cov >= 1.f ? 255u : static_cast<uint32_t>(cov * 255.f + 0.5f));
    }
  }
}

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
