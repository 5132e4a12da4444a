// The editor-side hook: the editor's scale follows "Size" (from the caption,
// the host and the opening), and the two solos exclude each other on every
// road that runs the hook while an editor is open.

#include <cstring>

#include "EditorFixture.h"
#include "vst3_test_host/memory_stream.h"

using namespace editor_test;

using Sizes = std::vector<std::pair<int, int>>;
using Calls = std::vector<std::string>;

TEST_F(EditorTest, OpeningAppliesTheDefaultSizeOnce)
{
  EXPECT_EQ(TakeResizes(), (Sizes{{520, 136}}));
  EXPECT_EQ(g->GetDrawScale(), 0.8f);
  EXPECT_EQ(platform->WindowResizes().back(), (std::pair<int, int>(520, 136)));
  Steinberg::ViewRect r{};
  ASSERT_EQ(view->getSize(&r), Steinberg::kResultTrue);
  EXPECT_EQ(r.right, 520);
  EXPECT_EQ(r.bottom, 136);
  IdleTick();
  plug->SendAllValuesToEditor();
  EXPECT_TRUE(TakeResizes().empty());
}

TEST_F(EditorTest, SizeChosenInTheCaptionResizesWithinTheEdit)
{
  TakeResizes();
  const struct
  {
    int entry;
    const char* name;
    Sizes resizes;
    float scale;
  } steps[] = {
      {4, "size-60", {{390, 102}}, 0.6f}, {0, "size-100", {{650, 170}}, 1.0f},
      {0, "size-100-again", {}, 1.0f},    {1, "size-90", {{585, 153}}, 0.9f},
      {3, "size-70", {{455, 119}}, 0.7f}, {2, "size-80", {{520, 136}}, 0.8f},
  };
  for (const auto& s : steps)
  {
    SCOPED_TRACE(s.name);
    AnswerMenusWith(s.entry);
    ClickOn(CtrlSizeCaption);
    EXPECT_EQ(TakeResizes(), s.resizes);
    EXPECT_EQ(g->GetDrawScale(), s.scale);
    EXPECT_EQ(g->Width(), 650);
    EXPECT_EQ(g->Height(), 170);
    EXPECT_EQ(Value(ParamSize), s.entry);
    // The host hears of "Size" through the edit only, and the edit ends.
    const Calls calls = TakeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "begin 12");
    EXPECT_EQ(calls.back(), "end 12");
    if (!s.resizes.empty())
      Picture(std::string("editor-") + s.name);
  }
}

TEST_F(EditorTest, SizeFromTheHostResizesInsideItsCallBeforeTheCaptionShowsIt)
{
  TakeResizes();
  HostSets(ParamSize, 0.25);
  EXPECT_EQ(Value(ParamSize), 1.0);
  EXPECT_EQ(TakeResizes(), (Sizes{{585, 153}}));
  EXPECT_EQ(Caption(CtrlSizeCaption), "80%");
  IdleTick();
  EXPECT_EQ(Caption(CtrlSizeCaption), "90%");
  EXPECT_TRUE(TakeResizes().empty());
}

