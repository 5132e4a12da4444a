#pragma once
// Process-wide idle timers. Every timer sits in one process-wide list guarded
// by one process-wide lock; a tick runs its timer's function while holding
// that lock, so stopping a timer under the lock guarantees no tick of it is
// running or will run. Create and Stop are called on the UI thread.
//
// Windows: a thread timer of the creating thread (fires while that thread
// dispatches messages). Elsewhere there is no thread: TickAllTimers() drives
// the timers from a host run loop or a test.

#include <cstdint>
#include <functional>

namespace iplug {

class Timer
{
public:
  using ITimerFunction = std::function<void(Timer&)>;

  // Lists and starts a timer; nullptr when the platform refuses one. A timer
  // created held is listed and ticks, but its function does not run until
  // SetHeld(false).
  static Timer* Create(ITimerFunction func, uint32_t intervalMs, bool held = false);

  virtual ~Timer();

  // Stops and unlists the timer. Safe to call more than once and from inside
  // a tick of any timer.
  virtual void Stop() = 0;

  // Holds or releases the function's ticks, under the list lock: once this
  // returns, a tick that runs sees the new state, and (called outside a tick)
  // no tick of the timer is still running.
  void SetHeld(bool held);

  uint32_t IntervalMs() const { return mIntervalMs; }

  // Runs the timer's function once unless held. Called by the timer list
  // with its lock held.
  void Fire();

protected:
  Timer(ITimerFunction func, uint32_t intervalMs, bool held);

private:
  ITimerFunction mFunc;
  uint32_t mIntervalMs;
  bool mHeld;  // only touched under the list lock
};

// Runs the function of every listed timer once, under the list lock. Timers
// stopped by an earlier function of the same pass are skipped.
void TickAllTimers();

// Number of listed timers.
int NumListedTimers();

}  // namespace iplug
