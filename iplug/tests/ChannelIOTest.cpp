/*
 * Table-driven tests of ParseChannelIO: each case gives a text, the expected bus lists of each
 * kept configuration, the maxima and whether the text is malformed. They check that a malformed
 * text is both flagged and reported through the debug assertion. A counting handler replaces the
 * default for each test, so a failed assertion is counted instead of aborting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "iplug/ChannelIO.h"
#include "iplug/IPlugLogger.h"

using namespace iplug;

namespace {

// Reset in SetUp and read after parsing.
int gAssertCount = 0;
void CountAssert(const char*, const char*, int)
{
  ++gAssertCount;
}

struct ParseCase
{
  const char* text;
  // The outer index is the configuration, the inner list the bus counts of that side.
  std::vector<std::vector<int>> ins, outs;  // per config
  int maxIn, maxOut, maxInBuses, maxOutBuses;
  bool malformed;
};

class ChannelIOParse : public ::testing::TestWithParam<ParseCase>
{
protected:
  void SetUp() override
  {
    gAssertCount = 0;
    // Keeps the previous handler so TearDown can restore it for later tests.
    mPrevious = SetDebugAssertHandler(&CountAssert);
  }
  void TearDown() override { SetDebugAssertHandler(mPrevious); }
  DebugAssertHandler mPrevious = nullptr;
};

}  // namespace

TEST_P(ChannelIOParse, ConfigsTotalsAndReports)
{
  const ParseCase& c = GetParam();
  const ChannelIOInfo info = ParseChannelIO(c.text);

  // ASSERT stops the test when the counts differ, so the indexing below stays in range.
  ASSERT_EQ(info.configs.size(), c.ins.size());
  for (size_t i = 0; i < c.ins.size(); ++i)
  {
    EXPECT_EQ(info.configs[i].buses[kInput], c.ins[i]) << "config " << i;
    EXPECT_EQ(info.configs[i].buses[kOutput], c.outs[i]) << "config " << i;
  }
  EXPECT_EQ(info.maxNChannels[kInput], c.maxIn);
  EXPECT_EQ(info.maxNChannels[kOutput], c.maxOut);
  EXPECT_EQ(info.maxNBuses[kInput], c.maxInBuses);
  EXPECT_EQ(info.maxNBuses[kOutput], c.maxOutBuses);
  EXPECT_EQ(info.malformed, c.malformed);
  // Ties the flag to the report: a malformed result must have fired at least one assertion, a
  // clean one none.
  EXPECT_EQ(gAssertCount > 0, c.malformed) << "a malformed text must fail the debug assertion";
}

// Malformed cases still show partial results: "2-2 2-2" keeps one copy, "2.0-2" keeps input {2}, a
// double space keeps both configurations, and a wildcard beside another configuration keeps both
// with the flag set.
INSTANTIATE_TEST_SUITE_P(
    Texts, ChannelIOParse,
    ::testing::Values(
        ParseCase{"2-2", {{2}}, {{2}}, 2, 2, 1, 1, false},
        ParseCase{"1-1 2-2", {{1}, {2}}, {{1}, {2}}, 2, 2, 1, 1, false},
        ParseCase{"2.2-2", {{2, 2}}, {{2}}, 4, 2, 2, 1, false},
        ParseCase{"0-2", {{}}, {{2}}, 0, 2, 0, 1, false}, ParseCase{"0.2-2", {{2}}, {{2}}, 2, 2, 1, 1, false},
        ParseCase{"*-*",
                  {{kWildcardChannels}},
                  {{kWildcardChannels}},
                  kWildcardChannelTotal,
                  kWildcardChannelTotal,
                  1,
                  1,
                  false},
        ParseCase{"", {}, {}, 0, 0, 0, 0, false}, ParseCase{nullptr, {}, {}, 0, 0, 0, 0, false},
        // Malformed: reported, and the result stays defined.
        ParseCase{"2-x", {}, {}, 0, 0, 0, 0, true}, ParseCase{"2-", {}, {}, 0, 0, 0, 0, true},
        ParseCase{"2", {}, {}, 0, 0, 0, 0, true}, ParseCase{"2-2-2", {}, {}, 0, 0, 0, 0, true},
        ParseCase{"+2-2", {}, {}, 0, 0, 0, 0, true}, ParseCase{"99999-2", {}, {}, 0, 0, 0, 0, true},
        ParseCase{"2-2 2-2", {{2}}, {{2}}, 2, 2, 1, 1, true},
        ParseCase{"2.0-2", {{2}}, {{2}}, 2, 2, 1, 1, true},
        ParseCase{"2-2  1-1", {{2}, {1}}, {{2}, {1}}, 2, 2, 1, 1, true},
        ParseCase{"*-2 1-1", {{kWildcardChannels}, {1}}, {{2}, {1}}, kWildcardChannelTotal, 2, 1, 1, true}));

TEST(ChannelIOTest, ChannelsPerBus)
{
  // One wildcard output counts kWildcardChannelTotal on its bus; indexes past the end or negative
  // give 0.
  const ChannelIOInfo info = ParseChannelIO("2.1-*");
  ASSERT_EQ(info.configs.size(), 1u);
  const IOConfig& c = info.configs[0];
  EXPECT_EQ(c.NChansOnBus(kInput, 0), 2);
  EXPECT_EQ(c.NChansOnBus(kInput, 1), 1);
  EXPECT_EQ(c.NChansOnBus(kOutput, 0), kWildcardChannelTotal);
  EXPECT_EQ(c.NChansOnBus(kInput, 2), 0);
  EXPECT_EQ(c.NChansOnBus(kOutput, -1), 0);
}
