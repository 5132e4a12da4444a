#include "iplug/vst3/IPlugVST3View.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "iplug/vst3/IPlugVST3.h"
#include "vst3/base/iptr.h"

using namespace Steinberg;

namespace iplug {

namespace {
int32 ClampToInt32(int64 v)
{
  return static_cast<int32>(
      std::clamp<int64>(v, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

}  // namespace

IPlugVST3View::IPlugVST3View(IPlugVST3& owner) : mOwner(owner)
{
  // The view keeps its plug-in alive: a host may release them in any order.
  mOwner.addRef();
  mOwner.SetView(this);
}

IPlugVST3View::~IPlugVST3View()
{
  if (systemWindow)
    mOwner.CloseWindow();
  mOwner.SetView(nullptr);
  mOwner.release();
}

tresult PLUGIN_API IPlugVST3View::queryInterface(const TUID iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  if (queryAs<IPlugViewContentScaleSupport>(this, iid, obj))
    return kResultOk;
  return CPluginView::queryInterface(iid, obj);
}

tresult PLUGIN_API IPlugVST3View::isPlatformTypeSupported(FIDString type)
{
  if (mOwner.HasEditor() && type && std::strcmp(type, kPlatformTypeHWND) == 0)
    return kResultTrue;
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::attached(void* parent, FIDString type)
{
  if (!parent || isPlatformTypeSupported(type) != kResultTrue || systemWindow || mOpening)
    return kResultFalse;
  // A host may release its view from inside the calls the editor makes to it
  // while the view is opening or closing; the view stays alive until then.
  const IPtr<IPlugView> keepAlive(this);
  // The opening asks the host to resize; a removed() from inside that
  // request closes the editor, and the opening then reports failure.
  mOpening = true;
  const bool opened = mOwner.OpenWindow(parent) != nullptr;
  mOpening = false;
  if (!opened)
    return kResultFalse;
  return CPluginView::attached(parent, type);
}

tresult PLUGIN_API IPlugVST3View::removed()
{
  const IPtr<IPlugView> keepAlive(this);
  if (systemWindow || mOpening)
    mOwner.CloseWindow();
  return CPluginView::removed();
}

tresult PLUGIN_API IPlugVST3View::getSize(ViewRect* size)
{
  if (!size)
    return kInvalidArgument;
  if (!mOwner.HasEditor())
    return kResultFalse;
  size->left = 0;
  size->top = 0;
  size->right = mOwner.GetEditorWidth();
  size->bottom = mOwner.GetEditorHeight();
  return kResultTrue;
}

tresult PLUGIN_API IPlugVST3View::onSize(ViewRect* newSize)
{
  if (!newSize)
    return kInvalidArgument;
  return CPluginView::onSize(newSize);
}

tresult PLUGIN_API IPlugVST3View::canResize()
{
  return (mOwner.HasEditor() && mOwner.HostCanResize()) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::checkSizeConstraint(ViewRect* rect)
{
  if (!rect)
    return kInvalidArgument;
  // In 64 bits: a hostile rectangle's size may not fit in 32, and neither may
  // its new corner, which is kept at the largest coordinate instead.
  int w = ClampToInt32(static_cast<int64>(rect->right) - rect->left);
  int h = ClampToInt32(static_cast<int64>(rect->bottom) - rect->top);
  if (!mOwner.ConstrainEditorSize(w, h))
  {
    rect->right = ClampToInt32(static_cast<int64>(rect->left) + w);
    rect->bottom = ClampToInt32(static_cast<int64>(rect->top) + h);
  }
  return kResultTrue;
}

tresult PLUGIN_API IPlugVST3View::setContentScaleFactor(ScaleFactor factor)
{
  if (!std::isfinite(factor) || factor <= 0.f)
    return kInvalidArgument;
  // Applies to an open editor only; a closed one reads the window's own
  // pixel density when it opens.
  mOwner.SetEditorContentScale(factor);
  return kResultOk;
}

void IPlugVST3View::ResizeFromPlugin(int width, int height)
{
  if (!plugFrame)
    return;
  ViewRect r{0, 0, width, height};
  plugFrame->resizeView(this, &r);
}

}  // namespace iplug
