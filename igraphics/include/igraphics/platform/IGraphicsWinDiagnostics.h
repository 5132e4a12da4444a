#pragma once
// A diagnostic door into an open Win32 editor window, for in-process tests.
// Only a module built with FLARN_EDITOR_DIAGNOSTICS=ON answers it (a test
// build, never the one users install): the window trusts lParam as a pointer
// into the caller's memory, and any program on the desktop can send a
// window message. Elsewhere the message falls through to DefWindowProc (0).
//
// Send (SendMessage, not PostMessage: the answer is written before it
// returns) kWinDiagMessage to the editor's child window with a pointer to an
// IGraphicsWinDiagnostics as lParam and kWinDiagMagic as wParam. The window
// answers on its own (UI) thread and returns kWinDiagMagic when it filled
// the record, 0 otherwise (wrong magic, null record, wrong structSize).
//
// When both pixel pointers are set, their capacity holds width x height x 4
// bytes and the window presents through OpenGL, it first presents its whole
// last frame again through the ordinary presentation path, reads the back
// buffer back with glReadPixels just before the buffer swap (the front buffer
// of a GL window cannot be read reliably) and copies the CPU-rendered frame
// beside it; pixelsRead then says 1.
// Both images are top-down rows of R, G, B, A bytes, width x 4 bytes a row;
// the CPU frame is premultiplied, which is what the window shows.
//
// Two inputs stand in for a display whose vertical-blank wait does not return
// (switched off or removed), applied before the record is filled; 0 changes
// nothing. vblankHold, a HANDLE of a waitable object of the caller: the next
// wait of a vertical-blank thread of the module waits for that object alone,
// deaf to the thread's stop, until it is signalled; the caller keeps it open
// until that thread has ended, which may be after the module was released.
// vblankStopTimeoutMs: how long closing this window waits for its thread
// from now on (else 10 s).
//
// Dependency-free on purpose: a test host includes it without the graphics
// layer.

#include <cstdint>

namespace iplug {
namespace igraphics {

// WM_APP + 0x2F1A: private to the editor's window class.
constexpr unsigned kWinDiagMessage = 0x8000u + 0x2F1Au;
constexpr uintptr_t kWinDiagMagic = 0x4947446Du;  // "IGDm"

enum EWinPacing : int32_t
{
  kWinPacingNone = 0,
  kWinPacingVBlankThread = 1,  // the vertical-blank thread posts repaint requests
  kWinPacingTimer = 2          // the 15 ms window timer (systems before Windows 8)
};

struct IGraphicsWinDiagnostics
{
  uint32_t structSize = sizeof(IGraphicsWinDiagnostics);  // set by the caller

  // Filled by the window.
  int32_t clientWidth = 0;  // client area, device pixels
  int32_t clientHeight = 0;
  int32_t surfaceWidth = 0;  // the CPU frame (and the GL read-back), device pixels
  int32_t surfaceHeight = 0;
  int32_t screenScale = 0;  // the integer pixel density in use
  int32_t pacing = kWinPacingNone;
  uint32_t vblankThreadId = 0;        // 0 when no vertical-blank thread runs
  int32_t vblankUsesDisplayWait = 0;  // 1: the display's vertical-blank wait, 0: 16 ms sleeps
  uint64_t repaintRequests = 0;       // paced repaint requests received (WM_USER + 1 or timer)
  uint64_t staleRequestsSkipped = 0;
  uint64_t presents = 0;  // buffer swaps so far
  int32_t glMajor = 0;    // the context's OpenGL version
  int32_t glMinor = 0;

  // Optional read-back (caller-owned buffers, top-down RGBA8).
  uint8_t* glPixels = nullptr;
  uint8_t* cpuPixels = nullptr;
  uint64_t pixelCapacity = 0;  // bytes available in each buffer
  int32_t pixelsRead = 0;      // 1 when both images were written

  // Optional control of the vertical-blank thread (see above).
  uint64_t vblankHold = 0;
  uint32_t vblankStopTimeoutMs = 0;
  int32_t vblankThreadsHeld = 0;  // filled: threads of the module inside a held wait now
};

}  // namespace igraphics
}  // namespace iplug
