// The editor window's diagnostic door (igraphics/platform/IGraphicsWinDiagnostics.h),
// linked only into test builds of a module (FLARN_EDITOR_DIAGNOSTICS=ON): it
// writes through the pointer a message brings, which no installed module may do.
#include <cstring>
#include <vector>

#include "IGraphicsWin.h"
#include "igraphics/IGraphics.h"
#include "igraphics/platform/IGraphicsWinDiagnostics.h"

namespace iplug {
namespace igraphics {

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
  diag->repaintRequests = mRepaintRequests;
  diag->staleRequestsSkipped = mStaleRequests;
  diag->presents = mGL.NPresents() + mGDIBlits;
  diag->glMajor = mGL.GLMajor();
  diag->glMinor = mGL.GLMinor();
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
  std::vector<uint8_t> readBack;
  if (!mGL.Present(diag->clientWidth, diag->clientHeight, &readBack) || readBack.size() != bytes)
    return static_cast<LRESULT>(kWinDiagMagic);
  std::memcpy(diag->glPixels, readBack.data(), static_cast<size_t>(bytes));
  std::memcpy(diag->cpuPixels, surface->Data(), static_cast<size_t>(bytes));
  diag->pixelsRead = 1;
  return static_cast<LRESULT>(kWinDiagMagic);
}

}  // namespace igraphics
}  // namespace iplug
