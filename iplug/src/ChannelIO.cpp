/*
 * Parses channel I/O text into a list of input/output bus configurations and derives per-direction
 * maxima over them. The text is configurations separated by spaces, each an input side and an
 * output side joined by '-', each side bus counts joined by '.'. ParseChannelIO splits the text,
 * reads each side through ParseSide and ParseBusCount, skips unreadable or repeated
 * configurations, then takes maxima over those kept. Every problem goes through ReportMalformed,
 * which sets the flag and fails the debug assertion but lets parsing go on. A wildcard bus counts
 * as kWildcardChannelTotal channels in any total.
 */
#include "iplug/ChannelIO.h"

#include <algorithm>
#include <string>

#include "iplug/IPlugLogger.h"

namespace iplug {

// Sums every bus on the side, a wildcard bus counting kWildcardChannelTotal; buses {2, 1} give 3.
int IOConfig::NChannels(ERoute dir) const
{
  int total = 0;
  for (int n : buses[dir])
    total += (n == kWildcardChannels) ? kWildcardChannelTotal : n;
  return total;
}

int IOConfig::NChansOnBus(ERoute dir, int busIdx) const
{
  // Indexes past the end, or negative, answer 0 rather than failing.
  if (busIdx < 0 || busIdx >= NBuses(dir))
    return 0;
  const int n = buses[dir][static_cast<size_t>(busIdx)];
  return n == kWildcardChannels ? kWildcardChannelTotal : n;
}

bool IOConfig::ContainsWildcard(ERoute dir) const
{
  return std::find(buses[dir].begin(), buses[dir].end(), kWildcardChannels) != buses[dir].end();
}

namespace {

void ReportMalformed(ChannelIOInfo& info, const char* what, const std::string& part)
{
  // Only reports and marks: the caller decides whether to skip the configuration.
  DBGMSG("channel I/O: %s in \"%s\"\n", what, part.c_str());
  info.malformed = true;
  IPLUG_DEBUG_ASSERT(!"malformed channel I/O text");
}

// Splits on one separator character; empty parts are kept.
std::vector<std::string> Split(const std::string& text, char sep)
{
  // Separators at the ends give empty parts: "2-" splits into "2" and "", and the empty side later
  // fails ParseBusCount.
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;)
  {
    const size_t pos = text.find(sep, start);
    parts.push_back(text.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
    if (pos == std::string::npos)
      return parts;
    start = pos + 1;
  }
}

// A bus count: "*" or 1 to 4 decimal digits up to kMaxBusChannels. -2 when unreadable.
int ParseBusCount(const std::string& token)
{
  if (token == "*")
    return kWildcardChannels;
  // Four digits keep n from overflowing before the range check; "99999" fails here, "+2" at the
  // digit test.
  if (token.empty() || token.size() > 4)
    return -2;
  int n = 0;
  for (char c : token)
  {
    if (c < '0' || c > '9')
      return -2;
    n = n * 10 + (c - '0');
  }
  return n <= kMaxBusChannels ? n : -2;
}

// Fills `buses` from one side; false when the side is unreadable.
bool ParseSide(ChannelIOInfo& info, const std::string& side, const std::string& config,
               std::vector<int>& buses)
{
  for (const std::string& token : Split(side, '.'))
  {
    const int n = ParseBusCount(token);
    if (n == -2)
      return false;
    if (n == 0)
    {
      // 0 on a side with no bus yet means "no bus"; after a bus it is an error.
      if (!buses.empty())
        ReportMalformed(info, "a bus of 0 channels after another bus", config);
      // The configuration is still kept: "2.0-2" is reported and yields input buses {2}.
      continue;
    }
    buses.push_back(n);
  }
  return true;
}

}  // namespace

ChannelIOInfo ParseChannelIO(const char* text)
{
  ChannelIOInfo info;
  // Null or empty text gives no configurations, zero maxima and no report.
  if (!text || !*text)
    return info;

  // A double space yields an empty part, which splits into one side and is reported; "2-2  1-1"
  // still keeps both real configurations.
  for (const std::string& configText : Split(text, ' '))
  {
    const std::vector<std::string> sides = Split(configText, '-');
    IOConfig config;
    // Short-circuit: the output side is read only when the input side was readable, and any
    // failure is reported once below.
    if (sides.size() != 2 || !ParseSide(info, sides[0], configText, config.buses[kInput]) ||
        !ParseSide(info, sides[1], configText, config.buses[kOutput]))
    {
      ReportMalformed(info, "a side that is neither a number nor *", configText);
      continue;
    }
    // A configuration equal to one already kept is reported and skipped, so "2-2 2-2" keeps one
    // copy.
    if (std::find(info.configs.begin(), info.configs.end(), config) != info.configs.end())
    {
      ReportMalformed(info, "a configuration given twice", configText);
      continue;
    }
    info.configs.push_back(config);
  }

  bool wildcard = false;
  for (const IOConfig& c : info.configs)
  {
    // Maxima and the wildcard check cover only the configurations that were kept.
    wildcard = wildcard || c.ContainsWildcard(kInput) || c.ContainsWildcard(kOutput);
    for (int dir = kInput; dir <= kOutput; ++dir)
    {
      // Each direction is maximised on its own, so the two maxima may come from different
      // configurations: "1.1-2 4-1" gives 4 input and 2 output channels, 2 input buses and 1
      // output bus.
      info.maxNChannels[dir] = std::max(info.maxNChannels[dir], c.NChannels(ERoute(dir)));
      info.maxNBuses[dir] = std::max(info.maxNBuses[dir], c.NBuses(ERoute(dir)));
    }
  }
  // A wildcard must stand alone; with other configurations all are still returned, but flagged.
  if (wildcard && info.configs.size() > 1)
    ReportMalformed(info, "a wildcard with more than one configuration", text);

  for (size_t i = 0; i < info.configs.size(); ++i)
    DBGMSG("channel I/O config %d: %d in bus(es) (%d ch), %d out bus(es) (%d ch)\n", static_cast<int>(i),
           info.configs[i].NBuses(kInput), info.configs[i].NChannels(kInput), info.configs[i].NBuses(kOutput),
           info.configs[i].NChannels(kOutput));
  return info;
}

}  // namespace iplug
