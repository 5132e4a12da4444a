#pragma once
// Mouse capture and the pointer of one editor window: hidden during knob
// drags and put back where the drag began.

#include <windows.h>

namespace iplug {
namespace igraphics {
namespace win {

class WinCursor
{
public:
  // SetCapture / ReleaseCapture. Releasing is remembered so that the
  // window can tell its own release from a capture taken away by the system.
  void SetCapture(HWND window, bool capture);
  bool ReleasingCapture() const { return mReleasing; }

  // hide: the pointer disappears; with returnToStart it comes back, when
  // shown, where it was at that moment. Balanced: repeated calls do not stack.
  void Hide(bool hide, bool returnToStart);
  bool Hidden() const { return mHidden; }
  // Moves the pointer to a client position (device pixels).
  void Move(HWND window, float xPx, float yPx);

  // While hidden with returnToStart: when the pointer has come near an edge
  // of the screen it is put back at the start, so that a long drag never
  // stops at the edge. Returns true (and the pointer's new client position)
  // when it moved the pointer.
  bool KeepAwayFromScreenEdge(HWND window, POINT& clientPos);

private:
  bool mHidden = false;
  bool mReturnToStart = false;
  bool mReleasing = false;
  POINT mHiddenAt = {0, 0};  // screen coordinates
};

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
