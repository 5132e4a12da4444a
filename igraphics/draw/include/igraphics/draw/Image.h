#pragma once
// A decoded bitmap (premultiplied RGBA8). Decoding failures give an empty image.

#include <cstddef>
#include <cstdint>
#include <string>

#include "igraphics/draw/Surface.h"

namespace iplug {
namespace igraphics {
namespace draw {

class Image
{
public:
  // Decoded images larger than this many pixels are refused (hostile headers).
  static constexpr long long kMaxPixels = 64ll * 1024 * 1024;

  Image() = default;

  // PNG (or baseline JPEG) bytes in memory. Null, short, corrupt or oversized
  // data gives an empty image.
  static Image Decode(const uint8_t* bytes, size_t size);
  static Image Load(const std::string& path);
  static Image FromSurface(Surface pixels);

  int Width() const { return mPixels.Width(); }
  int Height() const { return mPixels.Height(); }
  bool Empty() const { return mPixels.Empty(); }
  const Surface& Pixels() const { return mPixels; }

private:
  Surface mPixels;
};

// Source rectangle of frame k (counted from 1) of a strip of frameCount
// frames, stacked vertically or side by side. Frame k of a vertical strip starts
// (k - 1) * height / frameCount rows from the top (integer division). k is clamped
// to 1..frameCount; a frame count below 1 counts as 1.
RectI FilmstripFrame(int imageWidth, int imageHeight, int frameCount, int k, bool horizontal = false);

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
