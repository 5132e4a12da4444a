// Host context menus for parameters (IComponentHandler3 and the menu interfaces).
#pragma once

#include <cstddef>

#include "vst3/funknown.h"
#include "vst3/iplugview.h"
#include "vst3/vsttypes.h"

namespace Steinberg {
namespace Vst {

// Declared ahead so that IComponentHandler3 can return an IContextMenu pointer before the class is
// defined.
class IContextMenu;

class IComponentHandler3 : public FUnknown
{
public:
  // paramID may be null; the caller releases the returned menu.
  virtual IContextMenu* PLUGIN_API createContextMenu(IPlugView* plugView, const ParamID* paramID) = 0;

  SMTG_DECLARE_IID(IComponentHandler3, 0x69F11617, 0xD26B400D, 0xA4B6B964, 0x7B6EBBAB)
};

class IContextMenuTarget : public FUnknown
{
public:
  virtual tresult PLUGIN_API executeMenuItem(int32 tag) = 0;

  SMTG_DECLARE_IID(IContextMenuTarget, 0x3CDF2E75, 0x85D34144, 0xBF86D36B, 0xD7C4894D)
};

// name is 128 char16 units (256 bytes), so tag sits at 256, flags at 260, and the size is 264.
struct IContextMenuItem
{
  String128 name;
  int32 tag;
  int32 flags;

  // The group flags are compound: kIsGroupStart is 8 | 2 = 10 and kIsGroupEnd is 16 | 1 = 17;
  // testing (flags & kIsGroupStart) == kIsGroupStart keeps a plain disabled item from passing as a
  // group start.
  enum Flags
  {
    kIsSeparator = 1 << 0,
    kIsDisabled = 1 << 1,
    kIsChecked = 1 << 2,
    kIsGroupStart = 1 << 3 | kIsDisabled,
    kIsGroupEnd = 1 << 4 | kIsSeparator
  };
};

static_assert(sizeof(IContextMenuItem) == 264 && offsetof(IContextMenuItem, tag) == 256,
              "IContextMenuItem layout");

// Items are added and removed along with an optional target; getItem hands back both the item and
// its target, and popup shows the menu at x, y.
class IContextMenu : public FUnknown
{
public:
  using Item = IContextMenuItem;

  virtual int32 PLUGIN_API getItemCount() = 0;
  virtual tresult PLUGIN_API getItem(int32 index, Item& item, IContextMenuTarget** target) = 0;
  virtual tresult PLUGIN_API addItem(const Item& item, IContextMenuTarget* target) = 0;
  virtual tresult PLUGIN_API removeItem(const Item& item, IContextMenuTarget* target) = 0;
  virtual tresult PLUGIN_API popup(UCoord x, UCoord y) = 0;

  SMTG_DECLARE_IID(IContextMenu, 0x2E93C863, 0x0C9C4588, 0x97DBECF5, 0xAD17817D)
};

}  // namespace Vst
}  // namespace Steinberg
