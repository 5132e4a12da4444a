// Without a platform timer thread: timers only fire through TickAllTimers().

#include "iplug/Timer.h"

#include <new>
#include <utility>

#include "TimerList.h"

namespace iplug {

namespace {

class PosixTimer final : public Timer
{
public:
  PosixTimer(ITimerFunction func, uint32_t intervalMs, bool held) : Timer(std::move(func), intervalMs, held)
  {}

  // Destruction unlists the timer, so a deleted timer is never ticked.
  ~PosixTimer() override { Stop(); }

  void Stop() override { timerlist::Remove(this); }
};

}  // namespace

Timer* Timer::Create(ITimerFunction func, uint32_t intervalMs, bool held)
{
  // nothrow new gives null on allocation failure; Add can still throw from push_back, and then the
  // timer is deleted rather than leaked.
  auto* timer = new (std::nothrow) PosixTimer(std::move(func), intervalMs, held);
  if (!timer)
    return nullptr;
  try
  {
    timerlist::Add(timer);
  }
  catch (...)
  {
    delete timer;
    return nullptr;
  }
  return timer;
}

}  // namespace iplug
