// The user at the editor: drags, wheel turns, presses on overlapping and
// pass-through controls, right presses, menus and double-clicks, each checked
// against what the host is told.

#include <cmath>

#include "EditorFixture.h"

using namespace editor_test;

using Calls = std::vector<std::string>;

TEST_F(EditorTest, KnobDragTurnsByTheGearingAndThePadFollows)
{
  const struct
  {
    float up;
    bool fine;
    double normalized;
    double angleX;
    int frame;
  } cases[] = {
      {50.f, false, 0.75, 3.0, 76},
      {100.f, false, 1.0, 6.0, 101},
      {100.f, true, 0.55, 0.6, 56},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.up);
    HostSets(ParamAngleX, 0.5);
    IdleTick();
    TakeCalls();

    float x = CentreX(CtrlAngleXKnob), y = CentreY(CtrlAngleXKnob);
    Press(x, y);
    // Two steps: the drag value accumulates.
    DragBy(x, y, 0.f, -c.up / 2, c.fine ? kLeftShift : kLeft);
    DragBy(x, y, 0.f, -c.up / 2, c.fine ? kLeftShift : kLeft);
    Release(x, y);

    EXPECT_NEAR(Ctrl(CtrlAngleXKnob)->GetValue(), c.normalized, 1e-12);
    EXPECT_NEAR(Value(ParamAngleX), c.angleX, 1e-9);
    EXPECT_EQ(Frame(CtrlAngleXKnob), c.frame);
    EXPECT_EQ(Ctrl(CtrlAnglePad)->GetValue(0), Ctrl(CtrlAngleXKnob)->GetValue());
    EXPECT_EQ(TakeCalls(), (Calls{"begin 1", "perform 1", "perform 1", "end 1"}));
    EXPECT_NEAR(performed.back(), c.normalized, 1e-12);
  }
}

TEST_F(EditorTest, KnobDragClampsAtEveryMoveAndHidesThePointerUntilRelease)
{
  float x = CentreX(CtrlFlarnKnob), y = CentreY(CtrlFlarnKnob);  // 112 units high: a sweep is 448 units
  Press(x, y);
  EXPECT_TRUE(platform->CursorIsHidden());
  DragBy(x, y, 0.f, -224.f);
  EXPECT_EQ(Ctrl(CtrlFlarnKnob)->GetValue(), 1.0);
  DragBy(x, y, 0.f, -100.f);  // past the end: still sent, unchanged
  EXPECT_EQ(Ctrl(CtrlFlarnKnob)->GetValue(), 1.0);
  DragBy(x, y, 0.f, 44.8f);  // back: turns back at once
  EXPECT_NEAR(Ctrl(CtrlFlarnKnob)->GetValue(), 0.9, 1e-6);
  Release(x, y);

  EXPECT_FALSE(platform->CursorIsHidden());
  const auto& events = platform->CursorEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().kind, IGraphicsHeadless::CursorEvent::kHide);
  EXPECT_EQ(events.back().kind, IGraphicsHeadless::CursorEvent::kShow);
  EXPECT_TRUE(events.back().returnToStart);
  EXPECT_EQ(TakeCalls(), (Calls{"begin 3", "perform 3", "perform 3", "perform 3", "end 3"}));
}

TEST_F(EditorTest, WheelStepsTheKnobWithoutAnEditGesture)
{
  const float x = CentreX(CtrlFilterKnob), y = CentreY(CtrlFilterKnob);
  g->OnMouseWheel(x, y, IMouseMod(), 1.f);
  EXPECT_NEAR(Value(ParamFilter), 808.5, 1e-9);
  g->OnMouseWheel(x, y, kCtrl, 1.f);
  EXPECT_NEAR(Value(ParamFilter), 809.35, 1e-9);
  g->OnMouseWheel(x, y, IMouseMod(), 0.9f);  // less than a notch
  EXPECT_NEAR(Value(ParamFilter), 809.35, 1e-9);
  EXPECT_EQ(TakeCalls(), (Calls{"perform 4", "perform 4"}));
}

