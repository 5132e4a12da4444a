// Attaching controls, values from the plug-in side and from the user, and
// pointer routing with its begin/end-edit road.

#include <algorithm>
#include <cmath>

#include "TestSupport.h"

using namespace testsupport;

namespace {

// Each test gets a recording delegate and an IGraphics built over it. Attach adds a ProbeControl
// bound to one parameter or to none.
struct RoadFixture : ::testing::Test
{
  RecordingDelegate dlg;
  std::unique_ptr<IGraphics> g = MakeGraphics(dlg);

  ProbeControl* Attach(const IBounds& b, int param = kNoParameter)
  {
    // The cast assumes AttachControl hands back the control it was given; on refusal it returns
    // null, as the first test checks.
    return static_cast<ProbeControl*>(g->AttachControl(new ProbeControl(b, param)));
  }
};

TEST_F(RoadFixture, AttachRunsItsStepsInOrderAndRefusesATakenTag)
{
  // Tag 0 is taken here so that the third attach can collide with it.
  auto* first = g->AttachControl(new ProbeControl(IBounds(0, 0, 10, 10)), 0);
  ASSERT_NE(first, nullptr);
  auto* second = static_cast<ProbeControl*>(g->AttachControl(new ProbeControl(IBounds(0, 0, 10, 10))));
  // The attach steps are logged in order. The last entry carries 1, matching the control's
  // position ControlAt(1).
  EXPECT_EQ(second->log, (std::vector<std::string>{"init", "resize", "rescale", "attached 1"}));
  EXPECT_EQ(second->GetUI(), g.get());
  EXPECT_EQ(second->GetDelegate(), &dlg);

  // A taken tag refuses the attach: null comes back and the control count stays at 2.
  EXPECT_EQ(g->AttachControl(new ProbeControl(IBounds(0, 0, 1, 1)), 0), nullptr);
  EXPECT_EQ(g->NControls(), 2);
  EXPECT_EQ(g->GetControlWithTag(0), first);
  EXPECT_EQ(g->ControlAt(1), second);
  EXPECT_EQ(g->ControlAt(2), nullptr);
  EXPECT_EQ(g->ControlAt(-1), nullptr);
}

TEST_F(RoadFixture, ReceiveValueIgnoresHeldAndEqualValuesAndClampsTheRest)
{
  ProbeControl* c = Attach(IBounds(0, 0, 10, 10), 1);
  // Each case gives a start value, the value received, whether the pointer holds the control, and
  // the expected value and dirtiness. A change marks dirty, an equal value does not, out-of-range
  // values clamp to 0..1, NaN is dropped, and a held control ignores the plug-in side.
  struct Case
  {
    double start, received;
    bool held;
    double expected;
    bool dirty;
  } cases[] = {
      {0.25, 0.5, false, 0.5, true},
      {0.25, 0.25, false, 0.25, false},
      {0.25, 1.5, false, 1.0, true},
      {0.25, -2.0, false, 0.0, true},
      {0.25, std::nan(""), false, 0.25, false},
      {0.25, 0.75, true, 0.25, false},
  };
  for (const Case& k : cases)
  {
    c->SetValue(k.start);
    c->SetClean();
    // A left press at 5,5 lands on the control and holds it, which begins the edit on parameter 1.
    if (k.held)
      g->OnMouseDown(5, 5, IMouseMod(true, false));
    c->ReceiveValue(k.received);
    EXPECT_DOUBLE_EQ(c->GetValue(), k.expected) << k.received;
    EXPECT_EQ(c->IsDirty(), k.dirty) << k.received;
    // Releasing after every case ends only the held case's edit; in the other cases nothing was
    // pressed.
    g->OnMouseUp(5, 5, IMouseMod(true, false));
  }
  // Only begin and end reach the delegate, so ReceiveValue itself reports nothing.
  EXPECT_TRUE(dlg.log.size() == 2u) << "only the held case's begin and end";
}

TEST_F(RoadFixture, UserChangeSendsEachBoundValueThenUpdatesPeers)
{
  // Bound to parameters 1 and 2: value index 0 follows parameter 1 and index 1 follows parameter
  // 2.
  auto* pad = static_cast<ProbeControl*>(g->AttachControl(new ProbeControl(IBounds(0, 0, 10, 10), {1, 2})));
  ProbeControl* knobX = Attach(IBounds(20, 0, 30, 10), 1);
  ProbeControl* knobY = Attach(IBounds(40, 0, 50, 10), 2);
  ProbeControl* unbound = Attach(IBounds(60, 0, 70, 10));

  pad->SetValue(0.25, 0);
  pad->SetValue(0.75, 1);
  // Marking dirty with true is what reports: each bound value goes to the delegate in index order,
  // and then peers bound to the same parameters take the new values.
  pad->SetDirty(true);
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"value 1 0.250000", "value 2 0.750000"}));
  EXPECT_DOUBLE_EQ(knobX->GetValue(), 0.25);
  EXPECT_DOUBLE_EQ(knobY->GetValue(), 0.75);
  // A control with no parameter is not updated by its peers.
  EXPECT_DOUBLE_EQ(unbound->GetValue(), 0.);
  EXPECT_DOUBLE_EQ(dlg.ParamAt(1)->ParamCurrentValue(), 0.25);

  dlg.log.clear();
  // User input is clamped before it is reported: 1.7 becomes 1.0, which the pad's second value
  // then follows.
  knobY->SetValueFromUserInput(1.7);
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"value 2 1.000000"}));
  EXPECT_DOUBLE_EQ(pad->GetValue(1), 1.0);
  EXPECT_DOUBLE_EQ(pad->GetValue(0), 0.25);

  // The plug-in side reaches every value bound to the slot.
  g->SetControlValueFromDelegate(1, 0.5);
  EXPECT_DOUBLE_EQ(pad->GetValue(0), 0.5);
  EXPECT_DOUBLE_EQ(knobX->GetValue(), 0.5);
}

