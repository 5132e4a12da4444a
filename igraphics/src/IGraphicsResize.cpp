// Size and scale of a graphics context.

#include <algorithm>
#include <cmath>

#include "igraphics/IGEditorDelegate.h"
#include "igraphics/IGraphics.h"

namespace iplug {
namespace igraphics {

namespace {
constexpr int kMaxScreenScale = 8;
}

int IGraphics::WindowWidth() const
{
  // Formed in 32-bit floats and truncated, then times the integer screen scale.
  const float w = static_cast<float>(mWidth) * mDrawScale;
  return static_cast<int>(w) * mScreenScale;
}

int IGraphics::WindowHeight() const
{
  const float h = static_cast<float>(mHeight) * mDrawScale;
  return static_cast<int>(h) * mScreenScale;
}

void IGraphics::GraphicsResize(int width, int height, float scale, bool needsPlatformResize)
{
  // The host may close the editor from inside the endEdits and the resize request below.
  DispatchScope scope(this);
  if (mClosed || !std::isfinite(scale))
    return;
  mDelegate.ConstrainEditorSize(width, height);
  scale = std::clamp(scale, mMinScale, mMaxScale);
  if (width == mWidth && height == mHeight && scale == mDrawScale)
    return;

  EndGesture();
  if (mClosed)
    return;
  mDrawScale = scale;
  mWidth = width;
  mHeight = height;

  mDelegate.EditorResizeFromUI(WindowWidth(), WindowHeight(), needsPlatformResize);
  if (mClosed)
    return;  // the host closed the editor instead; it reopens at the new size
  mPlatform->ResizeWindow(WindowWidth(), WindowHeight());
  for (auto& control : mControls)
  {
    control->OnResize();
    control->OnRescale();
    control->SetDirty(false);
  }
  SetSurfaceSize();
}

void IGraphics::SetScreenScale(int scale)
{
  DispatchScope scope(this);
  scale = std::clamp(scale, 1, kMaxScreenScale);
  if (mClosed || scale == mScreenScale)
    return;
  mScreenScale = scale;
  mDelegate.EditorResizeFromUI(WindowWidth(), WindowHeight(), true);
  if (mClosed)
    return;
  mPlatform->ResizeWindow(WindowWidth(), WindowHeight());
  for (auto& control : mControls)
    control->OnRescale();
  SetAllControlsDirty();
  SetSurfaceSize();
}

void IGraphics::SetScreenScaleFromParent(void* parent)
{
  if (mClosed || mPlatform->WindowIsOpen())
    return;
  mScreenScale = std::clamp(mPlatform->ParentDpiScale(parent), 1, kMaxScreenScale);
  for (auto& control : mControls)
    control->OnRescale();
}

void IGraphics::SetSurfaceSize()
{
  // A size the surface refuses (0 or huge) leaves it empty: nothing is drawn.
  mSurface.Resize(WindowWidth(), WindowHeight());
  mCanvas->SetTransform(draw::Transform{GetTotalScale(), 0.f, 0.f});
  mCanvas->ResetClip();
}

}  // namespace igraphics
}  // namespace iplug
