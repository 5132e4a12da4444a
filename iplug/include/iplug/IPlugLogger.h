#pragma once
// Diagnostics for the framework: messages go to the debugger output on
// Windows and to stderr elsewhere. Tracing compiles to nothing but keeps its
// arguments type-checked.

#include <cstdarg>

namespace iplug {

// Writes one already formatted line to the platform's debugger output.
void DebugOutput(const char* text);

// printf-style front end of DebugOutput; the text is cut at 1023 characters.
void DebugPrintf(const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Tracing is switched off in this build: arguments are checked, nothing is written.
inline void TraceNothing(const char* /*fmt*/, ...) {}

// Called when a debug assertion fails. The default handler writes the
// expression to the debugger output and, in builds without NDEBUG, aborts.
using DebugAssertHandler = void (*)(const char* expression, const char* file, int line);

// Installs a handler (nullptr restores the default) and returns the previous one.
// Meant for tests that provoke programming errors on purpose.
DebugAssertHandler SetDebugAssertHandler(DebugAssertHandler handler);

void DebugAssertFailed(const char* expression, const char* file, int line);

}  // namespace iplug

#define DBGMSG(...) ::iplug::DebugPrintf(__VA_ARGS__)
#define TRACE(...) ::iplug::TraceNothing(__VA_ARGS__)
#define IPLUG_DEBUG_ASSERT(cond) ((cond) ? (void)0 : ::iplug::DebugAssertFailed(#cond, __FILE__, __LINE__))
