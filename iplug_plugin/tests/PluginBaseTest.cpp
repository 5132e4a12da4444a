/*
 * Tests IPluginBase value serialisation and presets with a plug-in that records each editor hook
 * call together with its source. It checks the per-slot byte layout, exact round trips, every
 * truncated length, extreme values and start positions, preset store and restore with naming, and
 * the per-slot order of NotifyAllParamsChanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "ParamTable.h"
#include "iplug/IPluginBase.h"

using namespace iplug;
using namespace testparams;

namespace {

class TestPluginBase : public IPluginBase
{
public:
  explicit TestPluginBase(int nPresets = 1) : IPluginBase(kCount, nPresets) { InitParamTable(*this); }

  void OnEditorParamChange(int idx, ParamChangeSource source) override { hook.push_back({idx, source}); }
  // Counts recorded hooks with one source, so a test can confirm that a full pass over every slot
  // ran.
  int Count(ParamChangeSource source) const
  {
    int n = 0;
    for (const auto& h : hook)
      n += h.source == source;
    return n;
  }

  struct Hook
  {
    int idx;
    ParamChangeSource source;
  };
  std::vector<Hook> hook;
};

// Real values in slot order, for comparing whole states at once.
std::vector<double> Values(const IPluginBase& p)
{
  std::vector<double> v;
  for (int i = 0; i < p.NParams(); ++i)
    v.push_back(p.ParamAt(i)->ParamCurrentValue());
  return v;
}

}  // namespace

TEST(PluginBaseTest, SerializesEverySlotAsEightLittleEndianBytes)
{
  TestPluginBase plug;
  IByteChunk chunk;
  ASSERT_TRUE(plug.SerializeParams(chunk));
  // Exactly 8 bytes per slot, with nothing before or after.
  ASSERT_EQ(chunk.Size(), 8 * kCount);

  const uint8_t k100[8] = {0, 0, 0, 0, 0, 0, 0x59, 0x40};
  const uint8_t k800[8] = {0, 0, 0, 0, 0, 0, 0x89, 0x40};
  const uint8_t k2[8] = {0, 0, 0, 0, 0, 0, 0x00, 0x40};
  // Each slot's bytes start at 8 times its index, so this also checks the order of the slots.
  EXPECT_EQ(std::memcmp(chunk.GetData() + 8 * kGain, k100, 8), 0);
  EXPECT_EQ(std::memcmp(chunk.GetData() + 8 * kFreq, k800, 8), 0);
  EXPECT_EQ(std::memcmp(chunk.GetData() + 8 * kMode, k2, 8), 0);
}

TEST(PluginBaseTest, RoundTripRestoresEveryValueBitForBit)
{
  TestPluginBase source;
  source.ParamAt(kPan)->ParamSetValue(-1.3);
  source.ParamAt(kSwitch)->ParamSetValue(0.7);
  source.ParamAt(kUnset)->ParamSetValue(0.123456789);
  IByteChunk chunk;
  ASSERT_TRUE(source.SerializeParams(chunk));
  const double trailing = 1.0;
  // Extra bytes after the values must not be read: the returned position stops at 8 * kCount,
  // before them.
  chunk.Put(&trailing);  // bytes after the values are left alone

  TestPluginBase target;
  EXPECT_EQ(target.UnserializeParams(chunk, 0), 8 * kCount);
  EXPECT_EQ(Values(target), Values(source));
  EXPECT_EQ(target.Count(kSourcePreset), kCount);
}

// Every length short of a full block: the complete values are applied, the
// one cut short and those after it keep their values, the position is -1 and
// the kSourcePreset pass still runs.
TEST(PluginBaseTest, EveryShortLengthAppliesOnlyCompleteValues)
{
  TestPluginBase source;
  // Every slot gets the same normalised setting, so each restored value can be matched against the
  // source.
  for (int i = 0; i < kCount; ++i)
    source.ParamAt(i)->ParamSetNormalised(0.25);
  IByteChunk full;
  ASSERT_TRUE(source.SerializeParams(full));

  // For example a length of 20 holds 20 / 8 = 2 complete values: slots 0 and 1 take the source
  // values, and slot 2 and the ones after it keep their defaults.
  for (int length = 0; length < 8 * kCount; ++length)
  {
    IByteChunk chunk;
    chunk.PutBytes(full.GetData(), length);
    TestPluginBase target;
    const std::vector<double> before = Values(target);

    EXPECT_EQ(target.UnserializeParams(chunk, 0), -1) << "length " << length;
    const std::vector<double> after = Values(target);
    for (int i = 0; i < kCount; ++i)
    {
      const double expected = (i < length / 8) ? source.ParamAt(i)->ParamCurrentValue() : before[i];
      EXPECT_EQ(after[i], expected) << "length " << length << " slot " << i;
    }
    // The preset pass runs for every length, including 0.
    EXPECT_EQ(target.Count(kSourcePreset), kCount) << "length " << length;
  }
}

TEST(PluginBaseTest, HostileValuesAndPositionsAreContained)
{
  TestPluginBase plug;
  IByteChunk chunk;
  // One value per slot in slot order; the parameters turn them into the values checked below,
  // except NaN, which is skipped.
  const double values[kCount] = {std::numeric_limits<double>::quiet_NaN(),
                                 1e300,
                                 -1e300,
                                 std::numeric_limits<double>::infinity(),
                                 0,
                                 2.5,
                                 99,
                                 -7};
  for (double v : values)
    chunk.Put(&v);

  EXPECT_EQ(plug.UnserializeParams(chunk, 0), 8 * kCount);
  EXPECT_EQ(plug.ParamAt(kGain)->ParamCurrentValue(), 100.0) << "NaN is not applied";
  EXPECT_EQ(plug.ParamAt(kPan)->ParamCurrentValue(), 6.0);
  EXPECT_EQ(plug.ParamAt(kFreq)->ParamCurrentValue(), 150.0);
  EXPECT_EQ(plug.ParamAt(kSwitch)->ParamCurrentValue(), 1.0);
  EXPECT_EQ(plug.ParamAt(kMode)->ParamCurrentValue(), 3.0);
  EXPECT_EQ(plug.ParamAt(kSize)->ParamCurrentValue(), 4.0);
  EXPECT_EQ(plug.ParamAt(kUnset)->ParamCurrentValue(), 0.0);

  plug.hook.clear();
  // A negative start fails without reading, and a start far past the end fails on its first read.
  EXPECT_EQ(plug.UnserializeParams(chunk, -8), -1);
  EXPECT_EQ(plug.UnserializeParams(chunk, 0x7FFFFFF0), -1);
  // Both failed calls still ran a full preset pass over every slot.
  EXPECT_EQ(plug.Count(kSourcePreset), 2 * kCount);
}

TEST(PluginBaseTest, FirstSelectionStoresLaterSelectionsRestore)
{
  TestPluginBase plug(3);
  EXPECT_EQ(plug.NPresets(), 3);
  EXPECT_STREQ(plug.GetPresetName(0), "empty");
  // Slot 3 is one past the end; out-of-range selections fail before any hook runs.
  EXPECT_FALSE(plug.SelectPreset(3));
  EXPECT_FALSE(plug.SelectPreset(-1));
  EXPECT_TRUE(plug.hook.empty());

  plug.ParamAt(kGain)->ParamSetValue(42.0);
  // The first selection stores the current values, so gain keeps 42.
  ASSERT_TRUE(plug.SelectPreset(2));
  EXPECT_STREQ(plug.GetPresetName(2), "user preset 1");
  EXPECT_TRUE(plug.GetPreset(2)->used);
  EXPECT_EQ(plug.GetCurrentPresetIdx(), 2);
  EXPECT_EQ(plug.ParamAt(kGain)->ParamCurrentValue(), 42.0);
  EXPECT_EQ(plug.Count(kSourcePreset), 0) << "storing changes no parameter";
  // Storing fires only the editor pass, one hook per slot.
  EXPECT_EQ(plug.Count(kSourceEditorDelegate), kCount);

  ASSERT_TRUE(plug.SelectPreset(0));
  // Slot 2's name already contains "user preset", so this slot is numbered 2.
  EXPECT_STREQ(plug.GetPresetName(0), "user preset 2");

  plug.hook.clear();
  plug.ParamAt(kGain)->ParamSetValue(7.0);
  ASSERT_TRUE(plug.SelectPreset(2));
  EXPECT_EQ(plug.ParamAt(kGain)->ParamCurrentValue(), 42.0);
  // A restore is a preset pass over every slot followed by an editor pass over every slot.
  ASSERT_EQ(plug.hook.size(), static_cast<size_t>(2 * kCount));
  EXPECT_EQ(plug.hook.front().source, kSourcePreset);
  EXPECT_EQ(plug.hook.back().source, kSourceEditorDelegate);
  // Restoring leaves the name as it was.
  EXPECT_STREQ(plug.GetPresetName(2), "user preset 1");
}

TEST(PluginBaseTest, NotifyAllParamsChangedRunsBothHooksPerSlotInOrder)
{
  struct Plug : TestPluginBase
  {
    std::vector<int> order;
    void OnParamChange(int idx) override { order.push_back(idx); }
    void OnEditorParamChange(int idx, ParamChangeSource s) override { order.push_back(100 + idx); }
  } plug;
  // Any source serves here; only the order is checked: slot 0's plug-in hook (0), then its editor
  // hook (100), up to the last slot's editor hook.
  plug.NotifyAllParamsChanged(kSourceReset);
  ASSERT_EQ(plug.order.size(), static_cast<size_t>(2 * kCount));
  EXPECT_EQ(plug.order[0], 0);
  EXPECT_EQ(plug.order[1], 100);
  EXPECT_EQ(plug.order[2 * kCount - 1], 100 + kCount - 1);
}
