#pragma once
// Decoded bitmaps of one graphics context, keyed by name and scale. Never
// shared between contexts; emptied when the window closes and when the
// context goes. The lock is held by the caller for a whole bitmap load.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "igraphics/IBitmapHandle.h"

namespace iplug {
namespace igraphics {

class BitmapCache
{
public:
  // "KnobXY.png" at scale 1 gives "KnobXY.png-1.0x".
  static std::string KeyText(const std::string& name, double scale);

  std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(mMutex); }

  // Caller holds the lock. An entry matches on the hash of its key text, its
  // scale and its name, all exactly.
  APIBitmap* Find(const std::string& name, double scale) const;
  APIBitmap* Insert(const std::string& name, double scale, std::unique_ptr<APIBitmap> bitmap);
  void Clear();
  int Size() const;

private:
  struct Entry
  {
    size_t hash;
    std::unique_ptr<APIBitmap> bitmap;
    double scale;
    std::string name;
  };

  mutable std::mutex mMutex;
  std::vector<Entry> mEntries;
};

}  // namespace igraphics
}  // namespace iplug
