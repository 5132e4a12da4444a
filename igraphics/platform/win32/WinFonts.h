#pragma once
// The font installed for this process from memory, and system fonts made
// from it whose face and data can be read back.

#include <windows.h>

#include <memory>

#include "igraphics/IGraphicsPlatform.h"

namespace iplug {
namespace igraphics {
namespace win {

// AddFontMemResourceEx: private to the process. Null for empty or unusable bytes.
std::unique_ptr<IPlatformFontInstall> InstallFontFromMemory(const uint8_t* data, size_t size);

// CreateFontIndirect with the request's face (cut to what LOGFONT holds),
// weight, italic and underline, the default character set and TrueType output
// precision. Null when the system makes no font.
std::unique_ptr<IPlatformSystemFont> CreateSystemFont(const PlatformFontRequest& request);

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
