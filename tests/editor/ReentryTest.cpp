// A host that calls back into the plug-in from inside the calls the editor
// makes to it: it closes the view, sets "Size" or restores a state inside
// beginEdit, performEdit, endEdit, its context menu's popup or resizeView.
// Each case must leave nothing used after it was freed (run under
// AddressSanitizer), the host's edits balanced and the editor usable again.

#include <cstring>
#include <functional>
#include <utility>

#include "EditorFixture.h"
#include "vst3_test_host/memory_stream.h"

using namespace editor_test;
using namespace Steinberg;

using Calls = std::vector<std::string>;

namespace {

// Where the host acts: on the first call of that kind for that parameter.
struct Trigger
{
  Call call = Call::BeginEdit;
  Vst::ParamID id = 0;
  std::function<void()> action;

  void FireIfAt(Call c, Vst::ParamID i)
  {
    if (!action || c != call || i != id)
      return;
    auto run = std::move(action);
    action = nullptr;  // once: the action may re-enter this very call
    run();
  }
};

// A context menu whose popup lets the host act first, then shows the real one.
class PopupHook : public vst3_test_host::HostObject<Vst::IContextMenu>
{
public:
  PopupHook(Vst::IContextMenu* inner, std::function<void()> onPopup)
    : mInner(inner),
      mOnPopup(std::move(onPopup))
  {}
  int32 PLUGIN_API getItemCount() override { return mInner->getItemCount(); }
  tresult PLUGIN_API getItem(int32 index, Item& item, Vst::IContextMenuTarget** target) override
  {
    return mInner->getItem(index, item, target);
  }
  tresult PLUGIN_API addItem(const Item& item, Vst::IContextMenuTarget* target) override
  {
    return mInner->addItem(item, target);
  }
  tresult PLUGIN_API removeItem(const Item& item, Vst::IContextMenuTarget* target) override
  {
    return mInner->removeItem(item, target);
  }
  tresult PLUGIN_API popup(UCoord x, UCoord y) override
  {
    if (auto run = std::exchange(mOnPopup, nullptr))
      run();
    return mInner->popup(x, y);
  }

protected:
  ~PopupHook() override { mInner->release(); }

private:
  Vst::IContextMenu* mInner;
  std::function<void()> mOnPopup;
};

class ReentrantHandler : public vst3_test_host::ComponentHandler
{
public:
  Trigger trigger;  // Call::CreateContextMenu means: inside that menu's popup

  tresult PLUGIN_API beginEdit(Vst::ParamID id) override
  {
    const tresult r = ComponentHandler::beginEdit(id);
    trigger.FireIfAt(Call::BeginEdit, id);
    return r;
  }
  tresult PLUGIN_API performEdit(Vst::ParamID id, Vst::ParamValue value) override
  {
    const tresult r = ComponentHandler::performEdit(id, value);
    trigger.FireIfAt(Call::PerformEdit, id);
    return r;
  }
  tresult PLUGIN_API endEdit(Vst::ParamID id) override
  {
    const tresult r = ComponentHandler::endEdit(id);
    trigger.FireIfAt(Call::EndEdit, id);
    return r;
  }
  Vst::IContextMenu* PLUGIN_API createContextMenu(IPlugView* view, const Vst::ParamID* paramId) override
  {
    Vst::IContextMenu* menu = ComponentHandler::createContextMenu(view, paramId);
    if (!menu || !paramId || !trigger.action || trigger.call != Call::CreateContextMenu ||
        trigger.id != *paramId)
      return menu;
    return new PopupHook(menu, std::exchange(trigger.action, nullptr));
  }
};

class ReentrantFrame : public vst3_test_host::PlugFrame
{
public:
  std::function<void()> onResize;  // once, after the request was recorded and answered

  tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override
  {
    const tresult r = PlugFrame::resizeView(view, newSize);
    if (auto run = std::exchange(onResize, nullptr))
      run();
    return r;
  }
};

class ReentryTest : public EditorTest
{
protected:
  void BeforeOpen() override
  {
    reentrant = new ReentrantHandler;
    handler = vst3_test_host::ComPtr<vst3_test_host::ComponentHandler>::adopt(reentrant);
    ASSERT_EQ(controller()->setComponentHandler(handler.get()), kResultTrue);
    reentrantFrame = new ReentrantFrame;
    frame = vst3_test_host::ComPtr<vst3_test_host::PlugFrame>::adopt(reentrantFrame);
  }

  void HostActsAt(Call call, int slot, std::function<void()> action)
  {
    reentrant->trigger = Trigger{call, static_cast<Vst::ParamID>(slot), std::move(action)};
  }

