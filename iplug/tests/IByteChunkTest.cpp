/*
 * Tests the byte chunk's append and read functions. Writes return the new size, and reads return
 * the position after the value. A read that cannot be done returns -1, and a rejected write
 * returns 0; neither changes its target.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "iplug/IPlugStructs.h"

using namespace iplug;

TEST(IByteChunkTest, StoresValuesLittleEndianAndReadsThemBack)
{
  IByteChunk chunk;
  const double value = 100.0;
  const int32_t word = 1;
  // Each Put appends the value's bytes and returns the size afterwards: 8 after the double, 12
  // after the int32.
  EXPECT_EQ(chunk.Put(&value), 8);
  EXPECT_EQ(chunk.Put(&word), 12);

  const std::vector<uint8_t> expected = {0, 0, 0, 0, 0, 0, 0x59, 0x40, 1, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(chunk.GetData(), chunk.GetData() + chunk.Size()), expected);

  double readValue = 0;
  int32_t readWord = 0;
  EXPECT_EQ(chunk.Get(&readValue, 0), 8);
  EXPECT_EQ(chunk.Get(&readWord, 8), 12);
  EXPECT_EQ(readValue, 100.0);
  EXPECT_EQ(readWord, 1);
}

TEST(IByteChunkTest, ShortOrInvalidReadsFailWithoutTouchingTheTarget)
{
  IByteChunk chunk;
  const uint8_t bytes[7] = {1, 2, 3, 4, 5, 6, 7};
  chunk.PutBytes(bytes, 7);

  double value = 42.0;
  // A double needs 8 bytes but only 7 are stored, so every start fails. This includes negative
  // starts and starts where adding 8 would overflow an int.
  const int startPositions[] = {0, -1, 7, 8, 1 << 30, 0x7FFFFFFF};
  for (int pos : startPositions)
  {
    EXPECT_EQ(chunk.Get(&value, pos), -1) << pos;
    EXPECT_EQ(value, 42.0);
  }
  EXPECT_EQ(chunk.Get<double>(nullptr, 0), -1);
  uint8_t out[7];
  EXPECT_EQ(chunk.GetBytes(out, -1, 0), -1);
  EXPECT_EQ(chunk.GetBytes(out, 7, 0), 7);
}

TEST(IByteChunkTest, RejectsBadWritesAndGrowsSafely)
{
  IByteChunk chunk;
  EXPECT_EQ(chunk.PutBytes(nullptr, 4), 0);
  EXPECT_EQ(chunk.PutBytes("abc", -1), 0);
  EXPECT_EQ(chunk.Put<double>(nullptr), 0);
  EXPECT_EQ(chunk.Size(), 0);

  chunk.PutBytes("ab", 2);
  // Appending a chunk to itself must copy its 2 bytes as they were before growing, which gives 4.
  EXPECT_EQ(chunk.PutChunk(chunk), 4) << "appending a chunk to itself";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(chunk.GetData()), 4), "abab");

  // A negative size leaves the chunk as it was; growing fills the new bytes with zero.
  EXPECT_EQ(chunk.Resize(-5), 4);
  EXPECT_EQ(chunk.Resize(6), 6);
  EXPECT_EQ(chunk.GetData()[5], 0);
  chunk.Clear();
  EXPECT_EQ(chunk.Size(), 0);
}
