// A thread timer of the creating thread: SetTimer without a window. The
// system calls TimerProc from that thread's message loop; the proc finds the
// timer by its id under the list lock and runs it there.

#include <windows.h>

#include "iplug/Timer.h"

#include <new>
#include <utility>

#include "TimerList.h"

namespace iplug {

namespace {

class WinTimer final : public Timer
{
public:
  WinTimer(ITimerFunction func, uint32_t intervalMs, bool held) : Timer(std::move(func), intervalMs, held) {}

  ~WinTimer() override { Stop(); }

  void Stop() override
  {
    std::lock_guard<timerlist::Lock> lock(timerlist::GetLock());
    if (mId)
    {
      KillTimer(nullptr, mId);
      mId = 0;
    }
    timerlist::Remove(this);
  }

  // Starts the thread timer and lists it, both under the lock so that no
  // message for the new id can look it up in between.
  bool Start()
  {
    std::lock_guard<timerlist::Lock> lock(timerlist::GetLock());
    mId = SetTimer(nullptr, 0, IntervalMs(), &WinTimer::TimerProc);
    if (!mId)
      return false;
    try
    {
      timerlist::Add(this);
    }
    catch (...)
    {
      KillTimer(nullptr, mId);
      mId = 0;
      return false;
    }
    return true;
  }

private:
  static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD)
  {
    std::lock_guard<timerlist::Lock> lock(timerlist::GetLock());
    for (Timer* timer : timerlist::Entries())
    {
      auto* winTimer = static_cast<WinTimer*>(timer);
      if (winTimer->mId == id)
      {
        winTimer->Fire();  // may stop or delete itself: touch nothing after
        return;
      }
    }
  }

  UINT_PTR mId = 0;
};

}  // namespace

Timer* Timer::Create(ITimerFunction func, uint32_t intervalMs, bool held)
{
  auto* timer = new (std::nothrow) WinTimer(std::move(func), intervalMs, held);
  if (!timer)
    return nullptr;
  if (!timer->Start())
  {
    delete timer;
    return nullptr;
  }
  return timer;
}

}  // namespace iplug