TEST_F(EditorTest, PressWhereTwoControlsOverlapGoesToTheOneOnTop)
{
  // The "Auto" switch lies over the lower left corner of the "Output" knob.
  const IBounds autoSwitch = Rect(CtrlAutoSwitch), output = Rect(CtrlOutputKnob);
  const float inBothY = autoSwitch.T + 7.f;
  ASSERT_LT(inBothY, output.B);
  Click(output.L + 4.f, inBothY);
  EXPECT_EQ(Value(ParamAuto), 0.0);
  EXPECT_EQ(Value(ParamOutput), 100.0);
  EXPECT_EQ(TakeCalls(), (Calls{"begin 11", "perform 11", "end 11"}));

  Click(autoSwitch.R + 2.f, inBothY);  // just right of the switch: the knob beneath
  EXPECT_EQ(Value(ParamAuto), 0.0);
  EXPECT_EQ(TakeCalls(), (Calls{"begin 10", "end 10"}));

  // Rectangles hold their left and top edges but not their right and bottom
  // ones: points on an edge and a tenth of a unit before it.
  const IBounds filter = Rect(CtrlFilterKnob), soloL = Rect(CtrlSoloLSwitch);
  const struct
  {
    float x, y;
    int control;
  } edges[] = {
      {autoSwitch.R - 0.1f, inBothY, CtrlAutoSwitch},  {autoSwitch.R, inBothY, CtrlOutputKnob},
      {output.L, autoSwitch.T, CtrlAutoSwitch},        {output.L - 0.1f, autoSwitch.T, CtrlAutoSwitch},
      {output.L, autoSwitch.T - 0.1f, CtrlOutputKnob}, {output.R, 60.f, CtrlBackground},
      {filter.MW(), filter.B, CtrlBackground},  // below the knob, between the solos
      {soloL.MW(), soloL.T, CtrlSoloLSwitch},          {soloL.R - 0.1f, filter.B - 0.1f, CtrlFilterKnob},
  };
  for (const auto& e : edges)
    EXPECT_EQ(g->GetMouseControl(e.x, e.y), Ctrl(e.control)) << e.x << ", " << e.y;
}

TEST_F(EditorTest, PadPressThroughTheOverlaySetsBothAnglesAndTheKnobsFollow)
{
  float x = PadX(64.f), y = PadY(20.f);
  Press(x, y);
  const float expectX = 64.f / 110.f;
  const float expectY = 1.f - 20.f / 110.f;
  EXPECT_EQ(Ctrl(CtrlAnglePad)->GetValue(0), static_cast<double>(expectX));
  EXPECT_EQ(Ctrl(CtrlAnglePad)->GetValue(1), static_cast<double>(expectY));
  EXPECT_EQ(static_cast<float>(Ctrl(CtrlAnglePad)->GetValue(1)), 90.f / 110.f);
  EXPECT_NEAR(Value(ParamAngleX), 0.982, 1e-3);
  EXPECT_NEAR(Value(ParamAngleY), 3.818, 1e-3);
  EXPECT_EQ(Ctrl(CtrlAngleXKnob)->GetValue(), Ctrl(CtrlAnglePad)->GetValue(0));
  EXPECT_EQ(Ctrl(CtrlAngleYKnob)->GetValue(), Ctrl(CtrlAnglePad)->GetValue(1));
  EXPECT_TRUE(As<IVXYPadControl>(CtrlAnglePad)->IsPressed());
  EXPECT_FALSE(platform->CursorIsHidden());
  EXPECT_EQ(TakeCalls(), (Calls{"begin 1", "begin 2", "perform 1", "perform 2"}));

  // Far outside: clamped to the top right corner.
  DragBy(x, y, PadX(214.f) - x, PadY(-40.f) - y);
  EXPECT_EQ(Value(ParamAngleX), 6.0);
  EXPECT_EQ(Value(ParamAngleY), 6.0);
  EXPECT_EQ(As<IVXYPadControl>(CtrlAnglePad)->HandleX(), 196.f);
  EXPECT_EQ(As<IVXYPadControl>(CtrlAnglePad)->HandleY(), 40.f);
  Picture("pad-dragged-to-corner");

  Release(x, y);
  EXPECT_FALSE(As<IVXYPadControl>(CtrlAnglePad)->IsPressed());
  EXPECT_EQ(TakeCalls(), (Calls{"perform 1", "perform 2", "perform 1", "perform 2", "end 1", "end 2"}));
}

