// Reference counting and interface lookup shared by every host-side object.
#pragma once

#include <atomic>

#include "vst3/funknown.h"

namespace vst3_test_host {

// Implements FUnknown for an object that implements the listed interfaces.
// Objects start with one reference (the creator's) and delete themselves when
// the count reaches zero, as plug-ins expect of host objects they addRef.
template <typename... Interfaces> class HostObject : public Interfaces...
{
public:
  HostObject() = default;
  HostObject(const HostObject&) = delete;
  HostObject& operator=(const HostObject&) = delete;

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
  {
    if (!obj)
      return Steinberg::kInvalidArgument;
    *obj = nullptr;
    if (!iid)
      return Steinberg::kNoInterface;
    if (Steinberg::iidEqual(iid, Steinberg::FUnknown::iid.data()))
    {
      *obj = unknown();
    }
    else
    {
      // First listed interface that matches wins.
      (void)((Steinberg::iidEqual(iid, Interfaces::iid.data()) ? (*obj = static_cast<Interfaces*>(this), true)
                                                               : false) ||
             ...);
    }
    if (!*obj)
      return queryOther(iid, obj);
    addRef();
    return Steinberg::kResultOk;
  }

  Steinberg::uint32 PLUGIN_API addRef() override { return ++mRefCount; }

  Steinberg::uint32 PLUGIN_API release() override
  {
    const Steinberg::uint32 left = --mRefCount;
    if (left == 0)
      delete this;
    return left;
  }

  // The object's identity as FUnknown (e.g. for initialize(context)).
  Steinberg::FUnknown* unknown()
  {
    return static_cast<Steinberg::FUnknown*>(static_cast<First<Interfaces...>*>(this));
  }

  // Current count, for tests that check a plug-in gave back what it took.
  Steinberg::uint32 refCount() const { return mRefCount.load(); }

protected:
  virtual ~HostObject() = default;

  // Interfaces answered by another object (e.g. a run loop behind a frame).
  // On success it must store an addRef'd pointer and return kResultOk.
  virtual Steinberg::tresult queryOther(const Steinberg::TUID iid, void** obj)
  {
    return Steinberg::kNoInterface;
  }

private:
  template <typename T, typename...> struct FirstOf
  {
    using type = T;
  };
  template <typename... Ts> using First = typename FirstOf<Ts...>::type;

  std::atomic<Steinberg::uint32> mRefCount{1};
};

}  // namespace vst3_test_host
