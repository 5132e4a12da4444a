// Small owning smart pointer for FUnknown-derived interfaces.
#pragma once

#include <utility>

#include "vst3/funknown.h"

namespace Steinberg {

template <class T>
class IPtr {
 public:
  IPtr() = default;
  // Shares: adds a reference to ptr.
  IPtr(T* ptr) : ptr_(ptr) {
    if (ptr_) ptr_->addRef();
  }
  IPtr(const IPtr& other) : IPtr(other.ptr_) {}
  IPtr(IPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  ~IPtr() { reset(); }
  IPtr& operator=(IPtr other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }

  // Takes over a reference the caller already owns.
  static IPtr adopt(T* ptr) {
    IPtr p;
    p.ptr_ = ptr;
    return p;
  }

  void reset() {
    if (ptr_) std::exchange(ptr_, nullptr)->release();
  }
  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }

 private:
  T* ptr_ = nullptr;
};

// Queries `unknown` for interface I; empty when it is not answered.
template <class I>
IPtr<I> queryInterfacePtr(FUnknown* unknown) {
  void* obj = nullptr;
  if (unknown && unknown->queryInterface(I::iid.data(), &obj) == kResultOk && obj)
    return IPtr<I>::adopt(static_cast<I*>(obj));
  return IPtr<I>();
}

}  // namespace Steinberg
