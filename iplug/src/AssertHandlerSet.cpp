/*
 * Installs an assertion handler and returns the previous one; a null handler restores Default.
 */
#include "AssertHandler.h"

namespace iplug {

DebugAssertHandler SetDebugAssertHandler(DebugAssertHandler handler)
{
  return assert_handler::gCurrent.exchange(handler ? handler : &assert_handler::Default);
}

}  // namespace iplug
