#pragma once
// Behaviour shared by switches: every press steps to the next state, wrapping
// after the last; a double-click counts as a second press.

#include "igraphics/IControl.h"

namespace iplug {
namespace igraphics {

class ISwitchControlBase : public IControl
{
public:
  ISwitchControlBase(const IBounds& bounds, int paramIdx = kNoParameter, int nStates = 2);

  // Steps the value by 1 / (states - 1) (by 1 below two states); past 1 it
  // wraps to 0. The new value is sent.
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  // Redraws; nothing is sent.
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;

protected:
  // The count the press steps through; bitmap switches take it from their strip.
  virtual int StepStates() const { return mNumStates; }

  int mNumStates;
};

}  // namespace igraphics
}  // namespace iplug
