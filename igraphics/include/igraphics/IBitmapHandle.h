#pragma once
// A decoded bitmap and the handle that bitmap loads return and bitmap controls keep.

#include <string>

#include "igraphics/draw/Image.h"

namespace iplug {
namespace igraphics {

// The decoded image as the context's bitmap cache owns it: the pixels, their
// size read back from the decoded image and the pixel density (scale) at which
// the file was found. A failed decode leaves a 0 x 0 image.
class APIBitmap
{
public:
  APIBitmap(draw::Image image, int scale) : mImage(std::move(image)), mScale(scale) {}

  const draw::Image& GetImage() const { return mImage; }
  int GetWidth() const { return mImage.Width(); }    // device pixels
  int GetHeight() const { return mImage.Height(); }  // device pixels
  int GetScale() const { return mScale; }

private:
  draw::Image mImage;
  int mScale = 1;
};

// What AcquireBitmap returns. The image belongs to the graphics context's
// bitmap cache, which outlives every control of that context; the handle is a
// plain value that controls copy. Sizes are in editor units (pixels divided by
// the bitmap's scale, integer division).
class IBitmapHandle
{
public:
  // The empty handle: null bitmap, size 0 x 0, no frames, vertical, no name.
  IBitmapHandle() = default;
  IBitmapHandle(APIBitmap* bitmap, int nFrames, bool framesHorizontal, const std::string& name)
    : mBitmap(bitmap),
      mFrames(nFrames),
      mFramesHorizontal(framesHorizontal),
      mName(name)
  {
    if (mBitmap && mBitmap->GetScale() > 0)
    {
      mW = mBitmap->GetWidth() / mBitmap->GetScale();
      mH = mBitmap->GetHeight() / mBitmap->GetScale();
    }
  }

  APIBitmap* GetAPIBitmap() const { return mBitmap; }
  int W() const { return mW; }
  int H() const { return mH; }
  int N() const { return mFrames; }
  bool GetFramesAreHorizontal() const { return mFramesHorizontal; }
  const std::string& GetName() const { return mName; }
  int GetScale() const { return mBitmap ? mBitmap->GetScale() : 0; }

  // Frame size in editor units; 0 for an empty handle or a frame count below 1.
  int FW() const { return mFrames > 0 ? (mFramesHorizontal ? mW / mFrames : mW) : 0; }
  int FH() const { return mFrames > 0 ? (mFramesHorizontal ? mH : mH / mFrames) : 0; }

private:
  APIBitmap* mBitmap = nullptr;
  int mW = 0;
  int mH = 0;
  int mFrames = 0;
  bool mFramesHorizontal = false;
  std::string mName;
};

}  // namespace igraphics
}  // namespace iplug
