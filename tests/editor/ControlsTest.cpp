// The control classes outside the plug-in's layout: the cases its layout never
// reaches (other strips, other parameter kinds, degenerate rectangles).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "igraphics/IGEditorDelegate.h"
#include "igraphics/IGraphics.h"
#include "igraphics/controls/IBKnobControl.h"
#include "igraphics/controls/IBSwitchControl.h"
#include "igraphics/controls/ICaptionControl.h"
#include "igraphics/controls/IVXYPadControl.h"
#include "igraphics/controls/IVectorBase.h"
#include "igraphics/platform/IGraphicsHeadless.h"

using namespace iplug::igraphics;

namespace {

// Left button only, no modifier keys.
const IMouseMod kLeft(true, false);

// Slot 0: continuous 0..10 with a unit; slot 1: a list of three.
struct Delegate : IGEditorDelegate
{
  // Two parameter slots. The size limits admit the fixture's 200 × 100 editor.
  Delegate() : IGEditorDelegate(2)
  {
    SetEditorSizeLimits(1, 10000, 1, 10000);
    // Normalised 0.25 maps to 2.5 on this 0..10 range.
    ParamAt(0)->ParamInitContinuous("Gain", 2.5, 0., 10., 0.1, "dB");
    ParamAt(1)->ParamInitList("Mode", 0, 3, "", 0, "", {"A", "B", "C"});
  }
  // The log records, in order, the begin, value and end calls a control sends, so tests can check
  // their sequence.
  void BeginInformHostOfParamChangeFromUI(int idx) override { log.push_back("begin " + std::to_string(idx)); }
  void EndInformHostOfParamChangeFromUI(int idx) override { log.push_back("end " + std::to_string(idx)); }
  void SendParameterValueFromUI(int idx, double v) override
  {
    log.push_back("value " + std::to_string(idx));
    // Forwards to the base class so the parameter still takes the value.
    IGEditorDelegate::SendParameterValueFromUI(idx, v);
  }
  std::vector<std::string> log;
};

struct ControlsTest : ::testing::Test
{
  Delegate dlg;
  // The fixture keeps this raw pointer while `g` takes ownership of the platform. Tests reach the
  // popup count and the menu handler through it.
  IGraphicsHeadless* platform = new IGraphicsHeadless();
  IGraphics g{dlg, 200, 100, 60, 1.f, nullptr, std::unique_ptr<IGraphicsPlatform>(platform)};

  // A blank strip of n frames, each 10 x 10.
  IBitmapHandle Strip(int n)
  {
    // Each frame is a 10 × 10 cell stacked vertically. The bitmaps live in the fixture so they
    // outlive the controls that hold their handles.
    bitmaps.push_back(std::make_unique<APIBitmap>(draw::Image::FromSurface(draw::Surface(10, 10 * n)), 1));
    return IBitmapHandle(bitmaps.back().get(), n, false, "strip");
  }
  // The user at the centre of a control's rectangle.
  void PressOn(const IControl* c) { g.OnMouseDown(c->GetRECT().MW(), c->GetRECT().MH(), kLeft); }
  // Releases at the same centre point `PressOn` uses.
  void ReleaseOn(const IControl* c) { g.OnMouseUp(c->GetRECT().MW(), c->GetRECT().MH(), kLeft); }
  std::vector<std::unique_ptr<APIBitmap>> bitmaps;
};

TEST_F(ControlsTest, SwitchStepsThroughTheFramesOfItsStripAndWraps)
{
  const struct
  {
    int frames;
    std::vector<double> values;  // after each press
  } cases[] = {
      {3, {0.5, 1.0, 0.0, 0.5}}, {2, {1.0, 0.0, 1.0}}, {1, {1.0, 0.0}},  // a single picture still toggles
  };
  for (const auto& c : cases)
  {
    auto* sw =
        static_cast<IBSwitchControl*>(g.AttachControl(new IBSwitchControl(0.f, 0.f, Strip(c.frames), 0)));
    // The rectangle takes the size of one frame at the given origin.
    EXPECT_EQ(sw->GetRECT(), IBounds(0, 0, 10, 10));
    for (double expected : c.values)
    {
      PressOn(sw);
      ReleaseOn(sw);
      EXPECT_DOUBLE_EQ(sw->GetValue(), expected) << c.frames << " frames";
    }
    // Cleared so the next strip's switch is the only control.
    g.RemoveAllControls();
  }
}

TEST_F(ControlsTest, CaptionOfAContinuousParameterShowsItsValueWithoutAMenu)
{
  auto* caption =
      static_cast<ICaptionControl*>(g.AttachControl(new ICaptionControl(IBounds(0, 0, 70, 16), 0)));
  // 0.25 of 0..10 is 2.5, shown with its unit.
  caption->ReceiveValue(0.25);
  EXPECT_EQ(caption->CaptionText(), "2.5 dB");
  EXPECT_FALSE(caption->HasArrow());

  // Nothing to choose: the press keeps the pointer, and the release ends the edit.
  PressOn(caption);
  EXPECT_EQ(g.GetCapturedControl(), caption);
  ReleaseOn(caption);
  EXPECT_EQ(platform->NPopupMenus(), 0);
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"begin 0", "end 0"}));
}

