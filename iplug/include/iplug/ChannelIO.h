#pragma once
// Parser of the channel I/O text: configurations separated by single spaces,
// each "inputs-outputs", each side a "."-separated list of bus channel counts
// ("*" = wildcard). Example: "2-2", "1-1 2-2", "2.2-2", "0-2".

#include <vector>

namespace iplug {

enum ERoute
{
  kInput = 0,
  kOutput = 1
};

// Channel count stored for a "*" bus.
constexpr int kWildcardChannels = -1;
// What a wildcard bus counts for in the channel totals: a stereo bus, the
// layout hosts offer by default.
constexpr int kWildcardChannelTotal = 2;
// Larger counts are rejected as malformed; no bus has this many channels.
constexpr int kMaxBusChannels = 1024;

struct IOConfig
{
  std::vector<int> buses[2];  // channel count per bus, per route

  int NBuses(ERoute dir) const { return static_cast<int>(buses[dir].size()); }
  int NChannels(ERoute dir) const;  // wildcard buses count kWildcardChannelTotal
  // Channels of one bus (a wildcard bus counts kWildcardChannelTotal); 0
  // for a bus index the side does not have.
  int NChansOnBus(ERoute dir, int busIdx) const;
  bool ContainsWildcard(ERoute dir) const;
  bool operator==(const IOConfig& o) const { return buses[0] == o.buses[0] && buses[1] == o.buses[1]; }
};

struct ChannelIOInfo
{
  std::vector<IOConfig> configs;
  int maxNChannels[2] = {0, 0};  // largest total channel count over all configs
  int maxNBuses[2] = {0, 0};     // largest bus count over all configs
  bool malformed = false;        // something was reported and skipped
};

// Parses the text. Malformed parts are reported on the debugger output, fail
// a debug assertion and are left out: a configuration with an unreadable side
// or one already given is dropped, a 0-channel bus after another bus on the
// same side is ignored, and a wildcard among several configurations is
// reported but kept. A null or empty text gives no configuration.
ChannelIOInfo ParseChannelIO(const char* text);

}  // namespace iplug
