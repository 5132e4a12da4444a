// The test-side PNG decoder, its own static copy of stb_image: the drawing
// library keeps its copy private, and its decoder premultiplies, which would
// hide colour changes under transparent pixels.
#include "PictureCompare.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace flarn_test {

namespace {
struct Picture
{
  int width = 0, height = 0;
  // Owns the decoded pixels and frees them with stbi_image_free; it is null when decoding failed.
  std::unique_ptr<stbi_uc, void (*)(void*)> rgba{nullptr, stbi_image_free};
};

Picture Decode(const std::filesystem::path& path)
{
  Picture p;
  int channels = 0;
  // Asking for 4 channels makes every pixel 4 bytes of straight RGBA, whatever the file stores;
  // channels receives the file's own count and is not used afterwards.
  p.rgba.reset(stbi_load(path.string().c_str(), &p.width, &p.height, &channels, 4));
  return p;
}

std::string Rgba(const stbi_uc* px)
{
  std::ostringstream s;
  s << "rgba(" << int{px[0]} << ", " << int{px[1]} << ", " << int{px[2]} << ", " << int{px[3]} << ")";
  return s.str();
}
}  // namespace

std::string PictureDifference(const std::filesystem::path& actual, const std::filesystem::path& expected)
{
  const Picture a = Decode(actual);
  const Picture e = Decode(expected);
  std::ostringstream out;
  if (!a.rgba || !e.rgba)
  {
    // Names the file that failed to decode; when both fail, the actual file is named.
    out << "cannot decode " << (a.rgba ? expected : actual) << " as PNG";
    return out.str();
  }
  // Checking sizes first lets the loop index both buffers with the same pixel offsets.
  if (a.width != e.width || a.height != e.height)
  {
    out << actual.filename().string() << " is " << a.width << "x" << a.height << " pixels, its reference "
        << e.width << "x" << e.height;
    return out.str();
  }
  long long differing = 0;
  long long first = -1;
  int largest = 0;
  // The product is formed in 64 bits so that a large width times height cannot overflow int.
  const long long count = static_cast<long long>(a.width) * a.height;
  for (long long i = 0; i < count; ++i)
  {
    const stbi_uc* p = a.rgba.get() + 4 * i;
    const stbi_uc* q = e.rgba.get() + 4 * i;
    if (std::equal(p, p + 4, q))
      continue;
    if (first < 0)
      first = i;
    ++differing;
    // Keeps the largest single-channel difference over all differing pixels, not just the first
    // one.
    for (int c = 0; c < 4; ++c)
      largest = std::max(largest, std::abs(int{p[c]} - int{q[c]}));
  }
  if (differing == 0)
    return {};
  // first is a row-major pixel index: with a width of 100, index 250 lies at (50, 2).
  out << differing << " of " << count << " pixels differ (by up to " << largest
      << " in a channel); the first at (" << first % a.width << ", " << first / a.width << ") is "
      << Rgba(a.rgba.get() + 4 * first) << ", its reference " << Rgba(e.rgba.get() + 4 * first);
  return out.str();
}

}  // namespace flarn_test
