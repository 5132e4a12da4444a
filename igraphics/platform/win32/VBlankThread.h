#pragma once
// The thread that paces the editor's repaints: it waits for the display's
// vertical blank (or sleeps 16 ms where that wait is not available) and posts
// a repaint request, WM_USER + 1 with a running count as wParam, to the
// window. It never draws. Painting happens when the UI thread handles the
// request; a request that is no longer the latest is skipped there.
// The thread holds its own reference to the module from its start to its
// last instruction (FreeLibraryAndExitThread): a display wait that outlasts
// Stop()'s limit must not return into code the host has since unloaded.

#include <windows.h>

#include <cstdint>
#include <memory>

namespace iplug {
namespace igraphics {
namespace win {

constexpr UINT kRepaintRequestMessage = WM_USER + 1;

// How long Stop() waits for the thread to end.
constexpr DWORD kVBlankStopTimeoutMs = 10000;

class VBlankThread
{
public:
  VBlankThread() = default;
  ~VBlankThread() { Stop(); }

  VBlankThread(const VBlankThread&) = delete;
  VBlankThread& operator=(const VBlankThread&) = delete;

  struct Shared;  // state the thread owns a share of (VBlankShared.h)
  // The thread's wait for the next vertical blank; false once a stop was
  // asked for. WaitForVBlank (VBlankShared.h) is the real one.
  using WaitFn = bool (*)(Shared&);

  // Starts posting to `window` at time-critical priority, waiting with
  // `wait`. False when the thread could not be made or one is already running.
  bool Start(HWND window, WaitFn wait);
  // Stops the thread and waits up to kVBlankStopTimeoutMs for it to end.
  // A thread still stuck in the display wait after that keeps only its own
  // shared state and its module reference alive and ends on its own; it
  // posts nothing more.
  void Stop();
  bool Running() const { return mThread != nullptr; }

  // The count of the latest request posted (read on the UI thread to judge
  // whether a request is stale).
  uint64_t LatestRequest() const;
  DWORD ThreadId() const { return mThreadId; }
  // True when the display's vertical-blank wait is in use (else 16 ms sleeps).
  // Only the diagnostic door asks: defined in IGraphicsWinDiagnostics.cpp.
  bool UsesDisplayWait() const;
  // Shortens Stop()'s limit, so that a test need not wait 10 s for it. Only
  // the diagnostic door sets it: defined in IGraphicsWinDiagnostics.cpp.
  void SetStopTimeout(DWORD ms);

private:
  std::shared_ptr<Shared> mShared;
  HANDLE mThread = nullptr;
  DWORD mThreadId = 0;
  DWORD mStopTimeoutMs = kVBlankStopTimeoutMs;
};

// True on Windows 8 and later, where the vertical-blank thread paces the
// window; older systems use a 15 ms window timer instead.
bool UseVBlankPacing();

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
