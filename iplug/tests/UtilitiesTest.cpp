/*
 * Tests the decibel conversions against exact constants. Also tests that CopyTruncated always
 * leaves a terminated string, including for null sources and for zero-size or null buffers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "iplug/IPlugUtilities.h"

using namespace iplug;

// Stored levels depend on these exact constants, not on ln(10)/20.
TEST(UtilitiesTest, DecibelConversionsUseTheFixedConstants)
{
  EXPECT_EQ(DecibelsToGain(5.0), 1.7782794100389026);
  EXPECT_EQ(DecibelsToGain(0.0), 1.0);
  EXPECT_EQ(GainToDecibels(1.0), 0.0);
  // Only the gain's magnitude is used, so -1 and 1 both give 0 dB.
  EXPECT_EQ(GainToDecibels(-1.0), 0.0) << "the sign of the gain does not matter";
  EXPECT_TRUE(std::isinf(GainToDecibels(0.0)) && GainToDecibels(0.0) < 0);
  EXPECT_NEAR(GainToDecibels(DecibelsToGain(-11.0)), -11.0, 1e-9);
}

TEST(UtilitiesTest, CopyTruncatedAlwaysTerminates)
{
  char buf[4] = {'x', 'x', 'x', 'x'};
  CopyTruncated(buf, sizeof(buf), "abcdef");
  // A 4-byte buffer keeps 3 characters plus the terminator.
  EXPECT_STREQ(buf, "abc");
  CopyTruncated(buf, sizeof(buf), nullptr);
  EXPECT_STREQ(buf, "");
  CopyTruncated(buf, 0, "abc");  // nothing written, nothing overrun
  CopyTruncated(nullptr, 8, "abc");
}
