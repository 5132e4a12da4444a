#include "iplug/Timer.h"

#include <algorithm>
#include <utility>

#include "TimerList.h"

namespace iplug {

namespace {
// Namespace-scope statics, built at module load: anything created later
// (such as the instance-creation lock, a function-local static) is destroyed
// before them at unload.
timerlist::Lock gTimerListLock;
std::vector<Timer*> gTimers;
}  // namespace

namespace timerlist {

Lock& GetLock()
{
  return gTimerListLock;
}
std::vector<Timer*>& Entries()
{
  return gTimers;
}

void Add(Timer* timer)
{
  std::lock_guard<Lock> lock(gTimerListLock);
  gTimers.push_back(timer);
}

void Remove(Timer* timer)
{
  std::lock_guard<Lock> lock(gTimerListLock);
  gTimers.erase(std::remove(gTimers.begin(), gTimers.end(), timer), gTimers.end());
}

bool Contains(Timer* timer)
{
  return std::find(gTimers.begin(), gTimers.end(), timer) != gTimers.end();
}

}  // namespace timerlist

Timer::Timer(ITimerFunction func, uint32_t intervalMs, bool held)
  : mFunc(std::move(func)),
    mIntervalMs(intervalMs),
    mHeld(held)
{}

Timer::~Timer() = default;

void Timer::SetHeld(bool held)
{
  std::lock_guard<timerlist::Lock> lock(gTimerListLock);
  mHeld = held;
}

void Timer::Fire()
{
  if (mFunc && !mHeld)
    mFunc(*this);
}

void TickAllTimers()
{
  std::lock_guard<timerlist::Lock> lock(gTimerListLock);
  // A function may stop (or create) timers; work from a copy and skip the
  // ones no longer listed.
  const std::vector<Timer*> snapshot = gTimers;
  for (Timer* timer : snapshot)
    if (timerlist::Contains(timer))
      timer->Fire();
}

}  // namespace iplug
