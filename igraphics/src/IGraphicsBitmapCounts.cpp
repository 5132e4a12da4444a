// A file of its own: only tests count the cached and decoded bitmaps, and a
// module that never calls these does not link them.
#include "BitmapCache.h"
#include "igraphics/IGraphics.h"

namespace iplug {
namespace igraphics {

int IGraphics::NCachedBitmaps() const
{
  auto lock = mBitmapCache->Lock();
  return mBitmapCache->Size();
}

int IGraphics::NBitmapDecodes() const
{
  return mNDecodes;
}

}  // namespace igraphics
}  // namespace iplug
