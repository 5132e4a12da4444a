/*
 * Writes debug text to the debugger output; a null text is ignored.
 */
#include <windows.h>

#include "iplug/IPlugLogger.h"

namespace iplug {

void DebugOutput(const char* text)
{
  if (text)
    OutputDebugStringA(text);
}

}  // namespace iplug
