#include "WinDpi.h"

namespace iplug {
namespace igraphics {
namespace win {

int ScaleFromDpi(int dpi)
{
  if (dpi <= 0 || dpi == USER_DEFAULT_SCREEN_DPI)
    return 1;
  // Rounded half away from zero in integers: 144 dpi (150 %) gives 2.
  const int scale = (dpi + USER_DEFAULT_SCREEN_DPI / 2) / USER_DEFAULT_SCREEN_DPI;
  return scale < 1 ? 1 : scale;
}

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

GetDpiForWindowFn ResolveGetDpiForWindow()
{
  // Windows 10 1607 and later only: a static import would stop the module
  // from loading on older systems.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32)
    return nullptr;
  return reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
}

}  // namespace

int WindowDpi(HWND hwnd)
{
  if (!hwnd || !IsWindow(hwnd))
    return 0;
  static const GetDpiForWindowFn getDpiForWindow = ResolveGetDpiForWindow();
  if (getDpiForWindow)
  {
    const UINT dpi = getDpiForWindow(hwnd);
    if (dpi > 0)
      return static_cast<int>(dpi);
  }
  HDC dc = GetDC(hwnd);
  if (!dc)
    return 0;
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(hwnd, dc);
  return dpi;
}

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
