/*
 * Keeps decoded bitmaps in a flat vector searched front to back; each entry stores its key text's
 * hash, scale and name, so Find checks the cheap hash first and then confirms with the exact scale
 * and name. Insert appends without looking for a duplicate, and the pointer it returns stays valid
 * until Clear, since the vector moves only the owning pointers.
 */
#include "BitmapCache.h"

#include <cstdio>
#include <functional>

namespace iplug {
namespace igraphics {

std::string BitmapCache::KeyText(const std::string& name, double scale)
{
  char suffix[64];
  // One decimal only: 1.04 and 1.0 give the same key text and hash, and the exact scale comparison
  // in Find still tells them apart.
  std::snprintf(suffix, sizeof(suffix), "-%.1fx", scale);
  return name + suffix;
}

APIBitmap* BitmapCache::Find(const std::string& name, double scale) const
{
  const size_t hash = std::hash<std::string>()(KeyText(name, scale));
  for (const Entry& e : mEntries)
    if (e.hash == hash && e.scale == scale && e.name == name)
      return e.bitmap.get();
  return nullptr;
}

APIBitmap* BitmapCache::Insert(const std::string& name, double scale, std::unique_ptr<APIBitmap> bitmap)
{
  const size_t hash = std::hash<std::string>()(KeyText(name, scale));
  mEntries.push_back(Entry{hash, std::move(bitmap), scale, name});
  return mEntries.back().bitmap.get();
}

void BitmapCache::Clear()
{
  mEntries.clear();
}

int BitmapCache::Size() const
{
  return static_cast<int>(mEntries.size());
}

}  // namespace igraphics
}  // namespace iplug
