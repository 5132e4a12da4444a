/*
 * Each control holds one or more pairs of a parameter index and a normalized value, and reaches
 * its graphics context and editor delegate once attached. Values come in two ways: ReceiveValue,
 * for values from the delegate or from peer controls, only stores them and marks the control for
 * redraw; SetValueFromUserInput stores them and then SetDirty(true) sends each one to the host and
 * to the other controls bound to the same parameter. Whether the mouse holds the control, read
 * from the context's captured control, drives both ways.
 */
#include "igraphics/IControl.h"

#include <algorithm>
#include <cmath>

#include "igraphics/IGraphics.h"
#include "iplug/IEditorDelegate.h"

namespace iplug {
namespace igraphics {

IControl::IControl(const IBounds& bounds, int paramIdx) : mRECT(bounds), mVals(1)
{
  mVals[0].paramIdx = paramIdx;
}

IControl::IControl(const IBounds& bounds, std::initializer_list<int> params) : mRECT(bounds)
{
  for (int p : params)
    mVals.push_back(Val{p, 0.});
  // An empty list still gets one value slot, so index 0 is always in range.
  if (mVals.empty())
    mVals.resize(1);
}

void IControl::SetAttachment(IGraphics* graphics, IEditorDelegate* delegate, int tag, const char* group)
{
  mGraphics = graphics;
  mDelegate = delegate;
  mTag = tag;
  mGroup = group ? group : "";
}

int IControl::GetParamIdx(int valIdx) const
{
  return (valIdx >= 0 && valIdx < NVals()) ? mVals[static_cast<size_t>(valIdx)].paramIdx : kNoParameter;
}

double IControl::GetValue(int valIdx) const
{
  return (valIdx >= 0 && valIdx < NVals()) ? mVals[static_cast<size_t>(valIdx)].value : 0.;
}

void IControl::SetValue(double value, int valIdx)
{
  if (valIdx < 0 || valIdx >= NVals() || std::isnan(value))
    return;
  // NaN never gets here; other values are clamped, so 1.3 is stored as 1.
  mVals[static_cast<size_t>(valIdx)].value = std::clamp(value, 0., 1.);
}

void IControl::ReceiveValue(double value, int valIdx)
{
  // While the mouse holds this control, values from outside are dropped, so they cannot fight the
  // drag.
  if (valIdx < 0 || valIdx >= NVals() || std::isnan(value) || IsHeldByMouse())
    return;
  if (value == mVals[static_cast<size_t>(valIdx)].value)
    return;
  SetValue(value, valIdx);
  // false: the value came from outside, so it is not sent back to the host.
  SetDirty(false);
}

void IControl::SetValueFromUserInput(double value, int valIdx)
{
  if (valIdx < 0 || valIdx >= NVals() || std::isnan(value))
    return;
  SetValue(value, valIdx);
  SetDirty(true, valIdx);
}

void IControl::SetDirty(bool triggerAction, int valIdx)
{
  mDirty = true;
  if (!triggerAction || !mDelegate)
    return;
  // Each edit reaches the host, which may close or resize the editor from
  // inside it: the context (and this control) outlive this call, and once
  // the editor is closed or the gesture that sends these values has ended,
  // the rest of them stay unsent.
  IGraphics::DispatchScope scope(mGraphics);
  // Read before any value is sent, so a gesture that ends inside one of the sends (held, then no
  // longer held) stops the rest.
  const bool held = IsHeldByMouse();
  auto interrupted = [this, held] {
    return (mGraphics && mGraphics->IsClosed()) || (held && !IsHeldByMouse());
  };
  auto send = [this](int v) {
    const int paramIdx = GetParamIdx(v);
    if (paramIdx == kNoParameter)
      return;
    const double value = GetValue(v);
    mDelegate->SendParameterValueFromUI(paramIdx, value);
    if (mGraphics)
      mGraphics->UpdatePeerControls(this, paramIdx, value);
  };
  // kNoValIdx sends every slot: with 3 values, 0 to 2; any other index sends only that slot, and
  // an index out of range sends nothing, though the control is still marked dirty.
  const int first = valIdx == kNoValIdx ? 0 : valIdx;
  const int last = valIdx == kNoValIdx ? NVals() - 1 : valIdx;
  // Also checked before the first send, so an editor already closed sends nothing.
  if (first < 0 || last >= NVals() || interrupted())
    return;
  for (int v = first; v <= last; ++v)
  {
    send(v);
    if (interrupted())
    {
      // A value the host never got must not stay on show.
      ShowParameterValues();
      return;
    }
  }
}

void IControl::ShowParameterValues()
{
  const IEditorDelegate* dlg = mDelegate;
  // Each slot gets its parameter's current value, normalized; slots without a parameter, or a
  // control without a delegate, keep what they hold.
  for (int v = 0; v < NVals(); ++v)
    if (const IParam* param = dlg ? dlg->ParamAt(GetParamIdx(v)) : nullptr)
      SetValue(param->ParamToNormalised(param->ParamCurrentValue()), v);
}

void IControl::SetRECT(const IBounds& bounds)
{
  mRECT = bounds;
  OnResize();
  SetDirty(false);
}

void IControl::Hide(bool hide)
{
  mHide = hide;
  SetDirty(false);
}

void IControl::SetDisabled(bool disable)
{
  mDisabled = disable;
  mBlend.mWeight = 1.f;
  SetDirty(false);
}

bool IControl::IsHeldByMouse() const
{
  // False when the control is not attached to a context.
  return mGraphics && mGraphics->GetCapturedControl() == this;
}

}  // namespace igraphics
}  // namespace iplug
