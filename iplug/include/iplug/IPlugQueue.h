#pragma once
// Single-writer, single-reader lock-free ring. The writer publishes an entry
// with a release store of the write position; the reader tests it with an
// acquire load, and the reverse for freeing slots. One thread may push while
// another pops; two pushers (or two poppers) need outside ordering.

#include <atomic>
#include <cstddef>
#include <vector>

#include "iplug/IPlugStructs.h"

namespace iplug {

template <typename T> class IPlugQueue
{
public:
  // Holds exactly `size` entries (one spare slot tells full from empty).
  // A size of 0 or less gives a queue that is always full.
  explicit IPlugQueue(int size) : mSlots(static_cast<size_t>(size > 0 ? size : 0) + 1) {}

  IPlugQueue(const IPlugQueue&) = delete;
  IPlugQueue& operator=(const IPlugQueue&) = delete;

  // Writer side. False (and nothing stored) when the queue is full.
  bool Push(const T& item)
  {
    const size_t w = mWritePos.load(std::memory_order_relaxed);
    const size_t next = Advance(w);
    if (next == mReadPos.load(std::memory_order_acquire))
      return false;
    mSlots[w] = item;
    mWritePos.store(next, std::memory_order_release);
    return true;
  }

  // Reader side. False when the queue is empty.
  bool Pop(T& item)
  {
    const size_t r = mReadPos.load(std::memory_order_relaxed);
    if (r == mWritePos.load(std::memory_order_acquire))
      return false;
    item = mSlots[r];
    mReadPos.store(Advance(r), std::memory_order_release);
    return true;
  }

  size_t ElementsAvailable() const
  {
    const size_t w = mWritePos.load(std::memory_order_acquire);
    const size_t r = mReadPos.load(std::memory_order_acquire);
    return (w + mSlots.size() - r) % mSlots.size();
  }

  size_t Capacity() const { return mSlots.size() - 1; }

private:
  size_t Advance(size_t pos) const { return (pos + 1 == mSlots.size()) ? 0 : pos + 1; }

  std::vector<T> mSlots;
  std::atomic<size_t> mWritePos{0};
  std::atomic<size_t> mReadPos{0};
};

// A parameter value on its way to the editor: slot index and real value.
struct ParamTuple
{
  int idx = 0;
  double value = 0.0;
};

constexpr int kParamQueueSize = 512;
constexpr int kMidiQueueSize = 32;
constexpr int kSysExQueueSize = 4;

}  // namespace iplug
