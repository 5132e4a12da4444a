// Reference-counted base object and the queryInterface helper used by all our classes.
#pragma once

#include <atomic>

#include "vst3/funknown.h"

namespace Steinberg {

// Answers `iid` with interface I of `self` when the IDs match: adds a reference,
// stores the interface pointer and returns true. For FUnknown in classes with
// several interface bases, pass `self` already cast to one of them.
template <class I, class T> bool queryAs(T* self, const TUID iid, void** obj)
{
  if (!iidEqual(iid, I::iid.data()))
    return false;
  I* iface = static_cast<I*>(self);
  iface->addRef();
  *obj = iface;
  return true;
}

class FObject : public FUnknown
{
public:
  FObject() = default;
  virtual ~FObject() = default;
  FObject(const FObject&) = delete;
  FObject& operator=(const FObject&) = delete;

  // New objects start with one reference, owned by their creator.
  uint32 PLUGIN_API addRef() override;
  // Returns the new count; the release that reaches 0 deletes the object.
  uint32 PLUGIN_API release() override;
  // Answers FUnknown; null obj gives kInvalidArgument, anything else kNoInterface.
  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;

private:
  std::atomic<int32> mRefCount{1};
};

}  // namespace Steinberg
