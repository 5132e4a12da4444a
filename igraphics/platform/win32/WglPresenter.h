#pragma once
// The window's OpenGL context (WGL) and the presentation of the CPU-rendered
// frame: the dirty area is uploaded into a texture, the texture is drawn over
// the whole client area and the buffers are swapped.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "igraphics/draw/Geometry.h"
#include "igraphics/draw/Surface.h"

namespace iplug {
namespace igraphics {
namespace win {

class WglPresenter
{
public:
  WglPresenter() = default;
  ~WglPresenter() { Destroy(); }

  WglPresenter(const WglPresenter&) = delete;
  WglPresenter& operator=(const WglPresenter&) = delete;

  // Pixel format (32-bit colour, 8-bit alpha, double buffer) and context on
  // the window's own DC (the class has CS_OWNDC), then the entry points
  // beyond OpenGL 1.1 through wglGetProcAddress while the context is current.
  bool Create(HWND window);
  void Destroy();
  bool Valid() const { return mContext != nullptr; }

  // Copies `area` of the surface into the texture; the texture is remade
  // (and filled from the whole surface) when the surface size changed.
  void Upload(const draw::Surface& surface, const draw::RectI& area);
  // Draws the texture over the client area and swaps. With `readBack`
  // (width x height x 4 bytes), the back buffer is read first, as top-down
  // RGBA rows of the texture's size.
  bool Present(int clientWidth, int clientHeight, std::vector<uint8_t>* readBack = nullptr);

  int TextureWidth() const { return mTexW; }
  int TextureHeight() const { return mTexH; }
  uint64_t NPresents() const { return mNPresents; }
  int GLMajor() const { return mMajor; }
  int GLMinor() const { return mMinor; }

private:
  bool MakeCurrent();

  HWND mWindow = nullptr;
  HDC mDC = nullptr;
  HGLRC mContext = nullptr;
  unsigned mTexture = 0;
  int mTexW = 0;  // the surface's size
  int mTexH = 0;
  int mAllocW = 0;  // the texture's size: powers of two, so OpenGL 1.1 drivers take it
  int mAllocH = 0;
  int mMajor = 0;
  int mMinor = 0;
  uint64_t mNPresents = 0;

  using SwapIntervalFn = BOOL(WINAPI*)(int);
  SwapIntervalFn mSwapInterval = nullptr;
};

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
