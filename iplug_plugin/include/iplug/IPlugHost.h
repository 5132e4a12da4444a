#pragma once
// Host identification: the hosts a plug-in may need to tell apart, found by
// name in the string a host gives for itself.

namespace iplug {

enum EHost
{
  kHostUninit = -1,
  kHostUnknown = 0,
  kHostReaper,
  kHostProTools,
  kHostCubase,
  kHostNuendo,
  kHostCakewalk,
  kHostSonar,
  kHostStudioOne,
  kHostAbletonLive,
  kHostBitwig,
  kHostMixbus,
  kHostArdour,
  kHostFLStudio,
  kHostRenoise,
  kHostTracktion,
  kHostWaveform,
  kHostSamplitude,
  kHostSequoia,
  kHostReason,
  kHostLogic,
  kHostGarageBand,
  kHostDigitalPerformer,
  kHostAudition,
  kHostAudacity,
  kHostVegas,
  kHostAcid,
  kHostWaveLabElements,
  kHostWaveLab,
  kHostVST3TestHost,
  kNumHosts
};

// Lower-case host name as the identification looks it up; nullptr for
// kHostUninit, kHostUnknown and values outside the list.
const char* HostNameText(EHost host);

// The lower-cased name (at most 127 characters) is matched against the host
// list; the first entry it contains wins. Null or no match: kHostUnknown.
EHost IdentifyHost(const char* hostName);

}  // namespace iplug
