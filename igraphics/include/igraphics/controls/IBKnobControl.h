#pragma once
// A knob drawn from a filmstrip: the frame follows the value.

#include "igraphics/IBitmapControl.h"
#include "igraphics/controls/IKnobControlBase.h"

namespace iplug {
namespace igraphics {

class IBKnobControl : public IKnobControlBase, public IBitmapBase
{
public:
  // Rectangle: (x, y) plus the bitmap's frame size.
  IBKnobControl(float x, float y, const IBitmapHandle& bitmap, int paramIdx = kNoParameter,
                EDirection direction = kVertical, double gearing = 4.0);
  IBKnobControl(const IBounds& bounds, const IBitmapHandle& bitmap, int paramIdx = kNoParameter,
                EDirection direction = kVertical, double gearing = 4.0);

  void Draw(IGraphics& g) override;
  int CurrentFrame() const { return FrameForValue(mBitmap.N(), GetValue()); }
};

}  // namespace igraphics
}  // namespace iplug
