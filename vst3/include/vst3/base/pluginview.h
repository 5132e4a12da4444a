// Base editor view: keeps the size rectangle, the parent window and the host frame.
#pragma once

#include "vst3/base/fobject.h"
#include "vst3/iplugview.h"

namespace Steinberg {

class CPluginView : public FObject, public IPlugView
{
public:
  explicit CPluginView(const ViewRect* rect = nullptr);
  ~CPluginView() override;

  bool isAttached() const { return systemWindow != nullptr; }

  // Hooks called after attached() stored the parent and before removed() clears it.
  virtual void attachedToParent() {}
  virtual void removedFromParent() {}

  // IPlugView
  tresult PLUGIN_API isPlatformTypeSupported(FIDString type) override;  // kNotImplemented
  // Stores the parent (null parent: kInvalidArgument) and calls attachedToParent.
  tresult PLUGIN_API attached(void* parent, FIDString type) override;
  tresult PLUGIN_API removed() override;
  tresult PLUGIN_API onWheel(float distance) override;
  tresult PLUGIN_API onKeyDown(char16 key, int16 keyCode, int16 modifiers) override;
  tresult PLUGIN_API onKeyUp(char16 key, int16 keyCode, int16 modifiers) override;
  tresult PLUGIN_API getSize(ViewRect* size) override;
  tresult PLUGIN_API onSize(ViewRect* newSize) override;
  tresult PLUGIN_API onFocus(TBool state) override;
  // Stores the frame without adding a reference: the host keeps it alive until setFrame(nullptr).
  tresult PLUGIN_API setFrame(IPlugFrame* frame) override;
  tresult PLUGIN_API canResize() override;
  tresult PLUGIN_API checkSizeConstraint(ViewRect* rect) override;

  // FUnknown: IPlugView, FUnknown.
  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }

  ViewRect rect;
  void* systemWindow = nullptr;
  IPlugFrame* plugFrame = nullptr;
};

}  // namespace Steinberg
