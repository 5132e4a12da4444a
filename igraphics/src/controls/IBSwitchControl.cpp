/*
 * A bitmap switch whose ISwitchControlBase is given 2 states. Draw shows the filmstrip frame
 * picked by CurrentFrame.
 */
#include "igraphics/controls/IBSwitchControl.h"

#include "igraphics/IGraphics.h"

namespace iplug {
namespace igraphics {

// The bounds are one frame in size, with the top-left corner at x,y.
IBSwitchControl::IBSwitchControl(float x, float y, const IBitmapHandle& bitmap, int paramIdx)
  : IBSwitchControl(IBounds(x, y, x + static_cast<float>(bitmap.FW()), y + static_cast<float>(bitmap.FH())),
                    bitmap, paramIdx)
{}

IBSwitchControl::IBSwitchControl(const IBounds& bounds, const IBitmapHandle& bitmap, int paramIdx)
  : ISwitchControlBase(bounds, paramIdx, 2),
    IBitmapBase(bitmap)
{}

void IBSwitchControl::Draw(IGraphics& g)
{
  g.DrawBitmap(mBitmap, GetRECT(), CurrentFrame(), &GetBlend());
}

}  // namespace igraphics
}  // namespace iplug
