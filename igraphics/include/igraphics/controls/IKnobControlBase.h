#pragma once
// Behaviour shared by knobs: a drag turns the value, the wheel steps it and a
// double-click puts it back to the parameter's default.

#include "igraphics/IControl.h"

namespace iplug {
namespace igraphics {

enum EDirection
{
  kVertical = 0,
  kHorizontal = 1
};

class IKnobControlBase : public IControl
{
public:
  static constexpr double kWheelStep = 0.01;       // per notch
  static constexpr double kFineWheelStep = 0.001;  // per notch with Shift or Ctrl
  static constexpr double kFineFactor = 10.0;      // drag gearing multiplier with Shift or Ctrl

  // gearing: a full sweep takes gearing x the rectangle's extent along the drag.
  IKnobControlBase(const IBounds& bounds, int paramIdx = kNoParameter, EDirection direction = kVertical,
                   double gearing = 4.0);

  // Remembers the value to drag from and hides the pointer, which comes back
  // where the drag began.
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  // Up (or right) raises the value; clamped at every move, so moving past an
  // end and back turns the knob back at once. Every move is sent.
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float d) override;
  void OnMouseDblClick(float x, float y, const IMouseMod& mod) override;

  double GetGearing() const { return mGearing; }

protected:
  // The normalised default of the bound parameter; the current value when unbound.
  double DefaultValue() const;

  EDirection mDirection;
  double mGearing;
  double mMouseDragValue = 0.;
};

}  // namespace igraphics
}  // namespace iplug
