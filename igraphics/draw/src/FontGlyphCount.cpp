// A file of its own: only tests count the cached glyphs, and a module that
// never calls this does not link it.
#include "FontImpl.h"

namespace iplug {
namespace igraphics {
namespace draw {

size_t Font::CachedGlyphCount() const
{
  std::lock_guard<std::mutex> lock(mImpl->cacheLock);
  return mImpl->cache.size();
}

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
