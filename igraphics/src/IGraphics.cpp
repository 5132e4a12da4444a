// Graphics context: construction, window, controls and the value roads.

#include "igraphics/IGraphics.h"

#include <algorithm>

#include "BitmapCache.h"
#include "FontCache.h"
#include "igraphics/IGEditorDelegate.h"
#include "iplug/IPlugModule.h"

namespace iplug {
namespace igraphics {

float ScreenScaleForHeight(int /*height*/)
{
  // 1 for any height.
  return 1.f;
}

IGraphics* CreateGraphicsContext(IGEditorDelegate& dlg, int width, int height, int fps, float scale)
{
  // The context is made with new; the caller owns it, and the delegate frees it through
  // DestroyWhenUnwound.
  return new IGraphics(dlg, width, height, fps, scale, gHINSTANCE);
}

// Negative sizes become 0 and a scale of 0 or below becomes 1; the allowed scale range is half to
// twice the starting draw scale, so 1.5 gives 0.75 to 3. Without a platform given,
// MakeGraphicsPlatform supplies one.
IGraphics::IGraphics(IGEditorDelegate& dlg, int width, int height, int fps, float scale, void* module,
                     std::unique_ptr<IGraphicsPlatform> platform)
  : mDelegate(dlg),
    mModule(module),
    mPlatform(platform ? std::move(platform) : MakeGraphicsPlatform()),
    mBitmapCache(std::make_unique<BitmapCache>()),
    mWidth(std::max(width, 0)),
    mHeight(std::max(height, 0)),
    mFPS(fps),
    mDrawScale(scale > 0.f ? scale : 1.f),
    mMinScale(0.5f * mDrawScale),
    mMaxScale(2.f * mDrawScale),
    mCanvas(std::make_unique<draw::Canvas>(mSurface))
{
  mPlatform->SetGraphics(this);
  // A font cache user from here to the destructor; the last context to go empties the process-wide
  // font caches.
  FontCache::AddUser();
}

IGraphics::~IGraphics()
{
  CloseWindow();
  RemoveAllControls();
  {
    auto lock = mBitmapCache->Lock();
    mBitmapCache->Clear();
  }
  FontCache::RemoveUser();
}

// Counts calls in progress inside this context; when the outermost scope ends and
// DestroyWhenUnwound asked for deletion meanwhile, that scope deletes the context.
IGraphics::DispatchScope::DispatchScope(IGraphics* graphics) : mGraphics(graphics)
{
  if (mGraphics)
    ++mGraphics->mDispatchDepth;
}

IGraphics::DispatchScope::~DispatchScope()
{
  if (!mGraphics || --mGraphics->mDispatchDepth > 0 || !mGraphics->mDeletePending)
    return;
  // Cleared before the delete: the destructor opens scopes of its own in CloseWindow and
  // RemoveAllControls, and each would otherwise delete the context again when it ended.
  mGraphics->mDeletePending = false;
  delete mGraphics;
}

void IGraphics::Close()
{
  if (mClosed)
    return;
  // Set first, so OpenWindow refuses from now on and a second Close does nothing.
  mClosed = true;
  CloseWindow();
}

void IGraphics::DestroyWhenUnwound(IGraphics* graphics)
{
  if (!graphics)
    return;
  // Inside a dispatch the deletion waits for the outermost DispatchScope to end.
  if (graphics->mDispatchDepth > 0)
    graphics->mDeletePending = true;
  else
    delete graphics;
}

void* IGraphics::OpenWindow(void* parent)
{
  if (mClosed || mPlatform->WindowIsOpen())
    return nullptr;
  // The surface is sized before the platform opens the window, and emptied again when that fails.
  SetSurfaceSize();
  void* window = mPlatform->OpenWindow(parent, WindowWidth(), WindowHeight(), mFPS);
  if (!window)
  {
    mSurface = draw::Surface();
    mCanvas->ResetClip();
    return nullptr;
  }
  // The window's own DPI scale replaces the one set before, and every control is then redrawn at
  // it.
  SetScreenScale(mPlatform->WindowDpiScale());
  SetAllControlsDirty();
  return window;
}

void IGraphics::CloseWindow()
{
  // The scope defers any deletion asked for during the closing calls until they return. Ending the
  // gesture releases the captured control, and emptying the bitmap cache makes the next opening
  // decode again at its own scale.
  DispatchScope scope(this);
  EndGesture();
  mMouseOverControl = nullptr;
  mPlatform->CloseWindow();
  {
    auto lock = mBitmapCache->Lock();
    mBitmapCache->Clear();
  }
  mSurface = draw::Surface();
  mCanvas->ResetClip();
}

bool IGraphics::WindowIsOpen() const
{
  return mPlatform->WindowIsOpen();
}

IControl* IGraphics::AttachControl(IControl* control, int tag, const char* group)
{
  if (!control)
    return nullptr;
  // Owned from here on, so a refused control is destroyed on return.
  std::unique_ptr<IControl> owned(control);
  if (tag >= 0)
  {
    // A tag already used is refused; negative tags are not mapped, so any number of controls may
    // have one.
    if (mTagMap.count(tag))
      return nullptr;  // refused: the control is destroyed here, nothing leaks
    mTagMap[tag] = control;
  }
  // Attached before the hooks below, so they can reach the context and delegate; stored before
  // OnAttached.
  control->SetAttachment(this, &mDelegate, tag, group);
  control->OnInit();
  control->OnResize();
  control->OnRescale();
  mControls.push_back(std::move(owned));
  control->OnAttached();
  control->SetDirty(false);
  return control;
}

IControl* IGraphics::GetControl(int idx) const
{
  return (idx >= 0 && idx < NControls()) ? mControls[static_cast<size_t>(idx)].get() : nullptr;
}

IControl* IGraphics::GetControlWithTag(int tag) const
{
  auto it = mTagMap.find(tag);
  return it == mTagMap.end() ? nullptr : it->second;
}

int IGraphics::GetControlIdx(const IControl* control) const
{
  for (int i = 0; i < NControls(); ++i)
    if (mControls[static_cast<size_t>(i)].get() == control)
      return i;
  return -1;
}

void IGraphics::RemoveAllControls()
{
  DispatchScope scope(this);
  // Capture and mouse-over are dropped first, so no pointer to a removed control stays behind.
  EndGesture();
  mMouseOverControl = nullptr;
  mTagMap.clear();
  mControls.clear();
}

void IGraphics::SetControlValueFromDelegate(int paramIdx, double normalizedValue)
{
  if (paramIdx == kNoParameter)
    return;
  // Every value slot bound to the parameter is updated; ReceiveValue itself skips a control the
  // mouse holds.
  for (auto& control : mControls)
    for (int v = 0; v < control->NVals(); ++v)
      if (control->GetParamIdx(v) == paramIdx)
        control->ReceiveValue(normalizedValue, v);
}

void IGraphics::UpdatePeerControls(const IControl* source, int paramIdx, double normalizedValue)
{
  if (paramIdx == kNoParameter)
    return;
  for (auto& control : mControls)
  {
    // The source already holds the value it sent.
    if (control.get() == source)
      continue;
    for (int v = 0; v < control->NVals(); ++v)
      if (control->GetParamIdx(v) == paramIdx)
        control->ReceiveValue(normalizedValue, v);
  }
}

void IGraphics::SetAllControlsDirty()
{
  for (auto& control : mControls)
    control->SetDirty(false);
}

bool IGraphics::IsDirty() const
{
  for (const auto& control : mControls)
    if (control->IsDirty())
      return true;
  return false;
}

int IGraphics::CreatePopupMenu(const IPopupMenu& menu, float x, float y)
{
  // Positions are in unscaled units and the platform wants device pixels: 100 at a total scale of
  // 2 becomes 200. The platform's answer is checked against the item count once more.
  const float s = GetTotalScale();
  const int chosen = mPlatform->ShowPopupMenu(menu, x * s, y * s);
  return (chosen >= 0 && chosen < menu.NItems()) ? chosen : -1;
}

bool IGraphics::OpenURL(const char* url)
{
  // Offline, the platform is not asked to open anything.
  if (!url || !*url || !mPlatform->IsOnline())
    return false;
  return mPlatform->OpenURL(url);
}

}  // namespace igraphics
}  // namespace iplug
