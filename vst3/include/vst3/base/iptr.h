// Small owning smart pointer for FUnknown-derived interfaces.
#pragma once

#include <utility>

#include "vst3/funknown.h"

namespace Steinberg {

template <class T> class IPtr
{
public:
  IPtr() = default;
  // Shares: adds a reference to ptr.
  IPtr(T* ptr) : mPtr(ptr)
  {
    if (mPtr)
      mPtr->addRef();
  }
  IPtr(const IPtr& other) : IPtr(other.mPtr) {}
  IPtr(IPtr&& other) noexcept : mPtr(std::exchange(other.mPtr, nullptr)) {}
  ~IPtr() { reset(); }
  IPtr& operator=(IPtr other) noexcept
  {
    std::swap(mPtr, other.mPtr);
    return *this;
  }

  // Takes over a reference the caller already owns.
  static IPtr adopt(T* ptr)
  {
    IPtr p;
    p.mPtr = ptr;
    return p;
  }

  void reset()
  {
    if (mPtr)
      std::exchange(mPtr, nullptr)->release();
  }
  T* get() const { return mPtr; }
  T* operator->() const { return mPtr; }
  explicit operator bool() const { return mPtr != nullptr; }

private:
  T* mPtr = nullptr;
};

// Queries `unknown` for interface I; empty when it is not answered.
template <class I> IPtr<I> queryInterfacePtr(FUnknown* unknown)
{
  void* obj = nullptr;
  if (unknown && unknown->queryInterface(I::iid.data(), &obj) == kResultOk && obj)
    return IPtr<I>::adopt(static_cast<I*>(obj));
  return IPtr<I>();
}

}  // namespace Steinberg
