#include "WinPopupMenu.h"

#include <cmath>

#include "WinString.h"

namespace iplug {
namespace igraphics {
namespace win {

int ShowPopupMenu(HWND owner, const IPopupMenu& menu, float xPx, float yPx)
{
  if (!owner || !IsWindow(owner) || menu.NItems() == 0 || !std::isfinite(xPx) || !std::isfinite(yPx))
    return -1;

  HMENU hMenu = CreatePopupMenu();
  if (!hMenu)
    return -1;
  // Command IDs are index + 1: TrackPopupMenu answers 0 for "nothing chosen".
  for (int i = 0; i < menu.NItems(); ++i)
  {
    const IPopupMenuItem& item = menu.mItems[static_cast<size_t>(i)];
    const std::wstring text = Utf8ToWide(item.mText.c_str());
    UINT flags = MF_STRING;
    if (item.mChecked)
      flags |= MF_CHECKED;
    if (!item.mEnabled)
      flags |= MF_GRAYED;
    AppendMenuW(hMenu, flags, static_cast<UINT_PTR>(i + 1), text.c_str());
  }

  POINT pt = {static_cast<LONG>(std::lround(xPx)), static_cast<LONG>(std::lround(yPx))};
  ClientToScreen(owner, &pt);
  // The menu only tracks keys and closes on outside clicks when its owner is
  // the foreground window's thread; SetForegroundWindow on the root makes sure.
  HWND root = GetAncestor(owner, GA_ROOT);
  if (root)
    SetForegroundWindow(root);
  const BOOL cmd = TrackPopupMenu(
      hMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTBUTTON | TPM_RIGHTBUTTON,
      pt.x, pt.y, 0, owner, nullptr);
  DestroyMenu(hMenu);
  // The documented companion of SetForegroundWindow above: lets a second
  // pop-up open at once.
  PostMessageW(owner, WM_NULL, 0, 0);

  const int idx = static_cast<int>(cmd) - 1;
  return (idx >= 0 && idx < menu.NItems()) ? idx : -1;
}

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
