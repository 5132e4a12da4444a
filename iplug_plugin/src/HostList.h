#pragma once
// The hosts recognised by name, shared by IdentifyHost (IPlugHost.cpp) and
// HostNameText, which has a file of its own: only tests ask for a host's
// name, and a module that never calls it does not link it.

#include "iplug/IPlugHost.h"

namespace iplug {
namespace hostlist {

struct HostEntry
{
  const char* name;
  EHost host;
};

// Tested in this order; the first name contained in the host's name wins,
// so a name that contains another one comes before it ("wavelab elements"
// before "wavelab", "mixbus" before "ardour").
inline constexpr HostEntry kHostList[] = {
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

}  // namespace hostlist
}  // namespace iplug
