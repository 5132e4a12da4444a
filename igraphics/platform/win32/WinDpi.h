#pragma once
// The window's dots per inch and the integer screen scale derived from them.

#include <windows.h>

namespace iplug {
namespace igraphics {
namespace win {

// 96 or unknown (0 or less) -> 1; otherwise dpi / 96 rounded, at least 1.
int ScaleFromDpi(int dpi);

// GetDpiForWindow where the system has it (looked up at run time, so the
// module still loads on systems without it), else the device context's
// LOGPIXELSX. 0 when neither answers (e.g. a null or destroyed window).
int WindowDpi(HWND hwnd);

inline int WindowDpiScale(HWND hwnd)
{
  return ScaleFromDpi(WindowDpi(hwnd));
}

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
