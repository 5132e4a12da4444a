// The editor window's diagnostic door (igraphics/platform/IGraphicsWinDiagnostics.h),
// linked only into the test module (FLARN_EDITOR_DIAGNOSTICS=ON), whose window
// is compiled with IGRAPHICS_WIN_DIAGNOSTICS and keeps the counts reported
// here: it writes through the pointer a message brings, which no installed
// module may do. The read-back of the presented frame lives here too.
#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include "IGraphicsWin.h"
#include "VBlankShared.h"
#include "igraphics/IGraphics.h"
#include "igraphics/platform/IGraphicsWinDiagnostics.h"

#if !IGRAPHICS_WIN_DIAGNOSTICS
#error "the diagnostic door needs the window compiled with IGRAPHICS_WIN_DIAGNOSTICS"
#endif

namespace iplug {
namespace igraphics {

namespace {

// The back buffer of the current context, drawn but not yet swapped (the
// front buffer of a GL window does not read back reliably), as top-down RGBA
// rows of width x height; what lies outside the client area stays zero.
std::vector<uint8_t> ReadBackBuffer(int width, int height, int clientWidth, int clientHeight)
{
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
  const int rw = std::min(width, clientWidth);
  const int rh = std::min(height, clientHeight);
  if (rw <= 0 || rh <= 0)
    return pixels;
  std::vector<uint8_t> rows(static_cast<size_t>(rw) * rh * 4);
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, clientHeight - rh, rw, rh, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // Rows come bottom-up; flip them.
  for (int r = 0; r < rh; ++r)
    std::memcpy(pixels.data() + static_cast<size_t>(r) * width * 4,
                rows.data() + static_cast<size_t>(rh - 1 - r) * rw * 4, static_cast<size_t>(rw) * 4);
  return pixels;
}

}  // namespace

namespace win {

namespace {

// The caller's object the next wait of a vertical-blank thread waits for
// (the record's vblankHold), and how many threads wait for one now.
std::atomic<HANDLE> gHold{nullptr};
std::atomic<int32_t> gHeld{0};

}  // namespace

bool VBlankThread::UsesDisplayWait() const
{
  return mShared && mShared->usesDisplayWait.load(std::memory_order_relaxed);
}

void VBlankThread::SetStopTimeout(DWORD ms)
{
  mStopTimeoutMs = ms;
}

// A display wait that does not return until the test lets it: it ignores
// the stop event, as the display's own wait would.
bool HoldableVBlankWait(VBlankThread::Shared& s)
{
  if (HANDLE hold = gHold.exchange(nullptr))
  {
    gHeld.fetch_add(1);
    WaitForSingleObject(hold, INFINITE);
    gHeld.fetch_sub(1);
  }
  return WaitForVBlank(s);
}

}  // namespace win

win::VBlankThread::WaitFn IGraphicsWin::VBlankWait()
{
  return win::HoldableVBlankWait;
}

bool IGraphicsWin::HandleDiagnosticMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer)
{
  if (msg != kWinDiagMessage)
    return false;
  answer = AnswerDiagnostics(wParam, reinterpret_cast<IGraphicsWinDiagnostics*>(lParam));
  return true;
}

LRESULT IGraphicsWin::AnswerDiagnostics(WPARAM magic, IGraphicsWinDiagnostics* diag)
{
  if (magic != kWinDiagMagic || !diag || diag->structSize != sizeof(IGraphicsWinDiagnostics) || !mHWND)
    return 0;
  if (diag->vblankHold)
    win::gHold.store(reinterpret_cast<HANDLE>(static_cast<uintptr_t>(diag->vblankHold)));
  if (diag->vblankStopTimeoutMs)
    mVBlank.SetStopTimeout(diag->vblankStopTimeoutMs);
  diag->vblankThreadsHeld = win::gHeld.load();
  RECT rc = {};
  GetClientRect(mHWND, &rc);
  diag->clientWidth = rc.right - rc.left;
  diag->clientHeight = rc.bottom - rc.top;
  const draw::Surface* surface = mGraphics ? &mGraphics->GetSurface() : nullptr;
  diag->surfaceWidth = surface ? surface->Width() : 0;
  diag->surfaceHeight = surface ? surface->Height() : 0;
  diag->screenScale = mGraphics ? mGraphics->GetScreenScale() : 0;
  diag->pacing = mVBlank.Running() ? kWinPacingVBlankThread : (mTimer ? kWinPacingTimer : kWinPacingNone);
  diag->vblankThreadId = mVBlank.ThreadId();
  diag->vblankUsesDisplayWait = mVBlank.UsesDisplayWait() ? 1 : 0;
  diag->repaintRequests = mDoorCounts.repaintRequests;
  diag->staleRequestsSkipped = mDoorCounts.staleRequests;
  diag->presents = mDoorCounts.presents;
  diag->glMajor = diag->glMinor = 0;
  if (mGL.Valid() && mGL.MakeCurrent())
  {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::sscanf(version, "%d.%d", &diag->glMajor, &diag->glMinor) != 2)
      diag->glMajor = diag->glMinor = 0;
  }
  diag->pixelsRead = 0;

  if (!diag->glPixels || !diag->cpuPixels || !surface || surface->Empty() || !mGL.Valid())
    return static_cast<LRESULT>(kWinDiagMagic);
  const uint64_t bytes = static_cast<uint64_t>(surface->Width()) * surface->Height() * 4;
  if (diag->pixelCapacity < bytes)
    return static_cast<LRESULT>(kWinDiagMagic);

  // The last frame goes through the ordinary present path once more, read
  // back from the back buffer before its swap.
  if (mGL.TextureWidth() != surface->Width() || mGL.TextureHeight() != surface->Height())
    mGL.Upload(*surface, surface->Bounds());
  if (mGL.TextureWidth() != surface->Width() || mGL.TextureHeight() != surface->Height() ||
      !mGL.Draw(diag->clientWidth, diag->clientHeight))
    return static_cast<LRESULT>(kWinDiagMagic);
  const std::vector<uint8_t> readBack =
      ReadBackBuffer(surface->Width(), surface->Height(), diag->clientWidth, diag->clientHeight);
  if (!mGL.Swap())
    return static_cast<LRESULT>(kWinDiagMagic);
  mDoorCounts.Present();
  std::memcpy(diag->glPixels, readBack.data(), static_cast<size_t>(bytes));
  std::memcpy(diag->cpuPixels, surface->Data(), static_cast<size_t>(bytes));
  diag->pixelsRead = 1;
  return static_cast<LRESULT>(kWinDiagMagic);
}

}  // namespace igraphics
}  // namespace iplug
