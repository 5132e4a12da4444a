/*
 * Wraps Win32 pointer capture, hiding and moving for one window. Hide records the pointer's screen
 * position; showing it again and KeepAwayFromScreenEdge both return the pointer there, the latter
 * only between Hide(true, true) and the matching show.
 */
#include "WinCursor.h"

#include <cmath>

namespace iplug {
namespace igraphics {
namespace win {

void WinCursor::SetCapture(HWND window, bool capture)
{
  if (capture)
  {
    if (window && GetCapture() != window)
      ::SetCapture(window);
    return;
  }
  if (window && GetCapture() == window)
  {
    mReleasing = true;
    ReleaseCapture();
    mReleasing = false;
  }
}

void WinCursor::Hide(bool hide, bool returnToStart)
{
  if (hide)
  {
    if (mHidden)
      return;
    // Without a known position there is nowhere to return to, so returning is dropped.
    if (!GetCursorPos(&mHiddenAt))
      returnToStart = false;
    mReturnToStart = returnToStart;
    mHidden = true;
    ShowCursor(FALSE);
    return;
  }
  if (!mHidden)
    return;
  if (mReturnToStart)
    SetCursorPos(mHiddenAt.x, mHiddenAt.y);
  mHidden = false;
  mReturnToStart = false;
  ShowCursor(TRUE);
}

void WinCursor::Move(HWND window, float xPx, float yPx)
{
  if (!window || !std::isfinite(xPx) || !std::isfinite(yPx))
    return;
  // Rounded half away from zero: 10.5 becomes 11.
  POINT pt = {static_cast<LONG>(std::lround(xPx)), static_cast<LONG>(std::lround(yPx))};
  ClientToScreen(window, &pt);
  SetCursorPos(pt.x, pt.y);
}

bool WinCursor::KeepAwayFromScreenEdge(HWND window, POINT& clientPos)
{
  if (!mHidden || !mReturnToStart || !window)
    return false;
  constexpr int kMargin = 8;
  POINT screen = clientPos;
  ClientToScreen(window, &screen);
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (right <= left || bottom <= top)
    return false;
  // Strictly inside: with the virtual screen from 0 to 1920, x = 8 or 1912 already counts as at
  // the edge.
  if (screen.x > left + kMargin && screen.x < right - kMargin && screen.y > top + kMargin &&
      screen.y < bottom - kMargin)
    return false;
  if (!SetCursorPos(mHiddenAt.x, mHiddenAt.y))
    return false;
  // The caller gets the start point back in client coordinates.
  clientPos = mHiddenAt;
  ScreenToClient(window, &clientPos);
  return true;
}

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
