// The one translation unit that compiles stb_image (PNG and JPEG only), with
// internal linkage so that no other library's copy can clash with it.
#include "igraphics/draw/Image.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <vector>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace iplug {
namespace igraphics {
namespace draw {

Image Image::Decode(const uint8_t* bytes, size_t size)
{
  Image img;
  // stb_image takes the length as an int, so a larger buffer is refused rather than narrowed. A
  // null pointer or fewer than 8 bytes returns the empty Image at once.
  if (!bytes || size < 8 || size > static_cast<size_t>(INT_MAX))
    return img;
  const int len = static_cast<int>(size);
  int w = 0, h = 0, comp = 0;
  // Check the header first so a hostile size never reaches the allocator.
  if (!stbi_info_from_memory(bytes, len, &w, &h, &comp))
    return img;
  // The product is formed in long long, so two large sides cannot overflow int before the
  // comparison with kMaxPixels.
  if (w < 1 || h < 1 || w > Surface::kMaxSide || h > Surface::kMaxSide ||
      static_cast<long long>(w) * h > kMaxPixels)
    return img;
  // Asking for 4 channels makes stb_image expand grey or RGB sources to RGBA.
  stbi_uc* rgba = stbi_load_from_memory(bytes, len, &w, &h, &comp, 4);
  if (!rgba)
    return img;
  if (img.mPixels.Resize(w, h))
  {
    const stbi_uc* s = rgba;
    uint8_t* d = img.mPixels.Data();
    const size_t n = static_cast<size_t>(w) * h;
    for (size_t i = 0; i < n; ++i, s += 4, d += 4)
    {
      // stb_image yields straight RGBA with alpha in s[3]. Color takes alpha first, and the result
      // is stored premultiplied in r, g, b, a byte order.
      const PremulPixel p = Premultiply(Color(s[3], s[0], s[1], s[2]));
      d[0] = p.r;
      d[1] = p.g;
      d[2] = p.b;
      d[3] = p.a;
    }
  }
  stbi_image_free(rgba);
  return img;
}

Image Image::Load(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return {};
  // An empty file gives zero bytes, which Decode rejects as shorter than 8.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return Decode(bytes.data(), bytes.size());
}

Image Image::FromSurface(Surface pixels)
{
  Image img;
  // The surface is taken over as it is; its bytes are already premultiplied, so nothing is
  // converted.
  img.mPixels = std::move(pixels);
  return img;
}

RectI FilmstripFrame(int imageWidth, int imageHeight, int frameCount, int k, bool horizontal)
{
  if (imageWidth <= 0 || imageHeight <= 0)
    return {};
  const int n = std::max(1, frameCount);
  // k is clamped to 1..n, and a frame count below 1 counts as 1. i is long long so that i *
  // imageHeight cannot overflow int.
  const long long i = std::clamp(k, 1, n) - 1;
  if (horizontal)
  {
    const int fw = imageWidth / n;
    const int l = static_cast<int>(i * imageWidth / n);
    return {l, 0, l + fw, imageHeight};
  }
  const int fh = imageHeight / n;
  // Frames are imageHeight / n rows, rounded down, but start at i * imageHeight / n, so the
  // rounding loss is spread out. For 52 rows in 5 frames, 10-row frames start at 0, 10, 20, 31 and
  // 41, leaving rows 30 and 51 uncovered.
  const int t = static_cast<int>(i * imageHeight / n);
  return {0, t, imageWidth, t + fh};
}

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
