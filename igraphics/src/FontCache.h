#pragma once
// The process-wide font caches: installed fonts, their system font objects
// and the font data registered for drawing, each under a lock of its own.
// Every graphics context is a user from its creation to its destruction; the
// caches are emptied (and the installed fonts removed) when the last goes.

#include <memory>
#include <string>

#include "igraphics/IGraphicsPlatform.h"
#include "igraphics/draw/Font.h"

namespace iplug {
namespace igraphics {

namespace FontCache {

void AddUser();
void RemoveUser();

void KeepInstalled(std::unique_ptr<IPlatformFontInstall> install);
void KeepSystemFont(const std::string& fontID, std::unique_ptr<IPlatformSystemFont> font);
// Registers the font for drawing under fontID. When the ID is already
// registered the data held for it stays (registered again); returns false
// for a null font.
bool Register(const std::string& fontID, std::shared_ptr<draw::Font> font);
// The font registered under fontID, or null.
std::shared_ptr<draw::Font> Find(const std::string& fontID);

int NInstalled();

} // namespace FontCache

} // namespace igraphics
} // namespace iplug
