/*
 * Records every IComponentHandler call as a Record under mMutex, and hands out ContextMenu objects
 * whose state is mirrored into a ContextMenuLog. The handler keeps that log in mMenus, so tests
 * can inspect a menu even after the plug-in has released it. Menu and handler each lock their own
 * mMutex, while the shared logs are written and read under gLogMutex, always taken second. A tag
 * set with chooseOnPopup is copied into a menu when it is created, so it only affects menus
 * created afterwards.
 */
#include "vst3_test_host/component_handler.h"

#include <cstring>
#include <utility>

namespace vst3_test_host {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Log snapshots are shared with the handler, which reads them under this lock.
static std::mutex gLogMutex;

// ---- ContextMenu ----

ContextMenu::ContextMenu(IPlugView* view, const ParamID* paramId, std::shared_ptr<ContextMenuLog> log,
                         const int32* chosenTag)
  : mLog(std::move(log)),
    mHasChoice(chosenTag != nullptr),
    mChoice(chosenTag ? *chosenTag : 0)
{
  // The log is shared with the handler, so even these first fields are written under gLogMutex;
  // hasParamId tells a menu opened without a parameter apart from one whose id happens to equal
  // kNoParamId.
  std::lock_guard<std::mutex> lock(gLogMutex);
  mLog->view = view;
  mLog->hasParamId = paramId != nullptr;
  mLog->paramId = paramId ? *paramId : kNoParamId;
}

ContextMenu::~ContextMenu()
{
  // Each entry's target still holds the reference taken in addItem, given back when the plug-in
  // releases the menu.
  for (auto& e : mEntries)
    if (e.target)
      e.target->release();
}

void ContextMenu::updateLog()
{
  // Called with mMutex held. It rebuilds the whole item list, so the log matches mEntries after
  // every add or remove.
  std::lock_guard<std::mutex> lock(gLogMutex);
  mLog->items.clear();
  for (auto& e : mEntries)
    mLog->items.push_back(e.item);
}

int32 PLUGIN_API ContextMenu::getItemCount()
{
  std::lock_guard<std::mutex> lock(mMutex);
  return static_cast<int32>(mEntries.size());
}

tresult PLUGIN_API ContextMenu::getItem(int32 index, Item& item, IContextMenuTarget** target)
{
  std::lock_guard<std::mutex> lock(mMutex);
  // An out-of-range index returns kInvalidArgument and leaves item and target untouched.
  if (index < 0 || index >= static_cast<int32>(mEntries.size()))
    return kInvalidArgument;
  const Entry& e = mEntries[static_cast<size_t>(index)];
  item = e.item;
  if (target)
  {
    // An interface handed out through an out parameter carries a reference.
    *target = e.target;
    if (*target)
      (*target)->addRef();
  }
  return kResultTrue;
}

tresult PLUGIN_API ContextMenu::addItem(const Item& item, IContextMenuTarget* target)
{
  std::lock_guard<std::mutex> lock(mMutex);
  if (target)
    target->addRef();
  mEntries.push_back({item, target});
  updateLog();
  return kResultTrue;
}

tresult PLUGIN_API ContextMenu::removeItem(const Item& item, IContextMenuTarget* target)
{
  IContextMenuTarget* removed = nullptr;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mEntries.begin();
    // Only the first entry whose tag and target pointer both match is removed. An item added twice
    // needs two calls, and a matching tag with a different target is not found.
    while (it != mEntries.end() && !(it->item.tag == item.tag && it->target == target))
      ++it;
    if (it == mEntries.end())
      return kResultFalse;
    removed = it->target;
    mEntries.erase(it);
    updateLog();
  }
  // Outside the lock: the last release may call back into the menu.
  if (removed)
    removed->release();
  return kResultTrue;
}

