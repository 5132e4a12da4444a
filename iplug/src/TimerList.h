#pragma once
// The process-wide timer list shared by the platform timer files.

#include <mutex>
#include <vector>

#include "iplug/Timer.h"

namespace iplug {
namespace timerlist {

// Recursive: a tick runs under the lock and may reach code (closing an
// editor, say) that stops or creates a timer on the same thread.
using Lock = std::recursive_mutex;

Lock& GetLock();
// Only touched with GetLock() held.
std::vector<Timer*>& Entries();

void Add(Timer* timer);       // takes the lock
void Remove(Timer* timer);    // takes the lock; unknown timers are ignored
bool Contains(Timer* timer);  // caller holds the lock

}  // namespace timerlist
}  // namespace iplug