TEST_F(EditorTest, HostResizeEndsAGestureInProgress)
{
  float x = CentreX(CtrlAngleXKnob), y = CentreY(CtrlAngleXKnob);
  Press(x, y);
  HostSets(ParamSize, 0.0);
  EXPECT_EQ(g->GetCapturedControl(), nullptr);
  EXPECT_EQ(TakeCalls(), (Calls{"begin 1", "end 1"}));
  DragBy(x, y, 0.f, -20.f);  // the knob no longer listens
  Release(x, y);
  EXPECT_EQ(Value(ParamAngleX), 0.0);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(EditorTest, HostResizeDuringAPadDragLetsTheHandleGo)
{
  const float x = PadX(64.f), y = PadY(20.f);
  Press(x, y);
  HostSets(ParamSize, 0.0);  // 100 %: one editor unit is one pixel
  EXPECT_EQ(TakeCalls(), (Calls{"begin 1", "begin 2", "perform 1", "perform 2", "end 1", "end 2"}));
  Release(x, y);  // never reaches the pad

  // The handle is drawn in its ordinary colour again, not the pressed one.
  EXPECT_FALSE(As<IVXYPadControl>(CtrlAnglePad)->IsPressed());
  g->PaintDirty();
  const auto handle = platform->WindowPixels().Pixel(static_cast<int>(x), static_cast<int>(y));
  EXPECT_GT(handle.g, handle.r) << "pressed orange instead of the light green handle";
}

TEST_F(EditorTest, SoloSwitchedOnByTheUserLeavesTheOtherOffAndUntold)
{
  ClickOn(CtrlSoloLSwitch);
  EXPECT_EQ(Value(ParamSoloL), 1.0);
  EXPECT_EQ(Value(ParamSoloR), 0.0);
  EXPECT_EQ(Frame(CtrlSoloLSwitch), 2);
  EXPECT_EQ(Frame(CtrlSoloRSwitch), 1);
  EXPECT_EQ(TakeCalls(), (Calls{"begin 5", "perform 5", "end 5"}));

  // The second solo wins over the first; the host hears only of the one it switched.
  ClickOn(CtrlSoloRSwitch);
  EXPECT_EQ(Value(ParamSoloR), 1.0);
  EXPECT_EQ(Value(ParamSoloL), 0.0);
  EXPECT_EQ(Frame(CtrlSoloRSwitch), 2);
  EXPECT_EQ(Frame(CtrlSoloLSwitch), 1);
  EXPECT_EQ(TakeCalls(), (Calls{"begin 13", "perform 13", "end 13"}));
  Steinberg::Vst::ParamValue n = controller()->getParamNormalized(ParamSoloL);
  EXPECT_EQ(n, 0.0);
}

TEST_F(EditorTest, SoloSetByTheHost)
{
  ClickOn(CtrlSoloLSwitch);  // Solo L on

  // A half value counts as off: it is cleared in the host's call, and the
  // switch, which takes the queued 0.5 at the tick, ends the tick at off.
  HostSets(ParamSoloR, 0.5);
  EXPECT_EQ(Value(ParamSoloR), 0.0);
  IdleTick();
  EXPECT_EQ(Frame(CtrlSoloRSwitch), 1);
  EXPECT_EQ(Value(ParamSoloL), 1.0);

  // Switched on by the host: the one just switched on stays on.
  HostSets(ParamSoloR, 1.0);
  EXPECT_EQ(Value(ParamSoloR), 1.0);
  EXPECT_EQ(Value(ParamSoloL), 0.0);
  EXPECT_EQ(Frame(CtrlSoloLSwitch), 1);
  EXPECT_EQ(Frame(CtrlSoloRSwitch), 2);
  IdleTick();
  EXPECT_EQ(Frame(CtrlSoloRSwitch), 2);
  EXPECT_EQ(TakeCalls(), (Calls{"begin 5", "perform 5", "end 5"}));
}

TEST_F(EditorTest, BothSolosOnAtAPassNamingNeitherKeepSoloL)
{
  // The audio blocks can switch both on without running the hook; the next
  // meter level runs it.
  plug->ParamAt(ParamSoloL)->ParamSetValue(1.0);
  plug->ParamAt(ParamSoloR)->ParamSetValue(1.0);
  plug->SendValueToEditor(ParamMeter, 0.3, true);
  EXPECT_EQ(Value(ParamSoloL), 1.0);
  EXPECT_EQ(Value(ParamSoloR), 0.0);
  EXPECT_EQ(Frame(CtrlSoloLSwitch), 2);
  EXPECT_EQ(Frame(CtrlSoloRSwitch), 1);
  EXPECT_TRUE(TakeCalls().empty());

  // From then on every meter level repeats the interlock without redrawing anything.
  Ctrl(CtrlSoloLSwitch)->SetClean();
  Ctrl(CtrlSoloRSwitch)->SetClean();
  plug->SendValueToEditor(ParamMeter, 0.31, true);
  EXPECT_FALSE(Ctrl(CtrlSoloLSwitch)->IsDirty());
  EXPECT_FALSE(Ctrl(CtrlSoloRSwitch)->IsDirty());
  EXPECT_EQ(Value(ParamSoloR), 0.0);
}

TEST_F(EditorTest, RestoredStateWithAnotherSizeResizesTheOpenEditor)
{
  TakeResizes();
  auto saved = vst3_test_host::makeHostObject<vst3_test_host::MemoryStream>();
  ASSERT_EQ(component()->getState(saved.get()), Steinberg::kResultOk);
  std::vector<uint8_t> bytes = saved->bytes();
  ASSERT_EQ(bytes.size(), 14u * 8u + 4u);
  const double size60 = 4.0;  // "Size" is the thirteenth value
  std::memcpy(&bytes[12 * 8], &size60, sizeof size60);
  auto restored = vst3_test_host::makeHostObject<vst3_test_host::MemoryStream>(bytes);
  ASSERT_EQ(component()->setState(restored.get()), Steinberg::kResultOk);
  EXPECT_EQ(TakeResizes(), (Sizes{{390, 102}}));
  EXPECT_EQ(Caption(CtrlSizeCaption), "60%");
}

TEST_F(EditorTest, HeldSoloSwitchShowsItsParameterAgainAfterTheRelease)
{
  ClickOn(CtrlSoloLSwitch);  // Solo L on
  PressOn(CtrlSoloLSwitch);  // ... and off again, still held
  EXPECT_EQ(Frame(CtrlSoloLSwitch), 1);
  // Meanwhile the audio blocks switch Solo L back on; the held switch ignores it.
  plug->ParamAt(ParamSoloL)->ParamSetValue(1.0);
  plug->SendValueToEditor(ParamMeter, 0.3, true);
  EXPECT_EQ(Frame(CtrlSoloLSwitch), 1);
  ReleaseOn(CtrlSoloLSwitch);
  plug->SendValueToEditor(ParamMeter, 0.4, true);
  EXPECT_EQ(Frame(CtrlSoloLSwitch), 2);
}

TEST_F(EditorTest, NoInterlockWhileTheEditorIsClosed)
{
  CloseEditor();
  HostSets(ParamSoloL, 1.0);
  HostSets(ParamSoloR, 1.0);
  HostSets(ParamSize, 1.0);
  IdleTick();
  EXPECT_EQ(Value(ParamSoloL), 1.0);
  EXPECT_EQ(Value(ParamSoloR), 1.0);

  // Reopening: the pass names each slot in turn, so "Solo L" stays.
  TakeResizes();
  OpenEditor();
  EXPECT_EQ(Value(ParamSoloL), 1.0);
  EXPECT_EQ(Value(ParamSoloR), 0.0);
  EXPECT_EQ(Frame(CtrlSoloLSwitch), 2);
  EXPECT_EQ(Frame(CtrlSoloRSwitch), 1);
  // Reopened at the remembered 80 %, then "Size" moved it to 60 %.
  EXPECT_EQ(TakeResizes(), (Sizes{{390, 102}}));
}