TEST_F(ControlsTest, CaptionWithUnitLabelStillChecksTheCurrentEntry)
{
  // Re-initialised with a unit label, which appears in the caption but not in the menu entries.
  dlg.ParamAt(1)->ParamInitList("Mode", 0, 3, "x", 0, "", {"A", "B", "C"});
  auto* caption =
      static_cast<ICaptionControl*>(g.AttachControl(new ICaptionControl(IBounds(0, 0, 70, 16), 1)));
  // Normalised 0.5 of a three-entry list selects index 1, "B".
  caption->ReceiveValue(0.5);
  EXPECT_EQ(caption->CaptionText(), "B x");
  IPopupMenu shown;
  // The handler answers with entry 2, "C", whose normalised value is 2/2 = 1.0. One begin, value,
  // end sequence follows.
  platform->SetPopupMenuHandler([&shown](const IPopupMenu& m, float, float) {
    shown = m;
    return 2;
  });
  PressOn(caption);
  ASSERT_EQ(shown.NItems(), 3);
  EXPECT_TRUE(shown.mItems[1].mChecked);
  EXPECT_EQ(shown.mItems[1].mText, "B");
  EXPECT_EQ(caption->GetValue(), 1.0);
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"begin 1", "value 1", "end 1"}));
}

TEST_F(ControlsTest, DegenerateRectanglesSendNothingAndNeverNaN)
{
  // The knob's rectangle has zero height, and its gearing argument is 0.
  auto* knob = g.AttachControl(new IBKnobControl(IBounds(10, 10, 20, 10), Strip(3), 0, kVertical, 0.0));
  auto* pad = g.AttachControl(new IVXYPadControl(IBounds(30, 30, 30, 30), {0, 1}));
  // From above the flat knob, and from the pad's single point.
  knob->OnMouseDrag(knob->GetRECT().MW(), knob->GetRECT().T - 5.f, 0.f, -5.f, kLeft);
  pad->OnMouseDrag(pad->GetRECT().L, pad->GetRECT().T, 1.f, 1.f, kLeft);
  EXPECT_FALSE(std::isnan(knob->GetValue()));
  EXPECT_FALSE(std::isnan(pad->GetValue(0)));
  EXPECT_TRUE(dlg.log.empty());

  // A gearing that is not positive falls back to the usual one.
  EXPECT_EQ(static_cast<IBKnobControl*>(knob)->GetGearing(), 4.0);
}

TEST_F(ControlsTest, ColourSetFillsMissingRolesWithTheDefaults)
{
  const IColor red(255, 255, 0, 0);
  // A two-entry set: the roles it names take red, and every role from `kPR` up falls back to its
  // default.
  const IVectorColorSet shortSet = {red, red};
  EXPECT_EQ(shortSet.GetColor(kFG), red);
  for (int role = kPR; role < kNumVColors; ++role)
    EXPECT_EQ(shortSet.GetColor(static_cast<EVColor>(role)), DefaultVColor(static_cast<EVColor>(role)));

  // Ten entries, so the named roles up to `kX3` take the given colours.
  const IVectorColorSet longSet = {red, red, red, red, red, red, red, red, red, IColor(1, 2, 3, 4)};
  EXPECT_EQ(longSet.GetColor(kX3), red);
  EXPECT_EQ(longSet.GetColor(static_cast<EVColor>(42)), red);  // out of range: the background
}

}  // namespace
