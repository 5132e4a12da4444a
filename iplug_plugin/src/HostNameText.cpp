/*
 * Returns the name of the first host-list entry for a host, or nullptr when none has it.
 */
#include "HostList.h"

namespace iplug {

const char* HostNameText(EHost host)
{
  for (const hostlist::HostEntry& entry : hostlist::kHostList)
    if (entry.host == host)
      return entry.name;
  return nullptr;
}

}  // namespace iplug