tresult PLUGIN_API ContextMenu::popup(UCoord x, UCoord y)
{
  IContextMenuTarget* target = nullptr;
  int32 tag = 0;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    {
      std::lock_guard<std::mutex> logLock(gLogMutex);
      // Every popup call is logged, whether or not a choice is set or any entry matches.
      mLog->popups.push_back({x, y});
    }
    if (mHasChoice)
    {
      // The first entry with the chosen tag and a non-null target wins. The extra reference keeps
      // it alive after the lock is dropped, even if it is removed meanwhile.
      for (auto& e : mEntries)
      {
        if (e.item.tag == mChoice && e.target)
        {
          target = e.target;
          tag = e.item.tag;
          target->addRef();
          break;
        }
      }
    }
  }
  // Outside the lock: the target may edit the menu.
  if (target)
  {
    target->executeMenuItem(tag);
    target->release();
  }
  return kResultTrue;
}

// ---- ComponentHandler ----

void ComponentHandler::add(Record record)
{
  std::lock_guard<std::mutex> lock(mMutex);
  mRecords.push_back(std::move(record));
}

tresult PLUGIN_API ComponentHandler::beginEdit(ParamID id)
{
  add({Call::BeginEdit, id});
  return kResultTrue;
}

tresult PLUGIN_API ComponentHandler::performEdit(ParamID id, ParamValue value)
{
  add({Call::PerformEdit, id, value});
  return kResultTrue;
}

tresult PLUGIN_API ComponentHandler::endEdit(ParamID id)
{
  add({Call::EndEdit, id});
  return kResultTrue;
}

tresult PLUGIN_API ComponentHandler::restartComponent(int32 flags)
{
  add({Call::RestartComponent, 0, 0, flags});
  return kResultTrue;
}

tresult PLUGIN_API ComponentHandler::setDirty(TBool state)
{
  add({Call::SetDirty, 0, 0, state ? 1 : 0});
  return kResultTrue;
}

tresult PLUGIN_API ComponentHandler::requestOpenEditor(FIDString name)
{
  Record r{Call::RequestOpenEditor};
  // strnlen caps the copy at 256 bytes, so a name without a terminator is never read past that.
  if (name)
    r.text.assign(name, strnlen(name, 256));
  add(std::move(r));
  return kResultTrue;
}

tresult PLUGIN_API ComponentHandler::startGroupEdit()
{
  add({Call::StartGroupEdit});
  return kResultTrue;
}

tresult PLUGIN_API ComponentHandler::finishGroupEdit()
{
  add({Call::FinishGroupEdit});
  return kResultTrue;
}

IContextMenu* PLUGIN_API ComponentHandler::createContextMenu(IPlugView* view, const ParamID* paramId)
{
  auto log = std::make_shared<ContextMenuLog>();
  std::lock_guard<std::mutex> lock(mMutex);
  mRecords.push_back({Call::CreateContextMenu, paramId ? *paramId : kNoParamId});
  mMenus.push_back(log);
  // The new menu starts with one reference, which passes to the caller. mChoice is passed by
  // address but copied by the constructor.
  return new ContextMenu(view, paramId, std::move(log), mHasChoice ? &mChoice : nullptr);
}

std::vector<ComponentHandler::Record> ComponentHandler::records() const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mRecords;
}

std::vector<ComponentHandler::Record> ComponentHandler::takeRecords()
{
  std::lock_guard<std::mutex> lock(mMutex);
  // Returns the records and leaves the list empty, so a later call sees only newer calls.
  return std::exchange(mRecords, {});
}

std::vector<ContextMenuLog> ComponentHandler::contextMenus() const
{
  std::lock_guard<std::mutex> lock(mMutex);
  // Same lock order as the menu side (own mutex, then gLogMutex). The logs are copied, so callers
  // get a stable snapshot.
  std::lock_guard<std::mutex> logLock(gLogMutex);
  std::vector<ContextMenuLog> out;
  for (auto& m : mMenus)
    out.push_back(*m);
  return out;
}

void ComponentHandler::chooseOnPopup(int32 tag)
{
  std::lock_guard<std::mutex> lock(mMutex);
  mHasChoice = true;
  mChoice = tag;
}

}  // namespace vst3_test_host
