// The editor as it opens: the sixteen controls, where they stand, what they
// are bound to, and what they show with every parameter at its default.

#include <typeinfo>

#include "EditorFixture.h"

using namespace editor_test;

namespace {

// Each value names the one concrete control class a layout row expects; IsKind maps it to that
// class.
enum Kind
{
  kBitmap,
  kCaption,
  kKnob,
  kPad,
  kSwitch,
  kLink
};

// Compares exact dynamic types with typeid, so a control whose class derives from the expected one
// still fails; the final return covers values outside the enum.
bool IsKind(const IControl* c, Kind kind)
{
  switch (kind)
  {
  case kBitmap:
    return typeid(*c) == typeid(IBitmapControl);
  case kCaption:
    return typeid(*c) == typeid(ICaptionControl);
  case kKnob:
    return typeid(*c) == typeid(IBKnobControl);
  case kPad:
    return typeid(*c) == typeid(IVXYPadControl);
  case kSwitch:
    return typeid(*c) == typeid(IBSwitchControl);
  case kLink:
    return typeid(*c) == typeid(IURLControl);
  }
  return false;
}

// One expected control: its index, class, rectangle, the parameters bound to its first and second
// slots, its tag and whether it is disabled.
struct Row
{
  int idx;
  Kind kind;
  IBounds rect;
  int slot;
  int slot2;  // the pad's y slot
  int tag;
  bool disabled;
};

// Sixteen rows, one per control, matching the count asserted below; only the background carries
// tag 0, and the pad overlay shares the pad's rectangle exactly.
const Row kLayout[] = {
    {CtrlBackground, kBitmap, {0, 0, 650, 170}, kNoParameter, kNoParameter, 0, false},
    {CtrlSizeCaption, kCaption, {43, 2, 113, 18}, ParamSize, kNoParameter, kNoTag, false},
    {CtrlVuModeCaption, kCaption, {194, 2, 264, 18}, ParamVuMode, kNoParameter, kNoTag, false},
    {CtrlCalibrationCaption, kCaption, {324, 2, 394, 18}, ParamCalibration, kNoParameter, kNoTag, false},
    {CtrlAngleXKnob, kKnob, {24, 40, 74, 90}, ParamAngleX, kNoParameter, kNoTag, false},
    {CtrlAnglePad, kPad, {86, 40, 196, 150}, ParamAngleX, ParamAngleY, kNoTag, false},
    {CtrlAngleYKnob, kKnob, {24, 100, 74, 150}, ParamAngleY, kNoParameter, kNoTag, false},
    {CtrlFlarnKnob, kKnob, {295, 40, 407, 152}, ParamFlarn, kNoParameter, kNoTag, false},
    {CtrlFilterKnob, kKnob, {220, 56, 270, 106}, ParamFilter, kNoParameter, kNoTag, false},
    {CtrlSoloLSwitch, kSwitch, {202, 106, 242, 146}, ParamSoloL, kNoParameter, kNoTag, false},
    {CtrlSoloRSwitch, kSwitch, {248, 106, 288, 146}, ParamSoloR, kNoParameter, kNoTag, false},
    {CtrlVuMeter, kBitmap, {418, 45, 555, 122}, ParamMeter, kNoParameter, kNoTag, true},
    {CtrlOutputKnob, kKnob, {586, 40, 636, 90}, ParamOutput, kNoParameter, kNoTag, false},
    {CtrlAutoSwitch, kSwitch, {558, 78, 598, 118}, ParamAuto, kNoParameter, kNoTag, false},
    {CtrlPadOverlay, kBitmap, {86, 40, 196, 150}, kNoParameter, kNoParameter, kNoTag, true},
    {CtrlLink, kLink, {418, 2, 488, 18}, kNoParameter, kNoParameter, kNoTag, false},
};

}  // namespace

