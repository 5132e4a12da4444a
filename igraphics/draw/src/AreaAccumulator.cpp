/*
 * Scan-converts shapes by exact area. Begin sizes a window of float cells. AddLine clips each edge
 * to the window's rows, folds it onto the left and right borders and passes the pieces to
 * AddSegment, which spreads each row's signed height across the cells. ResolveRow turns a row's
 * running sum into 8-bit coverage and zeroes the cells it touched. Begin must come before a
 * shape's edges, and every row should be resolved before the next Begin, because Begin re-zeroes
 * cells only when the buffer grows.
 */
#include "AreaAccumulator.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace iplug {
namespace igraphics {
namespace draw {
namespace detail {

void AreaAccumulator::Begin(const RectI& window)
{
  mWin = window;
  mW = std::max(0, window.W());
  mH = std::max(0, window.H());
  // There are two spare cells per row: a segment lying at x = W still writes its spill into cell W
  // + 1, while ResolveRow never reads past column W - 1.
  const size_t cells = static_cast<size_t>(mW + 2) * mH;
  // Rows are cleared as they are resolved, so only growth needs zeroing.
  if (mCells.size() < cells)
    mCells.assign(cells, 0.f);
  if (static_cast<int>(mRowMin.size()) < mH)
  {
    mRowMin.resize(mH);
    mRowMax.resize(mH);
  }
  // mRowMin = mW + 2 and mRowMax = -1 mark a row that no edge touched, and ResolveRow skips such
  // rows.
  std::fill(mRowMin.begin(), mRowMin.begin() + mH, mW + 2);
  std::fill(mRowMax.begin(), mRowMax.begin() + mH, -1);
}

void AreaAccumulator::AddLine(PointF a, PointF b)
{
  float x0 = a.x - mWin.l, y0 = a.y - mWin.t;
  float x1 = b.x - mWin.l, y1 = b.y - mWin.t;
  if (!(y0 != y1))
    return;  // horizontal edges add no area (NaN too)
  // dir keeps the edge's original direction. Downward edges add area and upward ones subtract it,
  // so the winding survives the swap.
  float dir = 1.f;
  if (y0 > y1)
  {
    std::swap(x0, x1);
    std::swap(y0, y1);
    dir = -1.f;
  }
  const float H = static_cast<float>(mH), W = static_cast<float>(mW);
  // Edges wholly above or below the window add nothing; the rest are cut at y = 0 and y = H along
  // their own slope.
  if (y1 <= 0.f || y0 >= H)
    return;
  const float dxdy = (x1 - x0) / (y1 - y0);
  if (y0 < 0.f)
  {
    x0 += (0.f - y0) * dxdy;
    y0 = 0.f;
  }
  if (y1 > H)
  {
    x1 -= (y1 - H) * dxdy;
    y1 = H;
  }
  // Split where the edge crosses the window's left or right border; parts
  // beyond a border are moved onto it, which keeps their winding contribution.
  float xs[4] = {x0, 0.f, 0.f, x1};
  float ys[4] = {y0, 0.f, 0.f, y1};
  int n = 1;
  float cuts[2] = {0.f, W};
  float ts[2];
  int nc = 0;
  for (float c : cuts)
  {
    // An edge crosses a border only when its ends lie strictly on opposite sides. Example: x0 =
    // -2, x1 = 6, W = 4 gives t = 0.25 at x = 0 and t = 0.75 at x = 4.
    if ((x0 - c) * (x1 - c) < 0.f)
      ts[nc++] = (c - x0) / (x1 - x0);
  }
  // The crossings are sorted by t so the pieces run top to bottom; an edge going right to left
  // meets W before 0.
  if (nc == 2 && ts[0] > ts[1])
  {
    std::swap(ts[0], ts[1]);
    std::swap(cuts[0], cuts[1]);
  }
  for (int i = 0, k = 0; i < 2 && k < nc; ++i)
  {
    const float c = cuts[i];
    if ((x0 - c) * (x1 - c) < 0.f)
    {
      xs[n] = c;
      ys[n] = std::clamp(y0 + ts[k] * (y1 - y0), y0, y1);
      ++n;
      ++k;
    }
  }
  xs[n] = x1;
  ys[n] = y1;
  for (int i = 0; i < n; ++i)
  {
    // Clamping x to [0, W] is the folding. A piece left of the window becomes a vertical edge at x
    // = 0, which still gives full winding to every pixel right of it, and a piece right of the
    // window lands at x = W, beyond every pixel.
    const float xa = std::clamp(xs[i], 0.f, W), xb = std::clamp(xs[i + 1], 0.f, W);
    if (ys[i + 1] > ys[i])
      AddSegment(xa, ys[i], xb, ys[i + 1], dir);
  }
}

void AreaAccumulator::AddSegment(float x0, float y0, float x1, float y1, float dir)
{
  const float W = static_cast<float>(mW);
  const float dxdy = (x1 - x0) / (y1 - y0);
  const int stride = mW + 2;
  float x = x0;
  const int yStart = static_cast<int>(y0);
  const int yEnd = std::min(mH, static_cast<int>(std::ceil(y1)));
  for (int y = yStart; y < yEnd; ++y)
  {
    const float ya = std::max(static_cast<float>(y), y0);
    const float yb = std::min(static_cast<float>(y + 1), y1);
    const float dy = yb - ya;
    if (!(dy > 0.f))
      continue;
    // The last row takes x1 exactly, so rounding in the stepped x cannot drift off the endpoint.
    float xnext = yb >= y1 ? x1 : std::clamp(x + dxdy * dy, 0.f, W);
    const float d = dy * dir;
    float* row = &mCells[static_cast<size_t>(y) * stride];
    const float xa = std::min(x, xnext), xb = std::max(x, xnext);
    const float xaFloor = std::floor(xa);
    const int ia = static_cast<int>(xaFloor);
    const int ib = static_cast<int>(std::ceil(xb));
    // Example: a downward edge at x = 3.25 across a whole row puts 0.75 in cell 3 and 0.25 in cell
    // 4. The running sum then gives pixel 3 coverage 0.75 and pixels 4 onward coverage 1.
    if (ib <= ia + 1)
    {
      // Within one cell: the part right of the edge's mid x spills into the next.
      const float xm = 0.5f * (x + xnext) - xaFloor;
      row[ia] += d - d * xm;
      row[ia + 1] += d * xm;
    }
    else
    {
      // Across several cells: trapezoid areas, linear in between.
      const float s = 1.f / (xb - xa);
      const float fa = xa - xaFloor;
      const float a0 = 0.5f * s * (1.f - fa) * (1.f - fa);
      const float fb = xb - std::ceil(xb) + 1.f;
      const float am = 0.5f * s * fb * fb;
      row[ia] += d * a0;
      if (ib == ia + 2)
      {
        row[ia + 1] += d * (1.f - a0 - am);
      }
      else
      {
        const float a1 = s * (1.5f - fa);
        row[ia + 1] += d * (a1 - a0);
        for (int i = ia + 2; i < ib - 1; ++i)
          row[i] += d * s;
        const float a2 = a1 + static_cast<float>(ib - ia - 3) * s;
        row[ib - 1] += d * (1.f - a2 - am);
      }
      row[ib] += d * am;
    }
    mRowMin[y] = std::min(mRowMin[y], ia);
    mRowMax[y] = std::max(mRowMax[y], std::max(ib, ia + 1));
    x = xnext;
  }
}

void AreaAccumulator::ResolveRow(int row, uint8_t* cov, int& first, int& last)
{
  first = last = 0;
  if (row < 0 || row >= mH || mRowMax[row] < 0)
    return;
  float* cells = &mCells[static_cast<size_t>(row) * (mW + 2)];
  const int lo = mRowMin[row];
  const int hi = mRowMax[row];  // last touched cell, at most mW + 1
  first = lo;
  // For closed contours each row's cells sum to zero, so the sum is zero past the last touched
  // cell and those pixels need no write.
  last = std::min(mW, hi + 1);
  float acc = 0.f;
  for (int x = lo; x < last; ++x)
  {
    acc += cells[x];
    // The absolute value makes either winding direction cover alike; the clamp to 1 turns
    // overlapping winding into the non-zero rule.
    const float c = std::min(std::fabs(acc), 1.f);
    cov[x] = static_cast<uint8_t>(c * 255.f + 0.5f);
  }
  // Clearing exactly the touched cells lo..hi is what lets Begin skip re-zeroing.
  std::fill(cells + lo, cells + hi + 1, 0.f);
}

}  // namespace detail
}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
