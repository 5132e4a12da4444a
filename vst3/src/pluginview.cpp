/*
 * Gives a plug-in view that keeps its size, the host's parent window and the frame. attached
 * stores the parent and then calls the attachedToParent hook. removed calls removedFromParent
 * before clearing the parent. Keyboard, wheel and focus events, resizing and size constraints are
 * all reported as not handled.
 */
#include "vst3/base/pluginview.h"

namespace Steinberg {

CPluginView::CPluginView(const ViewRect* r)
{
  // Without a rect, the member initializer stays in place.
  if (r)
    rect = *r;
}

CPluginView::~CPluginView() = default;

tresult PLUGIN_API CPluginView::isPlatformTypeSupported(FIDString)
{
  return kNotImplemented;
}

tresult PLUGIN_API CPluginView::attached(void* parent, FIDString)
{
  if (!parent)
    return kInvalidArgument;
  systemWindow = parent;
  // The hook runs after systemWindow is set, so it can use the parent window.
  attachedToParent();
  return kResultOk;
}

tresult PLUGIN_API CPluginView::removed()
{
  // The hook runs while systemWindow is still set.
  removedFromParent();
  systemWindow = nullptr;
  return kResultOk;
}

tresult PLUGIN_API CPluginView::onWheel(float)
{
  return kResultFalse;
}
tresult PLUGIN_API CPluginView::onKeyDown(char16, int16, int16)
{
  return kResultFalse;
}
tresult PLUGIN_API CPluginView::onKeyUp(char16, int16, int16)
{
  return kResultFalse;
}

tresult PLUGIN_API CPluginView::getSize(ViewRect* size)
{
  if (!size)
    return kInvalidArgument;
  *size = rect;
  return kResultTrue;
}

tresult PLUGIN_API CPluginView::onSize(ViewRect* newSize)
{
  if (!newSize)
    return kInvalidArgument;
  // The new size is accepted as given. No constraint check is made.
  rect = *newSize;
  return kResultTrue;
}

tresult PLUGIN_API CPluginView::onFocus(TBool)
{
  return kResultFalse;
}

tresult PLUGIN_API CPluginView::setFrame(IPlugFrame* frame)
{
  plugFrame = frame;
  return kResultTrue;
}

tresult PLUGIN_API CPluginView::canResize()
{
  return kResultFalse;
}
tresult PLUGIN_API CPluginView::checkSizeConstraint(ViewRect*)
{
  return kResultFalse;
}

tresult PLUGIN_API CPluginView::queryInterface(const TUID _iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  if (queryAs<IPlugView>(this, _iid, obj))
    return kResultOk;
  // Anything other than IPlugView falls through to FObject's own lookup.
  return FObject::queryInterface(_iid, obj);
}

}  // namespace Steinberg
