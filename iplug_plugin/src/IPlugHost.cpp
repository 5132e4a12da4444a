/*
 * Identifies the host by lowercasing at most 127 characters of its name and taking the first
 * host-list name found in it; a null name gives kHostUnknown.
 */
#include "iplug/IPlugHost.h"

#include <cctype>
#include <cstring>

#include "HostList.h"
#include "iplug/IPlugUtilities.h"

namespace iplug {

EHost IdentifyHost(const char* hostName)
{
  if (!hostName)
    return kHostUnknown;
  char lower[128];
  CopyTruncated(lower, sizeof(lower), hostName);
  for (char* c = lower; *c; ++c)
    *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  for (const hostlist::HostEntry& entry : hostlist::kHostList)
    if (std::strstr(lower, entry.name))
      return entry.host;
  return kHostUnknown;
}

}  // namespace iplug
