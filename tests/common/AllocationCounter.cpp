#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool tCounting = false;
thread_local long tAllocations = 0;
thread_local long tFailAt = -1;
thread_local bool tFailed = false;

void* CountedAlloc(std::size_t size) noexcept
{
  if (tCounting && tAllocations++ == tFailAt)
  {
    tFailed = true;
    return nullptr;
  }
  return std::malloc(size ? size : 1);
}

// Not inlined, so the compiler does not take the free() below for a mismatch
// with the operator new it is paired with.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
void Release(void* p) noexcept
{
  std::free(p);
}
}  // namespace

namespace flarn_test {
ScopedAllocationCount::ScopedAllocationCount()
{
  tAllocations = 0;
  tCounting = true;
}

ScopedAllocationCount::~ScopedAllocationCount()
{
  tCounting = false;
}

long ScopedAllocationCount::Count() const
{
  return tAllocations;
}

ScopedAllocationFailure::ScopedAllocationFailure(long failAt)
{
  tAllocations = 0;
  tFailAt = failAt;
  tFailed = false;
  tCounting = true;
}

ScopedAllocationFailure::~ScopedAllocationFailure()
{
  tCounting = false;
  tFailAt = -1;
}

bool ScopedAllocationFailure::Failed() const
{
  return tFailed;
}
}  // namespace flarn_test

// Every plain form is replaced, so that allocation and release always pair up.
void* operator new(std::size_t size)
{
  if (void* p = CountedAlloc(size))
    return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
  return CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
  return CountedAlloc(size);
}
void operator delete(void* p) noexcept
{
  Release(p);
}
void operator delete[](void* p) noexcept
{
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
  Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
  Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
  Release(p);
}
