#pragma once

// One effect instance with its editor open, as a host holds it: initialised,
// with a component handler and a plug frame that record what the plug-in
// tells them, and the real VST3 view attached on the headless platform.
// Mouse events go straight to the graphics context, in editor units.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FlarnInstance.h"
#include "ReferencePicture.h"
#include "Zarvo_Flarn_Editor.h"
#include "igraphics/IBitmapControl.h"
#include "igraphics/IGraphics.h"
#include "igraphics/controls/IBKnobControl.h"
#include "igraphics/controls/IBSwitchControl.h"
#include "igraphics/controls/ICaptionControl.h"
#include "igraphics/controls/IURLControl.h"
#include "igraphics/controls/IVXYPadControl.h"
#include "igraphics/platform/IGraphicsHeadless.h"
#include "iplug/Timer.h"
#include "vst3/iplugview.h"
#include "vst3/ivsteditcontroller.h"
#include "vst3_test_host/com_ptr.h"
#include "vst3_test_host/component_handler.h"
#include "vst3_test_host/host_application.h"
#include "vst3_test_host/plug_frame.h"

namespace editor_test {

using namespace iplug::igraphics;
using Call = vst3_test_host::ComponentHandler::Call;

const IMouseMod kLeft(true, false);
const IMouseMod kRight(false, true);
const IMouseMod kLeftShift(true, false, true);
const IMouseMod kCtrl(false, false, false, true);

class EditorTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    instance = std::make_unique<flarn_test::Flarn>(u"Editor Test Host");
    plug = instance->plug;
    handler = vst3_test_host::makeHostObject<vst3_test_host::ComponentHandler>();
    frame = vst3_test_host::makeHostObject<vst3_test_host::PlugFrame>();
    ASSERT_FALSE(HasFailure()) << "the instance is initialised";
    ASSERT_EQ(controller()->setComponentHandler(handler.get()), Steinberg::kResultTrue);
    BeforeOpen();
    OpenEditor();
  }

  void TearDown() override
  {
    CloseEditor();
    instance.reset();
    IGraphicsHeadless::SetDefaultOnline(true);
    IGraphicsHeadless::SetDefaultDpiScale(1);
  }

  // Runs before the editor opens (parameters the opening should find).
  virtual void BeforeOpen() {}

  void OpenEditor()
  {
    view = plug->createView("editor");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->setFrame(frame.get()), Steinberg::kResultTrue);
    ASSERT_EQ(view->attached(&parentWindow, Steinberg::kPlatformTypeHWND), Steinberg::kResultTrue);
    g = plug->EditorGraphics();
    ASSERT_NE(g, nullptr);
    platform = dynamic_cast<IGraphicsHeadless*>(&g->GetPlatform());
    ASSERT_NE(platform, nullptr);
    ASSERT_EQ(g->NControls(), CtrlCount);
  }

  void CloseEditor()
  {
    if (!view)
      return;
    view->removed();
    view->setFrame(nullptr);
    view->release();
    view = nullptr;
    g = nullptr;
    platform = nullptr;
  }

  Steinberg::Vst::IComponent* component() { return instance->component(); }
  Steinberg::Vst::IEditController* controller() { return instance->controller(); }

  // --- the user ------------------------------------------------------------
  void Press(float x, float y, const IMouseMod& mod = kLeft) { g->OnMouseDown(x, y, mod); }
  void Release(float x, float y, const IMouseMod& mod = kLeft) { g->OnMouseUp(x, y, mod); }
  void Click(float x, float y, const IMouseMod& mod = kLeft)
  {
    Press(x, y, mod);
    Release(x, y, mod);
  }
  // A control's rectangle in the layout and its centre, in editor units.
  IBounds Rect(int idx) const { return Ctrl(idx)->GetRECT(); }
  float CentreX(int idx) const { return Rect(idx).MW(); }
  float CentreY(int idx) const { return Rect(idx).MH(); }
  void PressOn(int idx, const IMouseMod& mod = kLeft) { Press(CentreX(idx), CentreY(idx), mod); }
  void ReleaseOn(int idx, const IMouseMod& mod = kLeft) { Release(CentreX(idx), CentreY(idx), mod); }
  void ClickOn(int idx, const IMouseMod& mod = kLeft) { Click(CentreX(idx), CentreY(idx), mod); }
  void DoubleClickOn(int idx) { DoubleClick(CentreX(idx), CentreY(idx)); }
  // The point (dx, dy) from the pad's top left corner: the pad's value
  // follows from it.
  float PadX(float dx) const { return Rect(CtrlAnglePad).L + dx; }
  float PadY(float dy) const { return Rect(CtrlAnglePad).T + dy; }
  // Moves from (x, y) by (dx, dy) in one step, button held.
  void DragBy(float& x, float& y, float dx, float dy, const IMouseMod& mod = kLeft)
  {
    x += dx;
    y += dy;
    g->OnMouseDrag(x, y, dx, dy, mod);
  }
  // What a window system delivers for a double-click: press, release, the
  // double-click message, release.
  void DoubleClick(float x, float y)
  {
    Click(x, y);
    g->OnMouseDblClick(x, y, kLeft);
    Release(x, y);
  }
  // Answers the next caption menu with `choice` (-1: dismissed) and keeps
  // what it was shown.
  void AnswerMenusWith(int choice)
  {
    platform->SetPopupMenuHandler([this, choice](const IPopupMenu& menu, float xPx, float yPx) {
      shownMenu = menu;
      menuX = xPx;
      menuY = yPx;
      return choice;
    });
  }

  // --- the host ------------------------------------------------------------
  void IdleTick() { iplug::TickAllTimers(); }
  void HostSets(int slot, double normalized)
  {
    ASSERT_EQ(controller()->setParamNormalized(static_cast<Steinberg::Vst::ParamID>(slot), normalized),
              Steinberg::kResultTrue);
  }

  // The handler's records since the last call, as "begin 3", "perform 3",
  // "end 3", "menu 12"; perform values go to `performed`.
  std::vector<std::string> TakeCalls()
  {
    std::vector<std::string> out;
    performed.clear();
    for (const auto& r : handler->takeRecords())
    {
      const char* name = "other";
      switch (r.call)
      {
      case Call::BeginEdit:
        name = "begin";
        break;
      case Call::PerformEdit:
        name = "perform";
        performed.push_back(r.value);
        break;
      case Call::EndEdit:
        name = "end";
        break;
      case Call::CreateContextMenu:
        name = "menu";
        break;
      default:
        break;
      }
      out.push_back(std::string(name) + " " + std::to_string(r.id));
    }
    return out;
  }

  std::vector<std::pair<int, int>> TakeResizes()
  {
    std::vector<std::pair<int, int>> out;
    for (const auto& r : frame->resizes())
      out.emplace_back(r.rect.right - r.rect.left, r.rect.bottom - r.rect.top);
    out.erase(out.begin(), out.begin() + static_cast<long>(std::min(seenResizes, out.size())));
    seenResizes += out.size();
    return out;
  }

  // --- what the editor shows -----------------------------------------------
  double Value(int slot) const { return plug->ParamAt(slot)->ParamCurrentValue(); }
  IControl* Ctrl(int idx) const { return g->ControlAt(idx); }
  template <typename T> T* As(int idx) const { return dynamic_cast<T*>(g->ControlAt(idx)); }
  // The filmstrip frame a bitmap control, knob or switch shows.
  int Frame(int idx) const
  {
    const auto* base = dynamic_cast<const IBitmapBase*>(Ctrl(idx));
    return base ? IBitmapBase::FrameForValue(base->GetBitmap().N(), Ctrl(idx)->GetValue()) : -1;
  }
  std::string Caption(int idx) const { return As<ICaptionControl>(idx)->CaptionText(); }

  // Paints what is dirty, writes the window as a PNG into the pictures folder
  // and compares it with its reference.
  void Picture(const std::string& name)
  {
    g->PaintDirty();
    const std::string path = std::string(FLARN_EDITOR_PICTURES) + "/" + name + ".png";
    ASSERT_TRUE(platform->WritePng(path)) << path;
    ExpectMatchesReference(path);
  }

  std::unique_ptr<flarn_test::Flarn> instance;
  Zarvo_Flarn* plug = nullptr;
  vst3_test_host::ComPtr<vst3_test_host::ComponentHandler> handler;
  vst3_test_host::ComPtr<vst3_test_host::PlugFrame> frame;
  Steinberg::IPlugView* view = nullptr;
  IGraphics* g = nullptr;
  IGraphicsHeadless* platform = nullptr;
  int parentWindow = 0;
  std::vector<double> performed;
  IPopupMenu shownMenu;
  float menuX = -1.f, menuY = -1.f;
  size_t seenResizes = 0;
};

}  // namespace editor_test
