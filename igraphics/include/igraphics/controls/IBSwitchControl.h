#pragma once
// A two-state switch drawn from a filmstrip.

#include "igraphics/IBitmapControl.h"
#include "igraphics/controls/ISwitchControlBase.h"

namespace iplug {
namespace igraphics {

class IBSwitchControl : public ISwitchControlBase, public IBitmapBase
{
public:
  // Rectangle: (x, y) plus the bitmap's frame size.
  IBSwitchControl(float x, float y, const IBitmapHandle& bitmap, int paramIdx = kNoParameter);
  IBSwitchControl(const IBounds& bounds, const IBitmapHandle& bitmap, int paramIdx = kNoParameter);

  void Draw(IGraphics& g) override;
  int CurrentFrame() const { return FrameForValue(mBitmap.N(), GetValue()); }

protected:
  // A press steps through the frames of the strip.
  int StepStates() const override { return mBitmap.N(); }
};

}  // namespace igraphics
}  // namespace iplug
