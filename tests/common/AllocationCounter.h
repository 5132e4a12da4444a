#pragma once

// Watches the global allocations the calling thread makes. Linking
// AllocationCounter.cpp replaces the global allocation functions of the whole
// test executable, so each executable that uses it is its own.

namespace flarn_test {

// Counts the calling thread's allocations while it lives.
class ScopedAllocationCount
{
public:
  ScopedAllocationCount();
  ~ScopedAllocationCount();
  ScopedAllocationCount(const ScopedAllocationCount&) = delete;
  ScopedAllocationCount& operator=(const ScopedAllocationCount&) = delete;

  // Allocations of this thread since construction.
  long Count() const;
};

// While it lives, allocation number `failAt` (counted from 0) of the calling
// thread fails: operator new throws std::bad_alloc, the nothrow forms return
// null.
class ScopedAllocationFailure
{
public:
  explicit ScopedAllocationFailure(long failAt);
  ~ScopedAllocationFailure();
  ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
  ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;

  // Whether the chosen allocation was reached (and failed).
  bool Failed() const;
};

}  // namespace flarn_test
