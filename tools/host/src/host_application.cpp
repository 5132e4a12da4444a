/*
 * Answers IHostApplication with a settable name and, on Linux, acts as the run loop. Each
 * registered timer and event handler is kept with one added reference until it is unregistered or
 * this object is destroyed. Nothing here schedules timers by their interval; a test drives them
 * with fireTimers, which calls onTimer once per registration. The lists and the name are guarded
 * by mMutex, and handlers are released outside it.
 */
#include "vst3_test_host/host_application.h"

#include <algorithm>

#include "vst3_test_host/strings.h"

namespace vst3_test_host {

using namespace Steinberg;

HostApplication::HostApplication(std::u16string name) : mName(std::move(name)) {}

HostApplication::~HostApplication()
{
#if !defined(_WIN32)
  // Whatever a plug-in forgot to unregister still holds our reference.
  for (auto& t : mTimers)
    t.handler->release();
  for (auto& e : mEventHandlers)
    e.handler->release();
#endif
}

void HostApplication::setName(std::u16string name)
{
  std::lock_guard<std::mutex> lock(mMutex);
  mName = std::move(name);
}

tresult PLUGIN_API HostApplication::getName(Vst::String128 name)
{
  if (!name)
    return kInvalidArgument;
  std::lock_guard<std::mutex> lock(mMutex);
  // copyToString128 cuts the name at 127 units, so the buffer stays terminated.
  copyToString128(mName, name);
  return kResultOk;
}

tresult PLUGIN_API HostApplication::createInstance(TUID, TUID, void** obj)
{
  // For any class and interface id, obj is cleared and kResultFalse returned.
  if (obj)
    *obj = nullptr;
  return kResultFalse;
}

#if !defined(_WIN32)

tresult PLUGIN_API HostApplication::registerEventHandler(Linux::IEventHandler* handler,
                                                         Linux::FileDescriptor fd)
{
  // Registering the same handler twice keeps two entries and two references; one unregister call
  // later removes both.
  if (!handler || fd < 0)
    return kInvalidArgument;
  std::lock_guard<std::mutex> lock(mMutex);
  handler->addRef();
  mEventHandlers.push_back({handler, fd});
  return kResultTrue;
}

tresult PLUGIN_API HostApplication::unregisterEventHandler(Linux::IEventHandler* handler)
{
  std::vector<Linux::IEventHandler*> removed;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    for (auto it = mEventHandlers.begin(); it != mEventHandlers.end();)
    {
      // Every entry for handler is removed, not just the first, and each removal gives back one
      // reference.
      if (it->handler == handler)
      {
        removed.push_back(it->handler);
        it = mEventHandlers.erase(it);
      }
      else
      {
        ++it;
      }
    }
  }
  // Released outside the lock: the last release may re-enter the run loop.
  for (auto* h : removed)
    h->release();
  // A null or unknown handler matches nothing and gets kInvalidArgument.
  return removed.empty() ? kInvalidArgument : kResultTrue;
}

tresult PLUGIN_API HostApplication::registerTimer(Linux::ITimerHandler* handler,
                                                  Linux::TimerInterval milliseconds)
{
  // A zero interval is refused, which keeps 0 free as the not-found answer of timerInterval.
  if (!handler || milliseconds == 0)
    return kInvalidArgument;
  std::lock_guard<std::mutex> lock(mMutex);
  handler->addRef();
  mTimers.push_back({handler, milliseconds});
  return kResultTrue;
}

tresult PLUGIN_API HostApplication::unregisterTimer(Linux::ITimerHandler* handler)
{
  std::vector<Linux::ITimerHandler*> removed;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    for (auto it = mTimers.begin(); it != mTimers.end();)
    {
      if (it->handler == handler)
      {
        removed.push_back(it->handler);
        it = mTimers.erase(it);
      }
      else
      {
        ++it;
      }
    }
  }
  for (auto* h : removed)
    h->release();
  return removed.empty() ? kInvalidArgument : kResultTrue;
}

void HostApplication::fireTimers()
{
  // Work on a referenced snapshot so a handler may unregister (itself or
  // another) during its callback without invalidating the iteration.
  std::vector<Linux::ITimerHandler*> due;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    for (auto& t : mTimers)
    {
      // Example: a handler registered twice appears twice here and gets onTimer twice. If its
      // first call unregisters it, the second entry is skipped by the check below.
      t.handler->addRef();
      due.push_back(t.handler);
    }
  }
  // A timer registered during a callback is not in this snapshot and first fires on the next call.
  for (auto* h : due)
  {
    bool stillRegistered;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      // A handler unregistered by an earlier callback in this round is skipped, but still released
      // to balance the addRef above.
      stillRegistered =
          std::any_of(mTimers.begin(), mTimers.end(), [h](const Timer& t) { return t.handler == h; });
    }
    if (stillRegistered)
      h->onTimer();
    h->release();
  }
}

std::size_t HostApplication::timerCount() const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mTimers.size();
}

Linux::TimerInterval HostApplication::timerInterval(Linux::ITimerHandler* handler) const
{
  std::lock_guard<std::mutex> lock(mMutex);
  for (auto& t : mTimers)
    if (t.handler == handler)
      return t.interval;
  return 0;
}

#endif

}  // namespace vst3_test_host
