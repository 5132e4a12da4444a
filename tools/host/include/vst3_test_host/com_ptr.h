// Owning smart pointer for VST3 interfaces: one reference per ComPtr.
#pragma once

#include <utility>

#include "vst3/funknown.h"

namespace vst3_test_host {

template <typename T> class ComPtr
{
public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  ComPtr(const ComPtr& other) : mPtr(other.mPtr)
  {
    if (mPtr)
      mPtr->addRef();
  }
  ComPtr(ComPtr&& other) noexcept : mPtr(std::exchange(other.mPtr, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept
  {
    std::swap(mPtr, other.mPtr);
    return *this;
  }
  ~ComPtr() { reset(); }

  // Takes over a reference the caller already owns (a creation or out-parameter result).
  static ComPtr adopt(T* ptr)
  {
    ComPtr p;
    p.mPtr = ptr;
    return p;
  }
  // Adds a reference of its own.
  static ComPtr share(T* ptr)
  {
    if (ptr)
      ptr->addRef();
    return adopt(ptr);
  }

  // Asks any interface for another one; empty when it is not answered.
  template <typename U> ComPtr<U> as() const
  {
    void* obj = nullptr;
    if (mPtr && mPtr->queryInterface(U::iid.data(), &obj) == Steinberg::kResultOk && obj)
      return ComPtr<U>::adopt(static_cast<U*>(obj));
    return {};
  }

  void reset()
  {
    if (T* p = std::exchange(mPtr, nullptr))
      p->release();
  }
  // Gives up ownership without releasing.
  T* detach() { return std::exchange(mPtr, nullptr); }

  // For out parameters: releases the current pointer first.
  void** put()
  {
    reset();
    return reinterpret_cast<void**>(&mPtr);
  }

  T* get() const { return mPtr; }
  T* operator->() const { return mPtr; }
  T& operator*() const { return *mPtr; }
  explicit operator bool() const { return mPtr != nullptr; }

private:
  T* mPtr = nullptr;
};

// Creates a host object with its initial reference owned by the returned pointer.
template <typename T, typename... Args> ComPtr<T> makeHostObject(Args&&... args)
{
  return ComPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace vst3_test_host