  // The component's state with "Size" at 60 % and "Angle Y" at +3.
  std::vector<uint8_t> StateWithOtherSizeAndAngleY()
  {
    auto saved = vst3_test_host::makeHostObject<vst3_test_host::MemoryStream>();
    EXPECT_EQ(component()->getState(saved.get()), kResultOk);
    std::vector<uint8_t> bytes = saved->bytes();
    const double size60 = 4.0, angleY = 3.0;
    std::memcpy(&bytes[ParamSize * 8], &size60, sizeof size60);
    std::memcpy(&bytes[ParamAngleY * 8], &angleY, sizeof angleY);
    return bytes;
  }

  void RestoreState(const std::vector<uint8_t>& bytes)
  {
    auto stream = vst3_test_host::makeHostObject<vst3_test_host::MemoryStream>(bytes);
    EXPECT_EQ(component()->setState(stream.get()), kResultOk);
  }

  // A new view whose host closes it from inside the opening's one resize
  // request: the attach fails and no editor is left.
  void ExpectAttachRefusedByACloseInsideItsResize(const std::vector<std::pair<int, int>>& requested)
  {
    TakeResizes();
    reentrantFrame->onResize = [this] { CloseEditor(); };
    view = plug->createView("editor");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->setFrame(frame.get()), kResultTrue);
    IPlugView* opening = view;
    EXPECT_EQ(opening->attached(&parentWindow, kPlatformTypeHWND), kResultFalse);
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(plug->EditorGraphics(), nullptr);
    EXPECT_EQ(TakeResizes(), requested);
  }

  ReentrantHandler* reentrant = nullptr;
  ReentrantFrame* reentrantFrame = nullptr;
};

}  // namespace

TEST_F(ReentryTest, HostClosingTheViewFromInsideItsCallbacksIsSurvived)
{
  const struct
  {
    const char* what;
    Call at;  // Call::CreateContextMenu: inside that menu's popup
    int slot;
    bool inResize;  // the host acts inside resizeView instead
    std::function<void()> user;
    Calls expected;
  } cases[] = {
      {"beginEdit of a knob press",
       Call::BeginEdit,
       ParamAngleX,
       false,
       [this] { PressOn(CtrlAngleXKnob); },
       {"begin 1", "end 1"}},
      {"beginEdit of the pad's second slot",
       Call::BeginEdit,
       ParamAngleY,
       false,
       [this] { Press(PadX(64.f), PadY(20.f)); },
       {"begin 1", "begin 2", "end 1", "end 2"}},
      {"performEdit of the pad's x",
       Call::PerformEdit,
       ParamAngleX,
       false,
       [this] { Press(PadX(64.f), PadY(20.f)); },
       {"begin 1", "begin 2", "perform 1", "end 1", "end 2"}},
      {"endEdit of the pad's first slot at the release",
       Call::EndEdit,
       ParamAngleX,
       false,
       [this] {
         Press(PadX(64.f), PadY(20.f));
         TakeCalls();
         Release(PadX(64.f), PadY(20.f));
       },
       {"perform 1", "perform 2", "end 1", "end 2"}},
      {"performEdit of a wheel turn",
       Call::PerformEdit,
       ParamFilter,
       false,
       [this] { g->OnMouseWheel(CentreX(CtrlFilterKnob), CentreY(CtrlFilterKnob), IMouseMod(), 1.f); },
       {"perform 4"}},
      {"performEdit of the pad's x at a double-click",
       Call::PerformEdit,
       ParamAngleX,
       false,
       [this] { g->OnMouseDblClick(PadX(64.f), PadY(20.f), kLeft); },
       {"perform 1"}},
      {"popup of the host's context menu",
       Call::CreateContextMenu,
       ParamFlarn,
       false,
       [this] { PressOn(CtrlFlarnKnob, kRight); },
       {"menu 3"}},
      {"resizeView for a Size chosen in the caption",
       Call::BeginEdit,
       0,
       true,
       [this] {
         AnswerMenusWith(4);  // "60%"
         PressOn(CtrlSizeCaption);
       },
       {"begin 12", "perform 12", "end 12"}},
      {"resizeView for a Size the host sets while a solo is on",
       Call::BeginEdit,
       0,
       true,
       [this] {
         HostSets(ParamSoloL, 1.0);  // the hook goes on to the solo switches after the resize
         HostSets(ParamSize, 0.0);
       },
       {}},
  };

  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    TakeCalls();
    auto close = [this] { CloseEditor(); };
    if (c.inResize)
      reentrantFrame->onResize = close;
    else
      HostActsAt(c.at, c.slot, close);

    c.user();

    EXPECT_EQ(view, nullptr) << "the host's action never ran";
    EXPECT_EQ(plug->EditorGraphics(), nullptr);
    EXPECT_EQ(TakeCalls(), c.expected);

    // The editor opens again and takes a click as usual.
    ASSERT_NO_FATAL_FAILURE(OpenEditor());
    ClickOn(CtrlAutoSwitch);
    EXPECT_EQ(TakeCalls(), (Calls{"begin 11", "perform 11", "end 11"}));
  }
}

