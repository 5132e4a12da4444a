/*
 * A knob drawn from a bitmap. IKnobControlBase handles the value, and Draw shows the filmstrip
 * frame picked by CurrentFrame, centred in the rectangle by DrawBitmap.
 */
#include "igraphics/controls/IBKnobControl.h"

#include "igraphics/IGraphics.h"

namespace iplug {
namespace igraphics {

namespace {
// The rectangle is exactly one frame in size, with its top-left corner at x,y.
IBounds FrameRect(float x, float y, const IBitmapHandle& bitmap)
{
  return IBounds(x, y, x + static_cast<float>(bitmap.FW()), y + static_cast<float>(bitmap.FH()));
}
}  // namespace

IBKnobControl::IBKnobControl(float x, float y, const IBitmapHandle& bitmap, int paramIdx,
                             EDirection direction, double gearing)
  : IBKnobControl(FrameRect(x, y, bitmap), bitmap, paramIdx, direction, gearing)
{}

IBKnobControl::IBKnobControl(const IBounds& bounds, const IBitmapHandle& bitmap, int paramIdx,
                             EDirection direction, double gearing)
  : IKnobControlBase(bounds, paramIdx, direction, gearing),
    IBitmapBase(bitmap)
{}

void IBKnobControl::Draw(IGraphics& g)
{
  g.DrawBitmap(mBitmap, GetRECT(), CurrentFrame(), &GetBlend());
}

}  // namespace igraphics
}  // namespace iplug