TEST_F(RoadFixture, PointerSearchTakesTheLastEligibleControlWithHalfOpenEdges)
{
  // Controls stack in attach order. The search takes the last one under the point that is enabled,
  // shown and not ignoring the mouse, falling back to the full-size back control.
  ProbeControl* back = Attach(IBounds(0, 0, 100, 100));
  ProbeControl* a = Attach(IBounds(10, 10, 20, 20));
  ProbeControl* over = Attach(IBounds(15, 15, 30, 30));
  ProbeControl* disabled = Attach(IBounds(40, 40, 50, 50));
  disabled->SetDisabled(true);
  ProbeControl* hidden = Attach(IBounds(60, 60, 70, 70));
  hidden->Hide(true);
  ProbeControl* ignoring = Attach(IBounds(80, 80, 90, 90));
  ignoring->SetIgnoreMouse(true);

  // Left and top edges count but right and bottom edges do not: x=20 misses a (10..20) and falls
  // to back. Points at 100 and at -0.01 are outside every control.
  struct Case
  {
    float x, y;
    IControl* expected;
  } cases[] = {
      {10, 10, a},          {19.99f, 12, a},    {20, 12, back},       {16, 16, over},
      {29.9f, 29.9f, over}, {30, 30, back},     {45, 45, back},       {65, 65, back},
      {85, 85, back},       {100, 50, nullptr}, {-0.01f, 5, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(g->GetMouseControl(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(RoadFixture, GestureBeginsEditsCapturesDragsAndEndsAfterTheRelease)
{
  auto* pad = static_cast<ProbeControl*>(g->AttachControl(new ProbeControl(IBounds(0, 0, 10, 10), {1, 2})));
  // Capture is checked on the headless window, so the window is opened first.
  ASSERT_TRUE(g->OpenWindow(&kParent));

  // The press begins an edit for each bound parameter in index order and captures the pointer to
  // the pad.
  g->OnMouseDown(5, 5, IMouseMod(true, false));
  EXPECT_TRUE(Headless(*g).MouseIsCaptured());
  EXPECT_TRUE(pad->IsHeldByMouse());
  g->OnMouseDrag(50, 50, 0, 0, IMouseMod(true, false));  // no movement: dropped
  g->OnMouseDrag(50, 50, 1, 0, IMouseMod(true, false));  // outside, still captured
  // The release reaches the captured pad even though the pointer is outside it, then ends both
  // edits and drops the capture.
  g->OnMouseUp(50, 50, IMouseMod(true, false));
  EXPECT_FALSE(Headless(*g).MouseIsCaptured());
  EXPECT_EQ(pad->log.back(), "up");
  EXPECT_EQ(std::count(pad->log.begin(), pad->log.end(), "drag"), 1);
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"begin 1", "begin 2", "end 1", "end 2"}));
}

TEST_F(RoadFixture, RightPressOnABoundControlAsksForTheHostMenuOnly)
{
  ProbeControl* back = Attach(IBounds(0, 0, 100, 100));
  auto* pad = static_cast<ProbeControl*>(g->AttachControl(new ProbeControl(IBounds(10, 10, 20, 20), {1, 2})));
  // Zoom 0.8 makes the menu position show the conversion to view pixels: 15 times 0.8 is 12.
  g->GraphicsResize(kTestWidth, kTestHeight, 0.8f);
  dlg.log.clear();

  // A right press on a bound control only asks the delegate for the host menu for its first
  // parameter. The control gets no press and nothing is captured.
  g->OnMouseDown(15, 15, IMouseMod(false, true));
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"menu 1 12,12"}));  // device pixels of the view
  EXPECT_EQ(std::count(pad->log.begin(), pad->log.end(), "down"), 0);
  EXPECT_EQ(g->GetCapturedControl(), nullptr);

  // An unbound control takes a right press like any other.
  g->OnMouseDown(50, 50, IMouseMod(false, true));
  EXPECT_EQ(back->log.back(), "down");
  g->OnMouseUp(50, 50, IMouseMod(false, true));
  // The unbound control's right press and release add nothing to the delegate log.
  EXPECT_EQ(dlg.log.size(), 1u);
}

