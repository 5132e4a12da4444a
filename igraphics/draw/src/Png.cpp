// The one translation unit that compiles stb_image_write, with internal linkage
// so that no other library's copy can clash with it.
#include "igraphics/draw/Png.h"

#include <fstream>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace iplug {
namespace igraphics {
namespace draw {

namespace {
// Write callback for stb_image_write: context is the output vector, and each chunk it hands over
// is appended to it.
void AppendBytes(void* context, void* data, int size)
{
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> EncodePng(const Surface& surface, PngChannels channels)
{
  std::vector<uint8_t> out;
  // An empty vector is the failure signal; WritePng relies on it.
  if (surface.Empty())
    return out;
  const int comp = channels == PngChannels::kRgb ? 3 : 4;
  const int w = surface.Width();
  const int h = surface.Height();
  std::vector<uint8_t> straight(static_cast<size_t>(w) * h * comp);
  size_t i = 0;
  for (int y = 0; y < h; ++y)
  {
    for (int x = 0; x < w; ++x)
    {
      // Pixel unpremultiplies, so the PNG receives straight colours. With kRgb the alpha byte is
      // skipped.
      const Color c = surface.Pixel(x, y);
      straight[i++] = c.r;
      straight[i++] = c.g;
      straight[i++] = c.b;
      if (comp == 4)
        straight[i++] = c.a;
    }
  }
  // Rows are packed w * comp bytes apart. If encoding fails, any partial output is cleared so
  // callers only ever see the empty result.
  if (!stbi_write_png_to_func(AppendBytes, &out, w, h, comp, straight.data(), w * comp))
    out.clear();
  return out;
}

bool WritePng(const Surface& surface, const std::string& path, PngChannels channels)
{
  const std::vector<uint8_t> png = EncodePng(surface, channels);
  if (png.empty())
    return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // The stream state reflects both a failed open and a failed write.
  return static_cast<bool>(file);
}

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
