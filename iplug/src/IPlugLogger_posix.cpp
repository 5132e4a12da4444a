/*
 * Writes debug text to stderr; a null text is ignored.
 */
#include <cstdio>

#include "iplug/IPlugLogger.h"

namespace iplug {

void DebugOutput(const char* text)
{
  if (text)
    std::fputs(text, stderr);
}

}  // namespace iplug
