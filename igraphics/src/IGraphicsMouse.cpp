// Pointer routing: the pointer search, gestures with their begin/end-edit
// road, the right-press context menu, wheel and hover.

#include <cmath>

#include "igraphics/IGEditorDelegate.h"
#include "igraphics/IGraphics.h"

namespace iplug {
namespace igraphics {

IControl* IGraphics::GetMouseControl(float x, float y) const
{
  for (auto it = mControls.rbegin(); it != mControls.rend(); ++it)
  {
    IControl* c = it->get();
    if (c->IsHidden() || c->GetIgnoreMouse() || c->IsDisabled())
      continue;
    if (c->GetRECT().Contains(x, y))
      return c;
  }
  return nullptr;
}

void IGraphics::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  DispatchScope scope(this);
  if (mClosed || mCapturedControl || !std::isfinite(x) || !std::isfinite(y))
    return;  // one gesture at a time
  IControl* control = GetMouseControl(x, y);
  if (!control)
    return;

  if (mod.R && control->GetParamIdx(0) != kNoParameter)
  {
    const float s = GetTotalScale();
    mDelegate.RequestParamContextMenuFromUI(control->GetParamIdx(0), x * s, y * s);
    return;
  }

  mCapturedControl = control;
  mGestureParams.clear();
  mPlatform->SetMouseCapture(true);
  // A slot joins the gesture as its edit begins, so that a host that ends the
  // gesture from inside beginEdit (by resizing or closing the editor) gets an
  // end for exactly the edits that began; the press then never reaches the control.
  for (int v = 0; v < control->NVals(); ++v)
  {
    const int p = control->GetParamIdx(v);
    if (p == kNoParameter)
      continue;
    mGestureParams.push_back(p);
    mDelegate.BeginInformHostOfParamChangeFromUI(p);
    if (mCapturedControl != control)
      return;
  }
  control->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(float x, float y, const IMouseMod& mod)
{
  DispatchScope scope(this);
  IControl* control = mCapturedControl;
  if (mClosed || !control)
    return;
  control->OnMouseUp(x, y, mod);
  // A resize inside the handler may already have ended the gesture.
  if (mCapturedControl == control)
    EndGesture();
}

void IGraphics::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod)
{
  DispatchScope scope(this);
  if (mClosed || !mCapturedControl || (dX == 0.f && dY == 0.f))
    return;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(dX) || !std::isfinite(dY))
    return;
  mCapturedControl->OnMouseDrag(x, y, dX, dY, mod);
}

void IGraphics::OnMouseDblClick(float x, float y, const IMouseMod& mod)
{
  DispatchScope scope(this);
  if (mClosed || mCapturedControl || !std::isfinite(x) || !std::isfinite(y))
    return;
  IControl* control = GetMouseControl(x, y);
  if (!control)
    return;
  if (control->GetMouseDblAsSingleClick())
  {
    OnMouseDown(x, y, mod);
    return;
  }
  // Held only for the duration of the handler, without an edit gesture.
  mCapturedControl = control;
  mGestureParams.clear();
  control->OnMouseDblClick(x, y, mod);
  ReleaseMouseCapture();
}

void IGraphics::OnMouseWheel(float x, float y, const IMouseMod& mod, float notches)
{
  DispatchScope scope(this);
  if (mClosed || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(notches))
    return;
  const float whole = std::trunc(notches);
  if (whole == 0.f)
    return;
  if (IControl* control = GetMouseControl(x, y))
    control->OnMouseWheel(x, y, mod, whole);
}

void IGraphics::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  DispatchScope scope(this);
  if (mClosed || !mEnableMouseOver || mCapturedControl)
    return;
  IControl* control = GetMouseControl(x, y);
  if (control != mMouseOverControl && mMouseOverControl)
    mMouseOverControl->OnMouseOut();
  mMouseOverControl = control;
  if (control)
    control->OnMouseOver(x, y, mod);
}

void IGraphics::OnMouseOut()
{
  DispatchScope scope(this);
  if (mMouseOverControl)
    mMouseOverControl->OnMouseOut();
  mMouseOverControl = nullptr;
}

void IGraphics::ReleaseMouseCapture()
{
  if (mCapturedControl)
    mPlatform->SetMouseCapture(false);
  mCapturedControl = nullptr;
  mGestureParams.clear();
  HideMouseCursor(false);
}

// Ends the gesture of the held control: the edits begun at its press end,
// so the host is never left inside an edit, then the pointer is let go.
void IGraphics::EndGesture()
{
  if (!mCapturedControl)
    return;
  const std::vector<int> params = mGestureParams;
  ReleaseMouseCapture();
  for (int p : params)
    mDelegate.EndInformHostOfParamChangeFromUI(p);
}

void IGraphics::HideMouseCursor(bool hide, bool lock)
{
  if (hide == mCursorHidden)
    return;
  mCursorHidden = hide;
  mPlatform->HideCursor(hide, lock);
}

void IGraphics::MoveMouseCursor(float x, float y)
{
  const float s = GetTotalScale();
  mPlatform->MoveCursor(x * s, y * s);
}

}  // namespace igraphics
}  // namespace iplug