TEST_F(ReentryTest, HostReopeningTheViewInsideBeginEditGetsAWorkingEditor)
{
  TakeCalls();
  HostActsAt(Call::BeginEdit, ParamSoloL, [this] {
    CloseEditor();
    OpenEditor();
  });
  IGraphics* first = g;
  PressOn(CtrlSoloLSwitch);  // the press dies with the editor that took it
  ASSERT_NE(g, first);
  ReleaseOn(CtrlSoloLSwitch);  // the new editor holds no gesture
  EXPECT_EQ(Value(ParamSoloL), 0.0);

  ClickOn(CtrlAutoSwitch);
  EXPECT_EQ(TakeCalls(), (Calls{"begin 5", "end 5", "begin 11", "perform 11", "end 11"}));
}

TEST_F(ReentryTest, HostReleasingTheViewInsideTheEndEditOfItsOwnRemoval)
{
  PressOn(CtrlAngleXKnob);  // a gesture the removal has to end
  TakeCalls();
  HostActsAt(Call::EndEdit, ParamAngleX, [this] {
    view->release();  // the host's own reference: the view goes while removed() runs
    view = nullptr;
    g = nullptr;
    platform = nullptr;
  });
  IPlugView* removing = view;
  EXPECT_EQ(removing->removed(), kResultOk);
  EXPECT_EQ(view, nullptr);
  EXPECT_EQ(plug->EditorGraphics(), nullptr);
  EXPECT_EQ(TakeCalls(), (Calls{"end 1"}));
}

TEST_F(ReentryTest, HostClosingTheViewInsideTheResizeOfItsOpeningRefusesTheAttach)
{
  CloseEditor();
  HostSets(ParamSize, 0.0);  // the opening will ask the host for 650 x 170
  ExpectAttachRefusedByACloseInsideItsResize({{650, 170}});

  ASSERT_NO_FATAL_FAILURE(OpenEditor());
  EXPECT_EQ(g->WindowWidth(), 650);

  // Closed at 100 % on a 100 % screen and reopened on a 200 % one: no resize
  // changes the size, and the end of the opening asks for the larger window.
  CloseEditor();
  IGraphicsHeadless::SetDefaultDpiScale(2);
  ExpectAttachRefusedByACloseInsideItsResize({{1300, 340}});
  ASSERT_NO_FATAL_FAILURE(OpenEditor());
  EXPECT_EQ(g->WindowWidth(), 1300);
  EXPECT_TRUE(TakeResizes().empty());  // the host has that size already
}

// The host changes the editor's size inside the pad's first edit, by "Size"
// or by a state: the gesture ends there, the pad's second value is not sent
// after its endEdit, and every control shows its parameter afterwards.
TEST_F(ReentryTest, ResizeInsideThePadsFirstEditEndsTheGestureBeforeItsSecondValue)
{
  const std::vector<uint8_t> state = StateWithOtherSizeAndAngleY();
  const struct
  {
    const char* what;
    std::function<void()> hostAction;
    std::pair<int, int> resizedTo;
  } cases[] = {
      {"host sets Size", [this] { HostSets(ParamSize, 0.0); }, {650, 170}},
      {"host restores a state", [this, &state] { RestoreState(state); }, {390, 102}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    TakeCalls();
    TakeResizes();
    HostActsAt(Call::PerformEdit, ParamAngleX, c.hostAction);
    float x = PadX(64.f), y = PadY(20.f);
    Press(x, y);

    EXPECT_EQ(TakeCalls(), (Calls{"begin 1", "begin 2", "perform 1", "end 1", "end 2"}));
    EXPECT_EQ(TakeResizes(), (std::vector<std::pair<int, int>>{c.resizedTo}));
    EXPECT_EQ(g->GetCapturedControl(), nullptr);
    for (int slot : {ParamAngleX, ParamAngleY})
    {
      const double shown = plug->ParamAt(slot)->ParamToNormalised(Value(slot));
      SCOPED_TRACE(flarn_test::ParamLabel(plug->ParamAt(slot)->Name(), slot));
      EXPECT_NEAR(Ctrl(CtrlAnglePad)->GetValue(slot == ParamAngleX ? 0 : 1), shown, 1e-12);
      EXPECT_NEAR(Ctrl(slot == ParamAngleX ? CtrlAngleXKnob : CtrlAngleYKnob)->GetValue(), shown, 1e-12);
    }

    DragBy(x, y, 10.f, 10.f);  // the pad no longer listens
    Release(x, y);
    EXPECT_TRUE(TakeCalls().empty());
  }
}
