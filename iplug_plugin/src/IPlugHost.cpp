#include "iplug/IPlugHost.h"

#include <cctype>
#include <cstring>

#include "iplug/IPlugUtilities.h"

namespace iplug {

namespace {

struct HostEntry
{
  const char* name;
  EHost host;
};

// Tested in this order; the first name contained in the host's name wins,
// so a name that contains another one comes before it ("wavelab elements"
// before "wavelab", "mixbus" before "ardour").
const HostEntry kHostList[] = {
    {"reaper", kHostReaper},
    {"pro tools", kHostProTools},
    {"nuendo", kHostNuendo},
    {"cubase", kHostCubase},
    {"cakewalk", kHostCakewalk},
    {"sonar", kHostSonar},
    {"studio one", kHostStudioOne},
    {"ableton live", kHostAbletonLive},
    {"bitwig studio", kHostBitwig},
    {"mixbus", kHostMixbus},
    {"ardour", kHostArdour},
    {"fl studio", kHostFLStudio},
    {"renoise", kHostRenoise},
    {"tracktion", kHostTracktion},
    {"waveform", kHostWaveform},
    {"samplitude", kHostSamplitude},
    {"sequoia", kHostSequoia},
    {"reason", kHostReason},
    {"logic", kHostLogic},
    {"garageband", kHostGarageBand},
    {"digital performer", kHostDigitalPerformer},
    {"audition", kHostAudition},
    {"audacity", kHostAudacity},
    {"vegas", kHostVegas},
    {"acid", kHostAcid},
    {"wavelab elements", kHostWaveLabElements},
    {"wavelab", kHostWaveLab},
    {"vst3plugintesthost", kHostVST3TestHost},
};

}  // namespace

const char* HostNameText(EHost host)
{
  for (const HostEntry& entry : kHostList)
    if (entry.host == host)
      return entry.name;
  return nullptr;
}

EHost IdentifyHost(const char* hostName)
{
  if (!hostName)
    return kHostUnknown;
  char lower[128];
  CopyTruncated(lower, sizeof(lower), hostName);
  for (char* c = lower; *c; ++c)
    *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  for (const HostEntry& entry : kHostList)
    if (std::strstr(lower, entry.name))
      return entry.host;
  return kHostUnknown;
}

}  // namespace iplug
