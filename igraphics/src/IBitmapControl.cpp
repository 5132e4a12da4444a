/*
 * Draws one frame of a bitmap, chosen from the control's first normalized value; frames are
 * numbered from 1, and a bitmap with one frame or none always draws frame 1.
 */
#include "igraphics/IBitmapControl.h"

#include <algorithm>
#include <cmath>

#include "igraphics/IGraphics.h"

namespace iplug {
namespace igraphics {

int IBitmapBase::FrameForValue(int nFrames, double value)
{
  if (nFrames <= 1 || std::isnan(value))
    return 1;
  // Rounds the value to the nearest of nFrames - 1 steps and adds 1: with 5 frames, 0.6 gives
  // trunc(0.5 + 2.4) + 1 = 3; the clamp keeps values outside 0..1, infinities included, within
  // 1..nFrames.
  const double f = std::trunc(0.5 + value * (nFrames - 1)) + 1.;
  return static_cast<int>(std::clamp(f, 1., static_cast<double>(nFrames)));
}

IBitmapControl::IBitmapControl(float x, float y, const IBitmapHandle& bitmap, int paramIdx, EBlend blend)
  : IBitmapControl(IBounds(x, y, x + static_cast<float>(bitmap.FW()), y + static_cast<float>(bitmap.FH())),
                   bitmap, paramIdx, blend)
{}

IBitmapControl::IBitmapControl(const IBounds& bounds, const IBitmapHandle& bitmap, int paramIdx, EBlend blend)
  : IControl(bounds, paramIdx),
    IBitmapBase(bitmap)
{
  SetBlend(IBlend(blend, 1.f));
}

void IBitmapControl::Draw(IGraphics& g)
{
  g.DrawBitmap(mBitmap, GetRECT(), FrameForValue(mBitmap.N(), GetValue()), &GetBlend());
}

}  // namespace igraphics
}  // namespace iplug
