/*
 * Two-parameter pad that maps a pointer position to a normalised x value (index 0) and y value
 * (index 1), and draws a handle at the current values. The widget area is computed from the
 * control rectangle at construction and again on resize. Drawing and dragging both use it, so they
 * agree on the mapping. A press optionally hides the cursor and then treats the press point as a
 * drag. A double click restores each parameter's default.
 */
#include "igraphics/controls/IVXYPadControl.h"

#include <algorithm>
#include <cmath>

#include "igraphics/IGraphics.h"
#include "iplug/IEditorDelegate.h"

namespace iplug {
namespace igraphics {

IVXYPadControl::IVXYPadControl(const IBounds& bounds, std::initializer_list<int> params, const char* label,
                               const IVectorStyle& style, float handleRadius)
  : IControl(bounds, params),
    IVectorBase(style, label),
    mHandleRadius(handleRadius > 0.f ? handleRadius : 0.f)
{
  mWidgetBounds = MakeWidgetBounds(GetRECT());
}

void IVXYPadControl::OnResize()
{
  mWidgetBounds = MakeWidgetBounds(GetRECT());
}

float IVXYPadControl::HandleX() const
{
  return mWidgetBounds.L + static_cast<float>(GetValue(0)) * mWidgetBounds.W();
}

float IVXYPadControl::HandleY() const
{
  // Y grows upwards: value 0 sits on the bottom edge and 1 on the top edge.
  return mWidgetBounds.B - static_cast<float>(GetValue(1)) * mWidgetBounds.H();
}

void IVXYPadControl::Draw(IGraphics& g)
{
  const IBounds& r = mWidgetBounds;
  const IBlend* blend = &GetBlend();
  const float thickness = mStyle.frameThickness;

  if (mStyle.showLabel && mLabel[0])
    g.DrawText(mStyle.labelText, mLabel, IBounds(GetRECT().L, GetRECT().T, GetRECT().R, r.T), blend);

  g.FillRect(GetColor(kBG), r, blend);
  if (mStyle.drawFrame)
    g.DrawRect(GetColor(kFR), r, blend, thickness);

  // Centre guides.
  const float midX = r.L + std::trunc(0.5f * r.W());
  const float midY = r.B - 0.5f * r.H();
  g.DrawLine(GetColor(kSH), midX, r.T, midX, r.B, blend, 1.f);
  g.DrawLine(GetColor(kSH), r.L, midY, r.R, midY, blend, 1.f);

  // The handle may reach past the edges; only the part on the pad shows.
  g.PathClipRegion(r.GetPadded(-0.5f * thickness));
  const float hx = HandleX();
  const float hy = HandleY();
  if (mStyle.drawShadows && mStyle.shadowOffset != 0.f)
    g.FillCircle(GetColor(kSH), hx + mStyle.shadowOffset, hy + mStyle.shadowOffset, mHandleRadius, blend);
  g.FillCircle(GetColor(IsPressed() ? kPR : kFG), hx, hy, mHandleRadius, blend);
  if (mStyle.drawFrame)
    g.DrawCircle(GetColor(kFR), hx, hy, mHandleRadius, blend, thickness);
}

void IVXYPadControl::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  mMouseDown = true;
  if (mStyle.hideCursor)
    if (IGraphics* ui = GetUI())
      ui->HideMouseCursor(true, false);
  OnMouseDrag(x, y, 0.f, 0.f, mod);
}

void IVXYPadControl::OnMouseUp(float x, float y, const IMouseMod& mod)
{
  if (mStyle.hideCursor)
    if (IGraphics* ui = GetUI())
      ui->HideMouseCursor(false);
  mMouseDown = false;
  SetDirty(true);
}

void IVXYPadControl::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod)
{
  const IBounds& r = mWidgetBounds;
  // With a zero-size area the divisions below would produce infinite or NaN values. NaN
  // coordinates would pass through the clamp, so both cases drop the event.
  if (!(r.W() > 0.f && r.H() > 0.f) || std::isnan(x) || std::isnan(y))
    return;
  // Computed in 32-bit floats, like the positions themselves.
  const float cx = std::clamp(x, r.L, r.R);
  const float cy = std::clamp(y, r.T, r.B);
  const float xv = (cx - r.L) / r.W();
  // Flipped so that a pointer at the top edge T gives 1 and one at B gives 0, matching HandleY.
  const float yv = 1.f - (cy - r.T) / r.H();
  SetValue(xv, 0);
  SetValue(yv, 1);
  SetDirty(true);  // x first, then y
}

void IVXYPadControl::OnMouseDblClick(float x, float y, const IMouseMod& mod)
{
  SetValue(DefaultValue(0), 0);
  SetValue(DefaultValue(1), 1);
  SetDirty(true);
}

double IVXYPadControl::DefaultValue(int valIdx) const
{
  const IEditorDelegate* dlg = GetDelegate();
  const IParam* param = dlg ? dlg->ParamAt(GetParamIdx(valIdx)) : nullptr;
  // Without a delegate, or without a parameter at the bound index, the default falls back to 0.5,
  // the centre of the pad.
  return param ? param->DefaultNormalised() : 0.5;
}

}  // namespace igraphics
}  // namespace iplug