TEST_F(EditorTest, PressOnTheMeterReachesTheBackgroundAndEditsNothing)
{
  EXPECT_EQ(g->GetMouseControl(CentreX(CtrlVuMeter), CentreY(CtrlVuMeter)), Ctrl(CtrlBackground));
  EXPECT_EQ(g->GetMouseControl(CentreX(CtrlPadOverlay), CentreY(CtrlPadOverlay)), Ctrl(CtrlAnglePad));
  ClickOn(CtrlVuMeter);
  EXPECT_EQ(Frame(CtrlVuMeter), 1);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(EditorTest, RightPressesAskTheHostForItsMenuExceptOnTheLink)
{
  ClickOn(CtrlSizeCaption, kRight);
  ClickOn(CtrlAnglePad, kRight);  // pad: its x slot
  EXPECT_EQ(TakeCalls(), (Calls{"menu 12", "menu 1"}));
  const auto menus = handler->contextMenus();
  ASSERT_EQ(menus.size(), 2u);
  ASSERT_EQ(menus[0].popups.size(), 1u);
  // At the click point, in the window's pixels (80 % by default).
  EXPECT_EQ(menus[0].popups[0].x, static_cast<int>(CentreX(CtrlSizeCaption) * 0.8f));
  EXPECT_EQ(menus[0].popups[0].y, static_cast<int>(CentreY(CtrlSizeCaption) * 0.8f));
  EXPECT_EQ(platform->NPopupMenus(), 0);  // the caption's own list stayed shut

  ClickOn(CtrlLink, kRight);
  ASSERT_EQ(platform->OpenedURLs().size(), 1u);
  EXPECT_EQ(platform->OpenedURLs()[0], "https://www.zarvodsp.com");
  EXPECT_TRUE(As<IURLControl>(CtrlLink)->WasClicked());
  EXPECT_EQ(g->GetCapturedControl(), nullptr);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(EditorTest, LinkOpensNothingOffline)
{
  platform->SetOnline(false);
  ClickOn(CtrlLink);
  EXPECT_TRUE(platform->OpenedURLs().empty());
  EXPECT_EQ(g->GetCapturedControl(), nullptr);
}

TEST_F(EditorTest, CaptionMenuListsTheEntriesAndEndsTheEditWhenItCloses)
{
  // The checked entry: no value, but the edit still begins and ends.
  AnswerMenusWith(2);
  ClickOn(CtrlSizeCaption);
  ASSERT_EQ(shownMenu.NItems(), 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(shownMenu.mItems[static_cast<size_t>(i)].mChecked, i == 2) << i;
  EXPECT_EQ(shownMenu.mItems[4].mText, "60%");
  EXPECT_FLOAT_EQ(menuX, Rect(CtrlSizeCaption).L * 0.8f);  // the caption's bottom left corner
  EXPECT_FLOAT_EQ(menuY, Rect(CtrlSizeCaption).B * 0.8f);
  EXPECT_EQ(TakeCalls(), (Calls{"begin 12", "end 12"}));

  AnswerMenusWith(-1);
  ClickOn(CtrlVuModeCaption);
  EXPECT_EQ(TakeCalls(), (Calls{"begin 8", "end 8"}));

  AnswerMenusWith(4);
  ClickOn(CtrlVuModeCaption);
  EXPECT_EQ(TakeCalls(), (Calls{"begin 8", "perform 8", "end 8"}));
  EXPECT_DOUBLE_EQ(performed[0], 0.8);
  EXPECT_EQ(Value(ParamVuMode), 4.0);
  EXPECT_EQ(Caption(CtrlVuModeCaption), "Mid");
}

TEST_F(EditorTest, EditorClosedWhileACaptionMenuIsOpenEndsTheEditSafely)
{
  platform->SetPopupMenuHandler([this](const IPopupMenu&, float, float) {
    CloseEditor();
    return 4;
  });
  PressOn(CtrlSizeCaption);
  EXPECT_EQ(plug->EditorGraphics(), nullptr);
  EXPECT_EQ(Value(ParamSize), 2.0);
  EXPECT_EQ(TakeCalls(), (Calls{"begin 12", "end 12"}));
}

TEST_F(EditorTest, DoubleClicks)
{
  // A switch takes the second click as a press: back where it was, two edits.
  DoubleClickOn(CtrlSoloLSwitch);
  EXPECT_EQ(Value(ParamSoloL), 0.0);
  EXPECT_EQ(Frame(CtrlSoloLSwitch), 1);
  EXPECT_EQ(TakeCalls(), (Calls{"begin 5", "perform 5", "end 5", "begin 5", "perform 5", "end 5"}));

  // The pad returns to the centre; the double-click itself is no gesture.
  Click(PadX(14.f), PadY(100.f));
  TakeCalls();
  g->OnMouseDblClick(PadX(14.f), PadY(100.f), kLeft);
  EXPECT_EQ(Value(ParamAngleX), 0.0);
  EXPECT_EQ(Value(ParamAngleY), 0.0);
  EXPECT_EQ(Frame(CtrlAngleXKnob), 51);
  EXPECT_EQ(TakeCalls(), (Calls{"perform 1", "perform 2"}));
  EXPECT_EQ(g->GetCapturedControl(), nullptr);

  // A knob returns to its parameter's default.
  float x = CentreX(CtrlFilterKnob), y = CentreY(CtrlFilterKnob);
  Press(x, y);
  DragBy(x, y, 0.f, -30.f);
  Release(x, y);
  EXPECT_NE(Value(ParamFilter), 800.0);
  g->OnMouseDblClick(CentreX(CtrlFilterKnob), CentreY(CtrlFilterKnob), kLeft);
  EXPECT_EQ(Value(ParamFilter), 800.0);
}

TEST_F(EditorTest, HeldKnobIgnoresTheHostButItsPadPartnerFollows)
{
  PressOn(CtrlAngleXKnob);
  HostSets(ParamAngleX, 0.75);
  EXPECT_EQ(Ctrl(CtrlAnglePad)->GetValue(0), 0.5);  // not before the tick
  IdleTick();
  EXPECT_EQ(Ctrl(CtrlAngleXKnob)->GetValue(), 0.5);
  EXPECT_EQ(Ctrl(CtrlAnglePad)->GetValue(0), 0.75);
  ReleaseOn(CtrlAngleXKnob);
  EXPECT_EQ(Ctrl(CtrlAngleXKnob)->GetValue(), 0.5);  // until the next value arrives
}

TEST_F(EditorTest, MeterFollowsTheAudioAtTheNextIdleTick)
{
  std::vector<double> left(480, 0.9), right(480, -0.9), outL(480), outR(480);
  double* in[] = {left.data(), right.data()};
  double* out[] = {outL.data(), outR.data()};
  for (int block = 0; block < 20; ++block)
    plug->RenderBlock(in, out, 480);
  EXPECT_EQ(Frame(CtrlVuMeter), 1);  // the audio side never touches the editor
  IdleTick();
  EXPECT_GT(Frame(CtrlVuMeter), 1);
  EXPECT_EQ(Value(ParamMeter), 0.0);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(EditorTest, MeterShowsTheLevelClampedToTheStrip)
{
  const struct
  {
    double level;
    int frame;
  } cases[] = {{0.5, 63}, {1.0, 125}, {1.7, 125}, {0.0, 1}};
  for (const auto& c : cases)
  {
    plug->SendValueToEditor(ParamMeter, c.level, true);
    EXPECT_EQ(Frame(CtrlVuMeter), c.frame) << c.level;
  }
  EXPECT_EQ(Value(ParamMeter), 0.0);
  EXPECT_TRUE(TakeCalls().empty());
}