TEST_F(RoadFixture, DoubleClickIsAPressOrAHeldDoubleClickWithoutEdits)
{
  ProbeControl* knob = Attach(IBounds(0, 0, 10, 10), 1);
  ProbeControl* toggle = Attach(IBounds(20, 0, 30, 10), 2);
  // This control takes a double click as an ordinary press.
  toggle->SetMouseDblAsSingleClick(true);

  // Without that flag the knob gets a held double click: no capture and no begin or end edits.
  g->OnMouseDblClick(5, 5, IMouseMod(true, false));
  EXPECT_EQ(knob->log.back(), "dbl held");
  EXPECT_EQ(g->GetCapturedControl(), nullptr);
  EXPECT_TRUE(dlg.log.empty());

  g->OnMouseDblClick(25, 5, IMouseMod(true, false));
  EXPECT_EQ(toggle->log.back(), "down");
  g->OnMouseUp(25, 5, IMouseMod(true, false));
  // As an ordinary press, the toggle's double click runs the usual begin and end edits for
  // parameter 2.
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"begin 2", "end 2"}));
}

TEST_F(RoadFixture, WheelGivesWholeNotchesToTheControlUnderThePointer)
{
  ProbeControl* knob = Attach(IBounds(0, 0, 10, 10), 1);
  // Wheel deltas are cut toward zero to whole notches: 1.9 gives 1, -2.5 gives -2 and 0.5 gives
  // nothing.
  g->OnMouseWheel(5, 5, IMouseMod(), 1.9f);
  g->OnMouseWheel(5, 5, IMouseMod(), -2.5f);
  g->OnMouseWheel(5, 5, IMouseMod(), 0.5f);  // less than a notch: nothing
  // Only the last two entries are compared, because attaching logged its own steps first.
  EXPECT_EQ(std::vector<std::string>(knob->log.end() - 2, knob->log.end()),
            (std::vector<std::string>{"wheel 1", "wheel -2"}));
  EXPECT_EQ(g->GetCapturedControl(), nullptr);
  EXPECT_TRUE(dlg.log.empty());
}

TEST_F(RoadFixture, ResizeDuringAGestureEndsTheEditAndShowsTheCursor)
{
  Attach(IBounds(0, 0, 10, 10), 3);
  ASSERT_TRUE(g->OpenWindow(&kParent));
  g->OnMouseDown(5, 5, IMouseMod(true, false));
  g->HideMouseCursor(true, true);
  // Resizing while the press holds the control ends its edit, drops the capture and shows the
  // hidden cursor again.
  g->GraphicsResize(kTestWidth, kTestHeight, 0.6f);
  EXPECT_EQ(g->GetCapturedControl(), nullptr);
  EXPECT_FALSE(Headless(*g).CursorIsHidden());
  g->OnMouseUp(5, 5, IMouseMod(true, false));  // the gesture is already over
  // Exactly one begin and one end: the later release does not end the edit a second time.
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"begin 3", "end 3"}));
}

