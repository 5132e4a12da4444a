#include "vst3/base/fobject.h"

namespace Steinberg {

uint32 PLUGIN_API FObject::addRef()
{
  return static_cast<uint32>(mRefCount.fetch_add(1) + 1);
}

uint32 PLUGIN_API FObject::release()
{
  const int32 count = mRefCount.fetch_sub(1) - 1;
  if (count == 0)
  {
    mRefCount.store(-1000);  // makes a use after the last release easy to spot
    delete this;
    return 0;
  }
  return static_cast<uint32>(count);
}

tresult PLUGIN_API FObject::queryInterface(const TUID _iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  if (queryAs<FUnknown>(this, _iid, obj))
    return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

}  // namespace Steinberg
