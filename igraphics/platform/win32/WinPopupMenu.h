#pragma once
// Modal system pop-up menus (TrackPopupMenu with TPM_RETURNCMD).

#include <windows.h>

#include "igraphics/IGraphicsPlatform.h"

namespace iplug {
namespace igraphics {
namespace win {

// Shows the menu with its top left corner at a client position of `owner`
// (device pixels) and returns when it closes: the chosen item's index, or -1
// when it was dismissed, had no items, or could not be shown.
int ShowPopupMenu(HWND owner, const IPopupMenu& menu, float xPx, float yPx);

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
