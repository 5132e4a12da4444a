// The host's IComponentHandler(2,3): records every call a plug-in makes, and
// hands out context menus that record how they were shown.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "vst3/ivstcontextmenu.h"
#include "vst3/ivsteditcontroller.h"
#include "vst3_test_host/host_object.h"

namespace vst3_test_host {

// What a host shows of one context menu: its items and where it popped up.
// Kept apart from the menu object so that inspecting it after the plug-in has
// released the menu holds no plug-in object alive.
struct ContextMenuLog
{
  struct Popup
  {
    Steinberg::UCoord x, y;
  };
  Steinberg::IPlugView* view = nullptr;
  bool hasParamId = false;
  Steinberg::Vst::ParamID paramId = Steinberg::Vst::kNoParamId;
  std::vector<Steinberg::Vst::IContextMenuItem> items;  // as they were at the last popup, or now
  std::vector<Popup> popups;
};

class ContextMenu : public HostObject<Steinberg::Vst::IContextMenu>
{
public:
  // chosenTag: the item a user picks when the menu pops up; null = dismissed.
  ContextMenu(Steinberg::IPlugView* view, const Steinberg::Vst::ParamID* paramId,
              std::shared_ptr<ContextMenuLog> log, const Steinberg::int32* chosenTag);

  Steinberg::int32 PLUGIN_API getItemCount() override;
  Steinberg::tresult PLUGIN_API getItem(Steinberg::int32 index, Item& item,
                                        Steinberg::Vst::IContextMenuTarget** target) override;
  Steinberg::tresult PLUGIN_API addItem(const Item& item,
                                        Steinberg::Vst::IContextMenuTarget* target) override;
  Steinberg::tresult PLUGIN_API removeItem(const Item& item,
                                           Steinberg::Vst::IContextMenuTarget* target) override;
  // Records the position, then executes the chosen item's target, if any.
  Steinberg::tresult PLUGIN_API popup(Steinberg::UCoord x, Steinberg::UCoord y) override;

protected:
  ~ContextMenu() override;

private:
  struct Entry
  {
    Item item;
    Steinberg::Vst::IContextMenuTarget* target;  // holds a reference; may be null
  };
  void updateLog();  // called with mMutex held

  std::mutex mMutex;
  std::vector<Entry> mEntries;
  std::shared_ptr<ContextMenuLog> mLog;  // guarded by mMutex
  bool mHasChoice;
  Steinberg::int32 mChoice;
};

class ComponentHandler
  : public HostObject<Steinberg::Vst::IComponentHandler, Steinberg::Vst::IComponentHandler2,
                      Steinberg::Vst::IComponentHandler3>
{
public:
  enum class Call
  {
    BeginEdit,
    PerformEdit,
    EndEdit,
    RestartComponent,
    SetDirty,
    RequestOpenEditor,
    StartGroupEdit,
    FinishGroupEdit,
    CreateContextMenu,
  };
  struct Record
  {
    Call call;
    Steinberg::Vst::ParamID id = 0;        // edits, context menu (kNoParamId when none given)
    Steinberg::Vst::ParamValue value = 0;  // performEdit
    Steinberg::int32 flags = 0;            // restartComponent; setDirty state as 0/1
    std::string text = {};                 // requestOpenEditor name
  };

  Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id,
                                            Steinberg::Vst::ParamValue value) override;
  Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override;

  Steinberg::tresult PLUGIN_API setDirty(Steinberg::TBool state) override;
  Steinberg::tresult PLUGIN_API requestOpenEditor(Steinberg::FIDString name) override;
  Steinberg::tresult PLUGIN_API startGroupEdit() override;
  Steinberg::tresult PLUGIN_API finishGroupEdit() override;

  // The caller (the plug-in) owns the returned menu; the handler keeps only its log.
  Steinberg::Vst::IContextMenu* PLUGIN_API createContextMenu(Steinberg::IPlugView* view,
                                                             const Steinberg::Vst::ParamID* paramId) override;

  std::vector<Record> records() const;
  std::vector<Record> takeRecords();  // returns and clears
  // Snapshots of every menu created so far, oldest first.
  std::vector<ContextMenuLog> contextMenus() const;
  // Tag that every menu created from now on picks when popped up.
  void chooseOnPopup(Steinberg::int32 tag);

private:
  void add(Record record);

  mutable std::mutex mMutex;
  std::vector<Record> mRecords;
  std::vector<std::shared_ptr<ContextMenuLog>> mMenus;
  bool mHasChoice = false;
  Steinberg::int32 mChoice = 0;
};

}  // namespace vst3_test_host
