#pragma once
// UTF-8 <-> UTF-16 for the wide Win32 calls; the graphics layer speaks UTF-8.

#include <string>

namespace iplug {
namespace igraphics {
namespace win {

// Invalid input is replaced, never rejected; null gives an empty string.
std::wstring Utf8ToWide(const char* utf8);
std::string WideToUtf8(const wchar_t* wide);

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
