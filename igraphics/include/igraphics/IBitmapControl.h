#pragma once
// Filmstrip bitmaps: the frame shown for a value, and the plain bitmap control.

#include "igraphics/IBitmapHandle.h"
#include "igraphics/IControl.h"

namespace iplug {
namespace igraphics {

// What knobs, switches and bitmap controls share: the bitmap and its frame rule.
class IBitmapBase
{
public:
  explicit IBitmapBase(const IBitmapHandle& bitmap) : mBitmap(bitmap) {}
  virtual ~IBitmapBase() = default;

  const IBitmapHandle& GetBitmap() const { return mBitmap; }

  // Frame (from 1) for a value: 1 when nFrames <= 1, otherwise
  // trunc(0.5 + value x (nFrames - 1)) + 1 clipped to [1, nFrames].
  static int FrameForValue(int nFrames, double value);

protected:
  IBitmapHandle mBitmap;
};

class IBitmapControl : public IControl, public IBitmapBase
{
public:
  // Rectangle: (x, y) plus the bitmap's frame size.
  IBitmapControl(float x, float y, const IBitmapHandle& bitmap, int paramIdx = kNoParameter,
                 EBlend blend = kBlendDefault);
  IBitmapControl(const IBounds& bounds, const IBitmapHandle& bitmap, int paramIdx = kNoParameter,
                 EBlend blend = kBlendDefault);

  // The frame of the current value, centred in the rectangle, with the blend.
  void Draw(IGraphics& g) override;
};

}  // namespace igraphics
}  // namespace iplug
