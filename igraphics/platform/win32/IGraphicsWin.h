#pragma once
// The Win32 back end of the editor: a child window of the host's parent
// window, presented through OpenGL (WGL), repainted on the UI thread at the
// pace of the vertical-blank thread (or a 15 ms timer before Windows 8), with
// the mouse routed to the graphics context and unused keys passed to the
// host's root window.

#include <windows.h>

#include <cstdint>

#include "VBlankThread.h"
#include "WglPresenter.h"
#include "WinCursor.h"
#include "igraphics/IGraphicsPlatform.h"
#include "igraphics/IGraphicsStructs.h"

namespace iplug {
namespace igraphics {

struct IGraphicsWinDiagnostics;

// What the window counts for the diagnostic door alone. The test module's
// window is compiled with IGRAPHICS_WIN_DIAGNOSTICS and keeps the counts; in
// the product this type is empty and every count compiles to nothing.
struct WinDoorCounts
{
#if IGRAPHICS_WIN_DIAGNOSTICS
  uint64_t repaintRequests = 0;  // paced repaint requests received
  uint64_t staleRequests = 0;    // requests skipped for a newer one
  uint64_t presents = 0;         // frames shown: buffer swaps and GDI blits
  void RepaintRequest()
  {
    ++repaintRequests;
  }
  void StaleRequest()
  {
    ++staleRequests;
  }
  void Present()
  {
    ++presents;
  }
#else
  void RepaintRequest() {}
  void StaleRequest() {}
  void Present() {}
#endif
};

class IGraphicsWin final : public IGraphicsPlatform
{
public:
  IGraphicsWin() = default;
  ~IGraphicsWin() override;

  void SetGraphics(IGraphics* graphics) override { mGraphics = graphics; }

  void* OpenWindow(void* parent, int widthPx, int heightPx, int fps) override;
  void CloseWindow() override;
  bool WindowIsOpen() const override { return mHWND != nullptr; }
  void ResizeWindow(int widthPx, int heightPx) override;
  int WindowDpiScale() const override;
  int ParentDpiScale(void* parent) const override;
  void PresentArea(const draw::Surface& surface, const draw::RectI& area) override;

  void SetMouseCapture(bool capture) override;
  void HideCursor(bool hide, bool returnToStart) override;
  void MoveCursor(float xPx, float yPx) override;

  int ShowPopupMenu(const IPopupMenu& menu, float xPx, float yPx) override;
  bool IsOnline() const override;
  bool OpenURL(const char* url) override;

  std::unique_ptr<IPlatformFontInstall> InstallFontFromMemory(const uint8_t* data, size_t size) override;
  std::unique_ptr<IPlatformSystemFont> CreateSystemFont(const PlatformFontRequest& request) override;

  HWND GetHWND() const { return mHWND; }

private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);

  void StartPacing(int fps);
  void StopPacing();
  // One paced repaint: screen scale check, then the dirty areas drawn and shown.
  void PacedRepaint();
  void PresentNow();
  void BlitWithGDI(const draw::Surface& surface, const draw::RectI& area);
  // The window is going away (our own close or the host destroying its parent).
  void ReleaseWindowResources();
  void ReleaseWindowClass();

  IMouseMod ModFromKeyState(WPARAM keyState) const;
  void ClientToEditor(LPARAM lParam, float& x, float& y) const;
  bool OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // The diagnostic door (IGraphicsWinDiagnostics.h). Defined by one of two
  // objects the module links: IGraphicsWinDiagnostics.cpp in the test module,
  // IGraphicsWinNoDiagnostics.cpp (never handles it) in the product.
  bool HandleDiagnosticMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer);
  LRESULT AnswerDiagnostics(WPARAM magic, IGraphicsWinDiagnostics* diag);
  // The vertical-blank thread's wait, defined beside the door: the real one
  // in the product, one the door can hold in the test module.
  static win::VBlankThread::WaitFn VBlankWait();

  IGraphics* mGraphics = nullptr;
  HWND mHWND = nullptr;
  HWND mParent = nullptr;
  HWND mLastParent = nullptr;  // answers WindowDpiScale() after a close
  bool mHoldsClass = false;

  win::WglPresenter mGL;
  win::VBlankThread mVBlank;
  UINT_PTR mTimer = 0;
  win::WinCursor mCursor;

  bool mInPacedPaint = false;
  bool mSwapPending = false;
  bool mInMouseHandler = false;
  bool mTrackingLeave = false;
  float mLastX = 0.f;  // last pointer position, editor units
  float mLastY = 0.f;

  int mLastDpiScale = 1;
  uint64_t mLastPaintedRequest = 0;
  [[no_unique_address]] WinDoorCounts mDoorCounts;
};

}  // namespace igraphics
}  // namespace iplug
