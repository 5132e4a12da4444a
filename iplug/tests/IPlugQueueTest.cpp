/*
 * Tests the bounded queue that carries parameter changes. Exactly its size fits, and a full queue
 * refuses and drops the entry. Entries come out first in, first out. A size of zero or below holds
 * nothing. One writer and one reader on separate threads pass every entry once and in order.
 */
#include <gtest/gtest.h>

#include <thread>

#include "iplug/IPlugQueue.h"

using namespace iplug;

TEST(IPlugQueueTest, HoldsExactlyItsSizeAndDropsWhenFull)
{
  IPlugQueue<ParamTuple> queue(kParamQueueSize);
  for (int i = 0; i < kParamQueueSize; ++i)
    ASSERT_TRUE(queue.Push(ParamTuple{i, i * 0.5}));
  // kParamQueueSize is 512, and all of it is usable.
  EXPECT_EQ(queue.ElementsAvailable(), 512u);
  EXPECT_FALSE(queue.Push(ParamTuple{999, 0.0})) << "full: the entry is dropped";

  ParamTuple t;
  ASSERT_TRUE(queue.Pop(t));
  EXPECT_EQ(t.idx, 0);
  // After one pop the queue takes one more entry, which comes out last, after entries 1..511.
  EXPECT_TRUE(queue.Push(ParamTuple{512, 256.0})) << "a freed slot takes the next entry";

  for (int i = 1; i <= kParamQueueSize; ++i)
  {
    ASSERT_TRUE(queue.Pop(t));
    EXPECT_EQ(t.idx, i);
    EXPECT_EQ(t.value, i * 0.5);
  }
  EXPECT_FALSE(queue.Pop(t));
  EXPECT_EQ(queue.ElementsAvailable(), 0u);
}

TEST(IPlugQueueTest, NonPositiveSizeIsAlwaysFull)
{
  IPlugQueue<int> queue(0);
  IPlugQueue<int> negative(-3);
  int v = 0;
  EXPECT_FALSE(queue.Push(1));
  EXPECT_FALSE(negative.Push(1));
  EXPECT_FALSE(queue.Pop(v));
  // A negative size is reported as capacity 0.
  EXPECT_EQ(negative.Capacity(), 0u);
}

// One writer and one reader on two threads: every entry arrives once, in
// order, intact (run under ThreadSanitizer to check the ordering).
TEST(IPlugQueueTest, SingleWriterSingleReaderAcrossThreads)
{
  constexpr int kCount = 200000;
  IPlugQueue<ParamTuple> queue(kParamQueueSize);

  std::thread writer([&] {
    for (int i = 0; i < kCount; ++i)
      while (!queue.Push(ParamTuple{i, static_cast<double>(i) * 2.0}))
        std::this_thread::yield();
  });

  int expected = 0;
  bool intact = true;
  while (expected < kCount)
  {
    ParamTuple t;
    if (!queue.Pop(t))
    {
      std::this_thread::yield();
      continue;
    }
    // One mismatch anywhere keeps this false, while the loop keeps popping so the writer can
    // finish and be joined.
    intact = intact && t.idx == expected && t.value == expected * 2.0;
    ++expected;
  }
  writer.join();
  EXPECT_TRUE(intact);
  EXPECT_EQ(queue.ElementsAvailable(), 0u);
}
