#pragma once
// The handler DebugAssertFailed calls, shared with SetDebugAssertHandler,
// which has a file of its own: only tests replace the handler, and a module
// that never calls it does not link it.

#include <atomic>

#include "iplug/IPlugLogger.h"

namespace iplug {
namespace assert_handler {

// Prints the failed assertion; debug builds then abort.
void Default(const char* expression, const char* file, int line);
extern std::atomic<DebugAssertHandler> gCurrent;

}  // namespace assert_handler
}  // namespace iplug
