/*
 * Tests the editor delegate's parameter slots, both roads between parameters and editor, the
 * change-source names and the editor size limits. RecordingDelegate overrides the three hooks and
 * stores each call in order, so a test can compare what was sent without a real editor. Its
 * parameters come from the shared test table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParamTable.h"
#include "iplug/IEditorDelegate.h"

using namespace iplug;
using namespace testparams;

namespace {

// Records what reaches the editor side.
class RecordingDelegate : public IEditorDelegate
{
public:
  // Builds kCount slots first and then fills them from the table, so every test starts at the
  // table's defaults.
  RecordingDelegate() : IEditorDelegate(kCount) { InitParamTable(*this); }

  void OnParamChange(int idx) override { plugHook.push_back(idx); }
  void OnEditorParamChange(int idx, ParamChangeSource source) override { hook.push_back({idx, source}); }
  void SendControlValueFromDelegate(int idx, double normalized) override
  {
    controls.push_back({idx, normalized});
  }

  struct Hook
  {
    int idx;
    ParamChangeSource source;
  };
  struct Control
  {
    int idx;
    double value;
  };
  std::vector<int> plugHook;
  std::vector<Hook> hook;
  std::vector<Control> controls;
};

}  // namespace

TEST(EditorDelegateTest, ParamAtCoversExactlyTheSlots)
{
  IEditorDelegate d(3);
  EXPECT_EQ(d.NParams(), 3);
  EXPECT_NE(d.ParamAt(0), nullptr);
  EXPECT_NE(d.ParamAt(2), nullptr);
  EXPECT_EQ(d.ParamAt(3), nullptr);
  EXPECT_EQ(d.ParamAt(-1), nullptr);
  // A negative count gives an empty delegate instead of failing.
  EXPECT_EQ(IEditorDelegate(-4).NParams(), 0);
}

TEST(EditorDelegateTest, ValuesToTheEditorAreNormalisedAndRunTheHook)
{
  RecordingDelegate d;
  // The false flag marks 50 as a real value, so on Gain's 0..100 range it reaches the controls as
  // 0.5.
  d.SendValueToEditor(kGain, 50.0, false);
  d.SendValueToEditor(kUnset, 1.7, false);  // a meter level above 1 reaches the controls as 1
  // With the flag true, 0.25 is taken as already normalised and is not mapped from Freq's
  // 150..1000 range.
  d.SendValueToEditor(kFreq, 0.25, true);
  d.SendValueToEditor(kCount, 1.0, true);  // no such slot: nothing happens
  d.SendValueToEditor(-1, 1.0, false);

  ASSERT_EQ(d.controls.size(), 3u);
  EXPECT_EQ(d.controls[0].idx, kGain);
  EXPECT_DOUBLE_EQ(d.controls[0].value, 0.5);
  EXPECT_DOUBLE_EQ(d.controls[1].value, 1.0);
  EXPECT_DOUBLE_EQ(d.controls[2].value, 0.25);
  ASSERT_EQ(d.hook.size(), 3u);
  for (const auto& h : d.hook)
    EXPECT_EQ(h.source, kSourceEditorDelegate);
  // Only the editor sees 50; Gain keeps its default of 100.
  EXPECT_EQ(d.ParamAt(kGain)->ParamCurrentValue(), 100.0) << "the parameter is not written";
}

TEST(EditorDelegateTest, SendAllValuesWalksEverySlotInOrder)
{
  RecordingDelegate d;
  d.SendAllValuesToEditor();
  ASSERT_EQ(d.controls.size(), static_cast<size_t>(kCount));
  for (int i = 0; i < kCount; ++i)
  {
    EXPECT_EQ(d.controls[i].idx, i);
    EXPECT_EQ(d.hook[i].idx, i);
  }
  // Freq's default 800 maps to (800 - 150) / (1000 - 150).
  EXPECT_DOUBLE_EQ(d.controls[kFreq].value, 650.0 / 850.0);
}

TEST(EditorDelegateTest, EditsFromTheEditorSetTheParameterThenRunTheHook)
{
  RecordingDelegate d;
  // Normalised 1.0 on Size's five texts is the last index, 4. Slot 99 is out of range, so it
  // neither writes nor calls the hook.
  d.SendParameterValueFromUI(kSize, 1.0);
  d.SendParameterValueFromUI(99, 1.0);
  EXPECT_EQ(d.ParamAt(kSize)->ParamCurrentValue(), 4.0);
  ASSERT_EQ(d.hook.size(), 1u);
  EXPECT_EQ(d.hook[0].idx, kSize);
  EXPECT_EQ(d.hook[0].source, kSourceUI);

  // A call through the base reference reaches the three-argument overload, which ends in the
  // one-argument override recorded in plugHook.
  static_cast<IEditorDelegate&>(d).OnParamChange(kPan, kSourceHost, 12);
  EXPECT_EQ(d.plugHook, std::vector<int>{kPan});
}

TEST(EditorDelegateTest, SourceTexts)
{
  const struct
  {
    ParamChangeSource s;
    const char* text;
  } cases[] = {{kSourceReset, "Reset"},
               {kSourceHost, "Host"},
               {kSourcePreset, "Preset"},
               {kSourceUI, "UI"},
               {kSourceEditorDelegate, "Editor Delegate"},
               {kSourceRecompile, "Recompile"},
               {kSourceUnknown, "Unknown"},
               {static_cast<ParamChangeSource>(7), "Unknown"}};
  for (const auto& c : cases)
    EXPECT_STREQ(ParamChangeSourceText(c.s), c.text);
}

TEST(EditorDelegateTest, ConstrainEditorSizeAgainstOrderedLimits)
{
  IEditorDelegate d(0);
  // Each min/max pair is expected to be sorted, giving widths 200..800 and heights 150..600.
  d.SetEditorSizeLimits(800, 200, 600, 150);  // pairs given the wrong way round
  EXPECT_EQ(d.GetMinEditorWidth(), 200);
  EXPECT_EQ(d.GetMaxEditorHeight(), 600);

  const struct
  {
    int w, h, expW, expH;
    bool inside;
  } cases[] = {{2000, 50, 800, 150, false}, {190, 200, 200, 200, false},      {320, 240, 320, 240, true},
               {200, 150, 200, 150, true},  {800, 600, 800, 600, true},       {199, 600, 200, 600, false},
               {400, 601, 400, 600, false}, {-5, 0x7FFFFFFF, 200, 600, false}};
  // Each size is clamped into the limits in place. The result is true only when nothing had to
  // change; for example, 199x600 becomes 200x600 and returns false.
  for (const auto& c : cases)
  {
    int w = c.w, h = c.h;
    EXPECT_EQ(d.ConstrainEditorSize(w, h), c.inside) << c.w << "x" << c.h;
    EXPECT_EQ(w, c.expW);
    EXPECT_EQ(h, c.expH);
  }
}
