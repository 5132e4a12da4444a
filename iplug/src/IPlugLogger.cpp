#include "iplug/IPlugLogger.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace iplug {

namespace {

void DefaultAssertHandler(const char* expression, const char* file, int line)
{
  DebugPrintf("assertion failed: %s (%s:%d)\n", expression, file, line);
#ifndef NDEBUG
  std::abort();
#endif
}

std::atomic<DebugAssertHandler> gAssertHandler{&DefaultAssertHandler};

}  // namespace

void DebugPrintf(const char* fmt, ...)
{
  if (!fmt)
    return;
  char text[1024];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof(text), fmt, args);
  va_end(args);
  DebugOutput(text);
}

DebugAssertHandler SetDebugAssertHandler(DebugAssertHandler handler)
{
  return gAssertHandler.exchange(handler ? handler : &DefaultAssertHandler);
}

void DebugAssertFailed(const char* expression, const char* file, int line)
{
  gAssertHandler.load()(expression, file, line);
}

}  // namespace iplug
