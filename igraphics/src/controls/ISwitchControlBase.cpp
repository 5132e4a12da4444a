#include "igraphics/controls/ISwitchControlBase.h"

namespace iplug {
namespace igraphics {

ISwitchControlBase::ISwitchControlBase(const IBounds& bounds, int paramIdx, int nStates)
  : IControl(bounds, paramIdx),
    mNumStates(nStates)
{
  SetMouseDblAsSingleClick(true);
}

void ISwitchControlBase::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  const int n = StepStates();
  double v = GetValue() + (n > 1 ? 1.0 / (n - 1) : 1.0);
  // The tolerance keeps the last state reachable despite rounding of the steps.
  if (v > 1.001)
    v = 0.;
  SetValue(v);
  SetDirty(true);
}

void ISwitchControlBase::OnMouseUp(float x, float y, const IMouseMod& mod)
{
  SetDirty(false);
}

}  // namespace igraphics
}  // namespace iplug
