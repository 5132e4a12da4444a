#pragma once
// The window's OpenGL context (WGL) and the presentation of the CPU-rendered
// frame: the dirty area is uploaded into a texture, the texture is drawn over
// the whole client area and the buffers are swapped.

#include <windows.h>

#include <cstdint>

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

  // Makes the context current on the calling thread (a no-op when it is).
  bool MakeCurrent();

  // Copies `area` of the surface into the texture; the texture is remade
  // (and filled from the whole surface) when the surface size changed.
  void Upload(const draw::Surface& surface, const draw::RectI& area);
  // Draws the texture over the client area and swaps.
  bool Present(int clientWidth, int clientHeight) { return Draw(clientWidth, clientHeight) && Swap(); }
  // The two halves of Present(): between them the back buffer holds the frame.
  bool Draw(int clientWidth, int clientHeight);
  bool Swap();

  int TextureWidth() const { return mTexW; }
  int TextureHeight() const { return mTexH; }

private:
  HWND mWindow = nullptr;
  HDC mDC = nullptr;
  HGLRC mContext = nullptr;
  unsigned mTexture = 0;
  int mTexW = 0;  // the surface's size
  int mTexH = 0;
  int mAllocW = 0;  // the texture's size: powers of two, so OpenGL 1.1 drivers take it
  int mAllocH = 0;

  using SwapIntervalFn = BOOL(WINAPI*)(int);
  SwapIntervalFn mSwapInterval = nullptr;
};

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
