// The definition record and the parameter table of a new instance.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FlarnInstance.h"

using namespace iplug;

// MakePluginDefinition is called with ParamCount and one preset slot, and those two come back as
// the 14 and 1 below. Every other field is pinned to a literal, so changing any constant of the
// effect fails this test.
TEST(Definition, HoldsTheEffectsConstants)
{
  const PluginDefinition d = MakePluginDefinition(ParamCount, 1);
  EXPECT_EQ(d.paramCount, 14);
  EXPECT_EQ(d.presetCount, 1);
  EXPECT_STREQ(d.channelIoText, "2-2");
  EXPECT_STREQ(d.effectName, "Zarvo - Flarn");
  EXPECT_STREQ(d.productLabel, "");
  EXPECT_STREQ(d.vendorName, "Zarvo DSP");
  EXPECT_EQ(d.versionWord, 0x00010000);
  EXPECT_EQ(d.classCode, 0x5A56464C);
  EXPECT_EQ(d.vendorCode, 0x5A56464C);
  EXPECT_EQ(d.latencySamples, 0);
  EXPECT_FALSE(d.acceptsMidi);
  EXPECT_FALSE(d.emitsMidi);
  EXPECT_FALSE(d.handlesMpe);
  EXPECT_FALSE(d.customStateChunk);
  EXPECT_EQ(d.pluginKind, 0);
  EXPECT_TRUE(d.hasEditor);
  EXPECT_EQ(d.editorWidth, 650);
  EXPECT_EQ(d.editorHeight, 170);
  // The editor limits are half and twice the 650 by 170 editor: 325 to 1300 wide and 85 to 340
  // high. ViewTest's size constraint clamps into the same ranges.
  EXPECT_EQ(d.editorMinWidth, 325);
  EXPECT_EQ(d.editorMaxWidth, 1300);
  EXPECT_EQ(d.editorMinHeight, 85);
  EXPECT_EQ(d.editorMaxHeight, 340);
  EXPECT_FALSE(d.hostCanResize);
  EXPECT_STREQ(d.bundleIdentifier, "");
}

namespace {
// One expected parameter, in the order the loop compares its fields. value is checked both as the
// current value and as the default, because a new instance must start at its defaults.
struct SlotRow
{
  int slot;
  const char* name;
  IParam::EParamType type;
  double value, min, max, step;
  const char* label;
  int flags;
};
}  // namespace

TEST(ParameterTable, NewInstanceHoldsEverySlotAsDefined)
{
  // Short names for the flag bits, OR-ed where a slot carries both; 0 means no flag at all.
  constexpr int NA = IParam::kParamNotAutomatable, ST = IParam::kParamStepped;
  // Each row is looked up by its slot field, so row order does not matter. The 14 rows cover each
  // slot once, matching paramCount.
  const SlotRow rows[] = {
      {ParamInput, "Input", IParam::kTypeDouble, 100, 0, 100, 0.1, "%", 0},
      {ParamAngleX, "Angle X", IParam::kTypeDouble, 0, -6, 6, 0.1, "", 0},
      {ParamAngleY, "Angle Y", IParam::kTypeDouble, 0, -6, 6, 0.1, "", 0},
      {ParamFlarn, "Flarn", IParam::kTypeDouble, 100, 0, 200, 0.1, "%", 0},
      {ParamFilter, "Filter", IParam::kTypeDouble, 800, 150, 1000, 1, "", 0},
      {ParamSoloL, "Solo L", IParam::kTypeDouble, 0, 0, 1, 1, "", NA},
      {ParamQ, "Q", IParam::kTypeDouble, 1, 0.1, 12, 0.1, "", 0},
      {ParamMeter, "", IParam::kTypeNone, 0, 0, 1, 1, "", 0},
      {ParamVuMode, "Vu Mode", IParam::kTypeEnum, 2, 0, 5, 1, "", NA | ST},
      {ParamCalibration, "Calibration", IParam::kTypeEnum, 4, 0, 7, 1, "", NA | ST},
      {ParamOutput, "Output", IParam::kTypeDouble, 100, 0, 100, 0.1, "%", 0},
      {ParamAuto, "Auto", IParam::kTypeDouble, 1, 0, 1, 1, "", ST},
      {ParamSize, "Size", IParam::kTypeEnum, 2, 0, 4, 1, "", NA | ST},
      {ParamSoloR, "Solo R", IParam::kTypeDouble, 0, 0, 1, 1, "", NA},
  };

  flarn_test::Flarn inst{flarn_test::Unhosted{}};
  // The count is asserted first: if it differed, the table could pass while a slot went unchecked.
  ASSERT_EQ(inst.plug->NParams(), ParamCount);
  for (const SlotRow& row : rows)
  {
    SCOPED_TRACE(flarn_test::ParamLabel(row.name, row.slot));
    const IParam* p = inst.plug->ParamAt(row.slot);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->Name(), row.name);
    EXPECT_EQ(p->Type(), row.type);
    // Exact comparison, so a default must equal the table's literal, not merely come close to it.
    EXPECT_EQ(p->ParamCurrentValue(), row.value);
    EXPECT_EQ(p->Default(), row.value);
    EXPECT_EQ(p->Min(), row.min);
    EXPECT_EQ(p->Max(), row.max);
    EXPECT_EQ(p->Step(), row.step);
    EXPECT_STREQ(p->Label(), row.label);
    EXPECT_STREQ(p->Group(), "");
    EXPECT_EQ(p->Flags(), row.flags);
  }
  // One past the last slot and a negative index both give nullptr, so an out-of-range index is
  // refused rather than read.
  EXPECT_EQ(inst.plug->ParamAt(ParamCount), nullptr);
  EXPECT_EQ(inst.plug->ParamAt(-1), nullptr);
}

TEST(ParameterTable, ListTextsFollowTheirValues)
{
  // A list parameter's display texts in value order: text i belongs to value i.
  struct Row
  {
    int slot;
    std::vector<std::string> texts;
  };
  const Row rows[] = {
      {ParamVuMode, {"Left In", "Right In", "Left Out", "Right Out", "Mid", "Side"}},
      {ParamCalibration, {"0 dB", "-4 dB", "-6 dB", "-9 dB", "-11 dB", "-14 dB", "-16 dB", "-18 dB"}},
      {ParamSize, {"100%", "90%", "80%", "70%", "60%"}},
  };
  flarn_test::Flarn inst{flarn_test::Unhosted{}};
  for (const Row& row : rows)
  {
    SCOPED_TRACE(inst.label(row.slot));
    const IParam* p = inst.plug->ParamAt(row.slot);
    // Asserting the count first stops a list that is too short from being read past its end. Vu
    // Mode needs 6 texts for values 0 to 5, matching its max of 5 in the slot table.
    ASSERT_EQ(p->NDisplayTexts(), static_cast<int>(row.texts.size()));
    for (size_t i = 0; i < row.texts.size(); ++i)
      EXPECT_STREQ(p->DisplayTextAtValue(static_cast<double>(i)), row.texts[i].c_str());
  }
}

TEST(ParameterTable, OnePresetSlotStartsEmpty)
{
  flarn_test::Flarn inst{flarn_test::Unhosted{}};
  EXPECT_EQ(inst.plug->NPresets(), 1);
  // The single slot keeps this name until something is stored in it; ControllerValueTest shows it
  // renamed by the preset selector.
  EXPECT_STREQ(inst.plug->GetPresetName(0), "empty");
}
