/*
 * Handles a knob's normalised 0..1 value. A press stores the start value and hides and locks the
 * cursor, and the release shows it again. A drag moves the value by pointer distance over the
 * rectangle's extent times the gearing, the wheel steps it, and a double-click resets it to the
 * parameter default.
 */
#include "igraphics/controls/IKnobControlBase.h"

#include <algorithm>
#include <cmath>

#include "igraphics/IGraphics.h"
#include "iplug/IEditorDelegate.h"

namespace iplug {
namespace igraphics {

IKnobControlBase::IKnobControlBase(const IBounds& bounds, int paramIdx, EDirection direction, double gearing)
  : IControl(bounds, paramIdx),
    mDirection(direction)
    // A gearing of zero, a negative one or NaN would divide by zero or turn the
    // knob the wrong way.
    ,
    mGearing(gearing > 0. ? gearing : 4.0)
{}

void IKnobControlBase::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  mMouseDragValue = GetValue();
  if (IGraphics* ui = GetUI())
    ui->HideMouseCursor(true, true);
}

void IKnobControlBase::OnMouseUp(float x, float y, const IMouseMod& mod)
{
  if (IGraphics* ui = GetUI())
    ui->HideMouseCursor(false);
}

void IKnobControlBase::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod)
{
  // Holding Shift or Ctrl multiplies the gearing by kFineFactor for finer control.
  const double gearing = (mod.S || mod.C) ? mGearing * kFineFactor : mGearing;
  const IBounds& r = GetRECT();
  const double extent = mDirection == kVertical ? r.H() : r.W();
  if (!(extent > 0.))
    return;

  // Dragging up (negative dY) raises the value. With a height of 100, gearing 4 and dY of -40, the
  // value rises by 0.1.
  if (mDirection == kVertical)
    mMouseDragValue -= static_cast<double>(dY) / (extent * gearing);
  else
    mMouseDragValue += static_cast<double>(dX) / (extent * gearing);

  if (std::isnan(mMouseDragValue))
    mMouseDragValue = GetValue();
  // Clamping the accumulator itself means that reversing past an end moves the value back at once.
  mMouseDragValue = std::clamp(mMouseDragValue, 0., 1.);
  SetValue(mMouseDragValue);
  SetDirty(true);
}

void IKnobControlBase::OnMouseWheel(float x, float y, const IMouseMod& mod, float d)
{
  const double step = (mod.S || mod.C) ? kFineWheelStep : kWheelStep;
  const double v = GetValue() + static_cast<double>(d) * step;
  if (std::isnan(v))
    return;
  SetValue(std::clamp(v, 0., 1.));
  SetDirty(true);
}

void IKnobControlBase::OnMouseDblClick(float x, float y, const IMouseMod& mod)
{
  SetValue(DefaultValue());
  SetDirty(true);
}

double IKnobControlBase::DefaultValue() const
{
  const IEditorDelegate* dlg = GetDelegate();
  const IParam* param = dlg ? dlg->ParamAt(GetParamIdx()) : nullptr;
  // Without a parameter the value stays as it is.
  return param ? param->DefaultNormalised() : GetValue();
}

}  // namespace igraphics
}  // namespace iplug
