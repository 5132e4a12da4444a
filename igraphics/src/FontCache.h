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

// Installed fonts by the font file they came from: one installed copy per
// file, shared by every context, so reopening editors does not pile up copies.
bool IsInstalled(const std::string& fontFile);
// Keeps the install for fontFile; when the file is already installed (or the
// install is null) the cache keeps what it has.
void KeepInstalled(const std::string& fontFile, std::unique_ptr<IPlatformFontInstall> install);
void KeepSystemFont(const std::string& fontID, std::unique_ptr<IPlatformSystemFont> font);
// Registers the font for drawing under fontID. When the ID is already
// registered the data held for it stays (registered again); returns false
// for a null font.
bool Register(const std::string& fontID, std::shared_ptr<draw::Font> font);
// The font registered under fontID, or null.
std::shared_ptr<draw::Font> Find(const std::string& fontID);

}  // namespace FontCache

}  // namespace igraphics
}  // namespace iplug
