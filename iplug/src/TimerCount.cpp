// A file of its own: only tests count the listed timers, and a module that
// never calls this does not link it.
#include "TimerList.h"

namespace iplug {

int NumListedTimers()
{
  std::lock_guard<timerlist::Lock> lock(timerlist::GetLock());
  return static_cast<int>(timerlist::Entries().size());
}

}  // namespace iplug
