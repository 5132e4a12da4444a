#pragma once
// A block of premultiplied RGBA8 pixels that the Canvas draws into.

#include <cstdint>
#include <vector>

#include "igraphics/draw/Color.h"
#include "igraphics/draw/Geometry.h"

namespace iplug {
namespace igraphics {
namespace draw {

class Surface
{
public:
  // Largest side accepted; anything bigger (or negative) gives an empty surface.
  static constexpr int kMaxSide = 16384;

  Surface() = default;
  Surface(int width, int height);

  // Reallocates to the new size, cleared to transparent. Returns false (and
  // leaves the surface empty) for sizes outside 1..kMaxSide.
  bool Resize(int width, int height);

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int Stride() const { return mWidth * 4; }  // bytes per row
  bool Empty() const { return mWidth == 0 || mHeight == 0; }
  RectI Bounds() const { return {0, 0, mWidth, mHeight}; }

  uint8_t* Data() { return mPixels.data(); }
  const uint8_t* Data() const { return mPixels.data(); }
  uint8_t* Row(int y) { return mPixels.data() + static_cast<size_t>(y) * Stride(); }
  const uint8_t* Row(int y) const { return mPixels.data() + static_cast<size_t>(y) * Stride(); }

  // Replaces every pixel (no blending).
  void Clear(Color c = Color(0, 0, 0, 0));

  // Pixel read-back; coordinates outside the surface give transparent black.
  PremulPixel PixelPremul(int x, int y) const;
  Color Pixel(int x, int y) const;

  // Copies a rectangle as premultiplied B, G, R, A bytes, the layout that
  // 32-bit device-independent bitmaps use. The rectangle is clipped to the surface.
  void CopyToBgra(const RectI& area, uint8_t* dst, int dstStrideBytes) const;

private:
  int mWidth = 0;
  int mHeight = 0;
  std::vector<uint8_t> mPixels;
};

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
