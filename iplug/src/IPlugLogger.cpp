/*
 * Formats debug messages and sends failed assertions to the installed handler, which starts as
 * Default.
 */
#include "iplug/IPlugLogger.h"

#include <cstdio>
#include <cstdlib>

#include "AssertHandler.h"

namespace iplug {

namespace assert_handler {

void Default(const char* expression, const char* file, int line)
{
  // Builds with NDEBUG defined only print and return.
  DebugPrintf("assertion failed: %s (%s:%d)\n", expression, file, line);
#ifndef NDEBUG
  std::abort();
#endif
}

std::atomic<DebugAssertHandler> gCurrent{&Default};

}  // namespace assert_handler

void DebugPrintf(const char* fmt, ...)
{
  if (!fmt)
    return;
  // vsnprintf cuts messages longer than 1023 characters.
  char text[1024];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof(text), fmt, args);
  va_end(args);
  DebugOutput(text);
}

void DebugAssertFailed(const char* expression, const char* file, int line)
{
  // Loaded atomically, so a handler swapped by SetDebugAssertHandler is always read whole.
  assert_handler::gCurrent.load()(expression, file, line);
}

}  // namespace iplug
