#include "WglPresenter.h"

#include <GL/gl.h>

namespace iplug {
namespace igraphics {
namespace win {

namespace {

// wglGetProcAddress answers only while a context is current, and some
// drivers return small integers instead of null for names they lack.
template <typename Fn> Fn LoadGLEntry(const char* name)
{
  PROC proc = wglGetProcAddress(name);
  const intptr_t value = reinterpret_cast<intptr_t>(proc);
  if (value == 0 || value == 1 || value == 2 || value == 3 || value == -1)
    return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
}

int NextPowerOfTwo(int v)
{
  int p = 1;
  while (p < v && p < (1 << 30))
    p <<= 1;
  return p;
}

}  // namespace

bool WglPresenter::Create(HWND window)
{
  Destroy();
  if (!window)
    return false;
  mWindow = window;
  mDC = GetDC(window);  // the class's own DC: valid until the window goes
  if (!mDC)
    return false;

  PIXELFORMATDESCRIPTOR pfd = {};
  pfd.nSize = sizeof(pfd);
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 32;
  pfd.cAlphaBits = 8;
  pfd.iLayerType = PFD_MAIN_PLANE;
  const int format = ChoosePixelFormat(mDC, &pfd);
  if (format == 0 || !SetPixelFormat(mDC, format, &pfd))
  {
    Destroy();
    return false;
  }
  mContext = wglCreateContext(mDC);
  if (!mContext || !wglMakeCurrent(mDC, mContext))
  {
    Destroy();
    return false;
  }

  // Our own thread paces the repaints; a swap that also waited for the
  // vertical blank would stall the host's UI thread for up to a frame.
  mSwapInterval = LoadGLEntry<SwapIntervalFn>("wglSwapIntervalEXT");
  if (mSwapInterval)
    mSwapInterval(0);
  return true;
}

void WglPresenter::Destroy()
{
  if (mContext)
  {
    if (MakeCurrent() && mTexture)
    {
      GLuint tex = mTexture;
      glDeleteTextures(1, &tex);
    }
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(mContext);
  }
  if (mDC && mWindow)
    ReleaseDC(mWindow, mDC);
  mContext = nullptr;
  mDC = nullptr;
  mWindow = nullptr;
  mTexture = 0;
  mTexW = mTexH = mAllocW = mAllocH = 0;
  mSwapInterval = nullptr;
}

bool WglPresenter::MakeCurrent()
{
  if (!mContext)
    return false;
  if (wglGetCurrentContext() == mContext && wglGetCurrentDC() == mDC)
    return true;
  return wglMakeCurrent(mDC, mContext) != FALSE;
}

void WglPresenter::Upload(const draw::Surface& surface, const draw::RectI& area)
{
  if (surface.Empty() || !MakeCurrent())
    return;

  draw::RectI rect = area.Intersect(surface.Bounds());
  if (!mTexture || mTexW != surface.Width() || mTexH != surface.Height())
  {
    if (!mTexture)
    {
      GLuint tex = 0;
      glGenTextures(1, &tex);
      mTexture = tex;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const int allocW = NextPowerOfTwo(surface.Width());
    const int allocH = NextPowerOfTwo(surface.Height());
    if (maxSize > 0 && (allocW > maxSize || allocH > maxSize))
      return;  // nothing sensible to show; the window keeps its last picture
    glBindTexture(GL_TEXTURE_2D, mTexture);
    // Pixels map 1:1 onto the client area: no filtering wanted.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, allocW, allocH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    mAllocW = allocW;
    mAllocH = allocH;
    mTexW = surface.Width();
    mTexH = surface.Height();
    rect = surface.Bounds();  // a new texture needs every pixel
  }
  if (rect.Empty())
    return;

  glBindTexture(GL_TEXTURE_2D, mTexture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, surface.Width());
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, rect.l);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, rect.t);
  glTexSubImage2D(GL_TEXTURE_2D, 0, rect.l, rect.t, rect.W(), rect.H(), GL_RGBA, GL_UNSIGNED_BYTE,
                  surface.Data());
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

bool WglPresenter::Draw(int clientWidth, int clientHeight)
{
  if (!MakeCurrent() || clientWidth <= 0 || clientHeight <= 0)
    return false;

  glViewport(0, 0, clientWidth, clientHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Client coordinates: origin top left, y down, one unit per pixel.
  glOrtho(0.0, clientWidth, clientHeight, 0.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);

  if (mTexture && mTexW > 0 && mTexH > 0)
  {
    // The surface is premultiplied: drawn without blending it shows as
    // composited over black, like the CPU frame itself.
    const float u = static_cast<float>(mTexW) / static_cast<float>(mAllocW);
    const float v = static_cast<float>(mTexH) / static_cast<float>(mAllocH);
    const float w = static_cast<float>(mTexW);
    const float h = static_cast<float>(mTexH);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    glTexCoord2f(0.f, 0.f);
    glVertex2f(0.f, 0.f);
    glTexCoord2f(u, 0.f);
    glVertex2f(w, 0.f);
    glTexCoord2f(u, v);
    glVertex2f(w, h);
    glTexCoord2f(0.f, v);
    glVertex2f(0.f, h);
    glEnd();
    glDisable(GL_TEXTURE_2D);
  }

  return true;
}

bool WglPresenter::Swap()
{
  return mDC && SwapBuffers(mDC) != FALSE;
}

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
