#include "WinUrl.h"

#include <windows.h>
// after windows.h, which they need
#include <shellapi.h>
#include <wininet.h>

#include "WinString.h"

namespace iplug {
namespace igraphics {
namespace win {

bool IsOnline()
{
  DWORD flags = 0;
  return InternetGetConnectedState(&flags, 0) != FALSE;
}

bool OpenURL(const char* url)
{
  if (!url || !*url)
    return false;
  const std::wstring wide = Utf8ToWide(url);
  if (wide.empty())
    return false;
  // ShellExecute answers a value above 32 on success; it does not wait for the browser.
  const HINSTANCE result = ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
