// The host context handed to initialize(): IHostApplication, and on Linux the
// run loop through which an editor registers its timers.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "vst3/ivsthostapplication.h"
#include "vst3/vstlinux.h"
#include "vst3_test_host/host_object.h"

namespace vst3_test_host {

#if defined(_WIN32)
using HostApplicationBase = HostObject<Steinberg::Vst::IHostApplication>;
#else
using HostApplicationBase = HostObject<Steinberg::Vst::IHostApplication, Steinberg::Linux::IRunLoop>;
#endif

class HostApplication : public HostApplicationBase
{
public:
  explicit HostApplication(std::u16string name = u"Flarn Test Host");

  // IHostApplication
  Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) override;
  // No host-side classes (messages, attribute lists) are offered.
  Steinberg::tresult PLUGIN_API createInstance(Steinberg::TUID cid, Steinberg::TUID iid, void** obj) override;

  void setName(std::u16string name);

#if !defined(_WIN32)
  // Linux::IRunLoop. Handlers are held with a reference until unregistered.
  Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                     Steinberg::Linux::FileDescriptor fd) override;
  Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
  Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                              Steinberg::Linux::TimerInterval milliseconds) override;
  Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

  // Calls onTimer on every registered timer, as the UI loop would when they fall due.
  // A handler may unregister itself or others from inside onTimer.
  void fireTimers();

  std::size_t timerCount() const;
  // Interval of the timer registered by handler, or 0.
  Steinberg::Linux::TimerInterval timerInterval(Steinberg::Linux::ITimerHandler* handler) const;
#endif

protected:
  ~HostApplication() override;

private:
  mutable std::mutex mMutex;
  std::u16string mName;
#if !defined(_WIN32)
  struct Timer
  {
    Steinberg::Linux::ITimerHandler* handler;
    Steinberg::Linux::TimerInterval interval;
  };
  struct EventHandler
  {
    Steinberg::Linux::IEventHandler* handler;
    Steinberg::Linux::FileDescriptor fd;
  };
  std::vector<Timer> mTimers;
  std::vector<EventHandler> mEventHandlers;
#endif
};

}  // namespace vst3_test_host
