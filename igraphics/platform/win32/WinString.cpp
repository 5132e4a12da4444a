/*
 * Converts between UTF-8 and UTF-16 in two passes each: the first call only measures, the second
 * fills a buffer of that size, and the terminating null is then cut off.
 */
#include "WinString.h"

#include <windows.h>

namespace iplug {
namespace igraphics {
namespace win {

std::wstring Utf8ToWide(const char* utf8)
{
  if (!utf8 || !*utf8)
    return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  // With -1 as the length, n counts the terminating null: 0 means the call failed and 1 means only
  // the null, so both give an empty string.
  if (n <= 1)
    return {};
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &out[0], n);
  // For "ab", n is 3; the buffer takes "ab" plus the null and is cut back to 2.
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

std::string WideToUtf8(const wchar_t* wide)
{
  if (!wide || !*wide)
    return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1)
    return {};
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, &out[0], n, nullptr, nullptr);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