// A host that answers the first beginEdit by changing the editor's size, which
// ends the gesture before the press has reached the control.
struct ResizingHost : RecordingDelegate
{
  // Set only after the window opens and cleared right after the press, so that only that press's
  // first begin triggers the resize.
  IGraphics* g = nullptr;
  void BeginInformHostOfParamChangeFromUI(int idx) override
  {
    RecordingDelegate::BeginInformHostOfParamChangeFromUI(idx);
    if (g)
      g->GraphicsResize(kTestWidth, kTestHeight, 0.6f);
  }
};

TEST(RoadReentry, ResizeInsideTheFirstBeginEditEndsThePressBeforeItStarts)
{
  ResizingHost host;
  // Built directly rather than through MakeGraphics because the delegate must be this
  // ResizingHost.
  std::unique_ptr<IGraphics> g = std::make_unique<IGraphics>(host, kTestWidth, kTestHeight, 60, 1.f, nullptr,
                                                             std::make_unique<IGraphicsHeadless>());
  auto* pad = static_cast<ProbeControl*>(g->AttachControl(new ProbeControl(IBounds(0, 0, 10, 10), {1, 2})));
  ASSERT_TRUE(g->OpenWindow(&kParent));
  host.g = g.get();

  // The begin for parameter 1 resizes, which ends the gesture, so parameter 2 never begins and the
  // pad never sees the press.
  g->OnMouseDown(5, 5, IMouseMod(true, false));
  host.g = nullptr;
  // Every edit that began has ended and none begins afterwards; the control
  // never took the press, so nothing of it (a hidden pointer) outlives the gesture.
  EXPECT_EQ(host.log, (std::vector<std::string>{"begin 1", "end 1"}));
  EXPECT_EQ(std::count(pad->log.begin(), pad->log.end(), "down"), 0);
  EXPECT_EQ(g->GetCapturedControl(), nullptr);
  EXPECT_FALSE(Headless(*g).MouseIsCaptured());
  g->OnMouseUp(5, 5, IMouseMod(true, false));
  // The release after the aborted gesture adds nothing to the log.
  EXPECT_EQ(host.log.size(), 2u);
}

TEST_F(RoadFixture, ResizeClampsAndSkipsUnchangedSizes)
{
  // Expected window size is kTestWidth by kTestHeight, here 400 by 300, times the zoom times the
  // screen scale, with the zoom held to 0.5..2. Example: zoom 0.1 clamps to 0.5 and gives 200 by
  // 150; zoom 0.6 at screen scale 2 gives 480 by 360.
  struct Case
  {
    float scale;
    int screen;
    int w, h;
  } cases[] = {
      {0.9f, 1, 360, 270}, {1.0f, 1, 400, 300}, {0.8f, 1, 320, 240}, {0.7f, 1, 280, 210}, {0.6f, 1, 240, 180},
      {0.8f, 2, 640, 480}, {0.6f, 2, 480, 360}, {0.1f, 1, 200, 150}, {9.f, 1, 800, 600},
  };
  ASSERT_TRUE(g->OpenWindow(&kParent));
  for (const Case& c : cases)
  {
    g->SetScreenScale(c.screen);
    g->GraphicsResize(kTestWidth, kTestHeight, c.scale);
    EXPECT_EQ(g->WindowWidth(), c.w) << c.scale;
    EXPECT_EQ(g->WindowHeight(), c.h) << c.scale;
    // Each accepted resize is reported to the delegate with the new window size.
    EXPECT_EQ(dlg.resizes.back(), std::make_pair(c.w, c.h)) << c.scale;
    EXPECT_EQ(g->GetSurface().Width(), c.w);
    EXPECT_EQ(Headless(*g).WindowPixels().Height(), c.h);
  }
  const size_t before = dlg.resizes.size();
  // Zoom 2 clamps to the size already in place and NaN changes nothing, so neither call reports a
  // resize.
  g->GraphicsResize(kTestWidth, kTestHeight, 2.f);  // the same after clamping
  g->GraphicsResize(kTestWidth, kTestHeight, std::nanf(""));
  EXPECT_EQ(dlg.resizes.size(), before);
  // 5000 by 10 at zoom 1 is clamped to the delegate's limits, giving 800 by 150.
  g->GraphicsResize(5000, 10, 1.f);  // size clamped to the delegate's limits
  EXPECT_EQ(g->Width(), 800);
  EXPECT_EQ(g->Height(), 150);
}

}  // namespace
