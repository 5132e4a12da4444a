#pragma once
// The headless platform: a "window" that is only a pixel buffer. Tests drive
// it (mouse events go straight to IGraphics) and read back what a real window
// system would have been asked to do.

#include <functional>
#include <string>
#include <vector>

#include "igraphics/IGraphicsPlatform.h"

namespace iplug {
namespace igraphics {

class IGraphicsHeadless : public IGraphicsPlatform
{
public:
  struct CursorEvent
  {
    enum Kind
    {
      kHide,
      kShow,
      kMove
    } kind;
    float x = 0.f;  // device pixels; for kShow the position the pointer returns to, if any
    float y = 0.f;
    bool returnToStart = false;
  };

  // Every new headless platform starts with these (tests set them before an
  // editor opens; the view makes the context, not the test). The DPI scale is
  // that of the screen the window and its parent lie on.
  static void SetDefaultDpiScale(int scale);
  static void SetDefaultOnline(bool online);

  IGraphicsHeadless();

  // IGraphicsPlatform
  void* OpenWindow(void* parent, int widthPx, int heightPx, int fps) override;
  void CloseWindow() override;
  bool WindowIsOpen() const override { return mOpen; }
  void ResizeWindow(int widthPx, int heightPx) override;
  int WindowDpiScale() const override { return mDpiScale; }
  // The parent lies on the window's screen.
  int ParentDpiScale(void* parent) const override { return parent ? mDpiScale : 1; }
  void PresentArea(const draw::Surface& surface, const draw::RectI& area) override;
  void SetMouseCapture(bool capture) override;
  void HideCursor(bool hide, bool returnToStart) override;
  void MoveCursor(float xPx, float yPx) override;
  int ShowPopupMenu(const IPopupMenu& menu, float xPx, float yPx) override;
  bool IsOnline() const override { return mOnline; }
  bool OpenURL(const char* url) override;
  std::unique_ptr<IPlatformFontInstall> InstallFontFromMemory(const uint8_t* data, size_t size) override;
  std::unique_ptr<IPlatformSystemFont> CreateSystemFont(const PlatformFontRequest& request) override;

  // --- test controls -------------------------------------------------------
  void SetDpiScale(int scale) { mDpiScale = scale; }
  void SetOnline(bool online) { mOnline = online; }
  // Answers pop-up menus; without one every menu is dismissed (-1).
  void SetPopupMenuHandler(std::function<int(const IPopupMenu&, float xPx, float yPx)> handler)
  {
    mMenuHandler = std::move(handler);
  }

  // --- what happened -------------------------------------------------------
  // The window's pixels: what was presented so far.
  const draw::Surface& WindowPixels() const { return mWindow; }
  bool WritePng(const std::string& path) const;
  int GetFPS() const { return mFPS; }
  int NPresents() const { return mNPresents; }
  const std::vector<draw::RectI>& PresentedAreas() const { return mPresented; }
  void ClearPresentedAreas() { mPresented.clear(); }
  const std::vector<std::pair<int, int>>& WindowResizes() const { return mResizes; }
  bool MouseIsCaptured() const { return mCaptured; }
  bool CursorIsHidden() const { return mCursorHidden; }
  const std::vector<CursorEvent>& CursorEvents() const { return mCursorEvents; }
  const std::vector<std::string>& OpenedURLs() const { return mURLs; }
  int NPopupMenus() const { return mNMenus; }
  // Fonts installed in the process through any headless platform, copies included.
  static int NInstalledFonts();

private:
  void* mParent = nullptr;
  bool mOpen = false;
  int mFPS = 0;
  int mDpiScale;
  bool mOnline;
  draw::Surface mWindow;
  int mNPresents = 0;
  std::vector<draw::RectI> mPresented;
  std::vector<std::pair<int, int>> mResizes;
  bool mCaptured = false;
  int mNCaptures = 0;
  bool mCursorHidden = false;
  float mCursorX = 0.f, mCursorY = 0.f;
  float mHiddenAtX = 0.f, mHiddenAtY = 0.f;
  bool mReturnToStart = false;
  std::vector<CursorEvent> mCursorEvents;
  std::vector<std::string> mURLs;
  int mNMenus = 0;
  std::function<int(const IPopupMenu&, float, float)> mMenuHandler;
};

}  // namespace igraphics
}  // namespace iplug
