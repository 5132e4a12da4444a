#pragma once

// Counts the global allocations the calling thread makes while a counter is
// armed. Linking AllocationCounter.cpp replaces the global allocation
// functions of the whole test executable, so each executable that uses it
// is its own.

namespace flarn_test
{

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

} // namespace flarn_test
