/*
 * Owns an 8-bit RGBA buffer stored premultiplied, exactly width * height * 4 bytes. Resize keeps
 * the surface either valid and zeroed, or 0 x 0 with no bytes. Reads outside the bounds return a
 * zero pixel instead of touching the buffer.
 */
#include "igraphics/draw/Surface.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace iplug {
namespace igraphics {
namespace draw {

Surface::Surface(int width, int height)
{
  Resize(width, height);
}

bool Surface::Resize(int width, int height)
{
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
  {
    // A refused size empties the surface rather than keeping the old contents.
    mWidth = mHeight = 0;
    mPixels.clear();
    return false;
  }
  mWidth = width;
  mHeight = height;
  mPixels.assign(static_cast<size_t>(width) * height * 4, 0);
  return true;
}

void Surface::Clear(Color c)
{
  const PremulPixel p = Premultiply(c);
  const uint8_t px[4] = {p.r, p.g, p.b, p.a};
  for (size_t i = 0; i < mPixels.size(); i += 4)
    std::memcpy(&mPixels[i], px, 4);
}

PremulPixel Surface::PixelPremul(int x, int y) const
{
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
    return {};
  const uint8_t* p = Row(y) + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

Color Surface::Pixel(int x, int y) const
{
  return Unpremultiply(PixelPremul(x, y));
}

void Surface::CopyToBgra(const RectI& area, uint8_t* dst, int dstStrideBytes) const
{
  // Only the part inside the surface is copied, but dst offsets are measured from area's own
  // corner. For an area starting at x = -2, each row is written from byte 8 of its dst row.
  const RectI a = area.Intersect(Bounds());
  if (a.Empty() || !dst)
    return;
  for (int y = a.t; y < a.b; ++y)
  {
    const uint8_t* s = Row(y) + a.l * 4;
    uint8_t* d = dst + static_cast<std::ptrdiff_t>(y - area.t) * dstStrideBytes + (a.l - area.l) * 4;
    for (int x = 0; x < a.W(); ++x, s += 4, d += 4)
    {
      // Swaps red and blue into BGRA order.
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
      d[3] = s[3];
    }
  }
}

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