TEST_F(EditorTest, AttachesTheSixteenControlsInTheirPlaces)
{
  // A fatal assertion, so a missing or extra control stops the test before the rows are read.
  ASSERT_EQ(g->NControls(), 16);
  for (const Row& row : kLayout)
  {
    SCOPED_TRACE(row.idx);
    const IControl* c = Ctrl(row.idx);
    // Stops this row before the checks below dereference a missing control.
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(IsKind(c, row.kind));
    EXPECT_EQ(c->GetRECT(), row.rect);
    EXPECT_EQ(c->GetParamIdx(0), row.slot);
    // Single-slot controls must report no second parameter; only the pad binds one.
    EXPECT_EQ(c->GetParamIdx(1), row.slot2);
    EXPECT_EQ(c->GetTag(), row.tag);
    EXPECT_EQ(c->IsDisabled(), row.disabled);
    EXPECT_EQ(c->GetBlend().mWeight, 1.f);
    EXPECT_FALSE(c->IsHidden());
  }
  EXPECT_EQ(g->GetControlWithTag(0), Ctrl(CtrlBackground));
  EXPECT_STREQ(As<IURLControl>(CtrlLink)->GetURL(), "https://www.zarvodsp.com");
  EXPECT_STREQ(As<IURLControl>(CtrlLink)->GetStr(), "");
}

TEST_F(EditorTest, ShowsEveryParameterAtItsDefault)
{
  // Knob frames are one plus a hundred times the normalised value: an angle knob at 0 (normalised
  // 0.5) shows 51, Output at the top of its range shows 101.
  const struct
  {
    int idx;
    int frame;
  } frames[] = {
      {CtrlBackground, 1},  {CtrlAngleXKnob, 51},  {CtrlAngleYKnob, 51}, {CtrlFlarnKnob, 51},
      {CtrlFilterKnob, 77}, {CtrlOutputKnob, 101}, {CtrlAutoSwitch, 2},  {CtrlSoloLSwitch, 1},
      {CtrlSoloRSwitch, 1}, {CtrlVuMeter, 1},      {CtrlPadOverlay, 1},
  };
  for (const auto& f : frames)
    EXPECT_EQ(Frame(f.idx), f.frame) << "control " << f.idx;

  EXPECT_EQ(Caption(CtrlSizeCaption), "80%");
  EXPECT_EQ(Caption(CtrlVuModeCaption), "Left Out");
  EXPECT_EQ(Caption(CtrlCalibrationCaption), "-11 dB");

  const auto* pad = As<IVXYPadControl>(CtrlAnglePad);
  // With both angles at 0 the handle sits at the pad's centre: (86 + 196) / 2 = 141 and (40 + 150)
  // / 2 = 95.
  EXPECT_EQ(pad->HandleX(), 141.f);
  EXPECT_EQ(pad->HandleY(), 95.f);
}

TEST_F(EditorTest, CaptionArrowsSitInTheRightFifth)
{
  // GetArrow writes the arrow triangle's three corners: two along its top edge, then its lower
  // point.
  float x1, y1, x2, y2, x3, y3;
  const auto* size = As<ICaptionControl>(CtrlSizeCaption);
  ASSERT_TRUE(size->HasArrow());
  size->GetArrow(x1, y1, x2, y2, x3, y3);
  // The Size caption spans 43 to 113; its corners are 59 and 67 units in from its left edge, with
  // the lower point midway at 63, and the triangle is centred on the caption's vertical middle,
  // 10.
  EXPECT_FLOAT_EQ(x1, 102.f);
  EXPECT_FLOAT_EQ(y1, 7.5f);
  EXPECT_FLOAT_EQ(x2, 110.f);
  EXPECT_FLOAT_EQ(y2, 7.5f);
  EXPECT_FLOAT_EQ(x3, 106.f);
  EXPECT_FLOAT_EQ(y3, 12.5f);

  As<ICaptionControl>(CtrlCalibrationCaption)->GetArrow(x1, y1, x2, y2, x3, y3);
  // Same offsets from the Calibration caption's left edge, which is also 70 units wide.
  EXPECT_FLOAT_EQ(x1, 324.f + 59.f);
  EXPECT_FLOAT_EQ(x3, 324.f + 63.f);
}
