// MIDI controller numbers and the MIDI-to-parameter mapping interface.
#pragma once

#include "vst3/funknown.h"
#include "vst3/vsttypes.h"

namespace Steinberg {
namespace Vst {

// Values 0..127 are MIDI CC numbers. 128 and 129 stand for aftertouch and pitch bend, so
// kCountCtrlNumber = 130 counts 0..129. kCtrlProgramChange and the entries after it reuse 130 and
// up, outside that count.
enum ControllerNumbers
{
  kCtrlBankSelectMSB = 0,
  kCtrlModWheel = 1,
  kCtrlBreath = 2,
  kCtrlFoot = 4,
  kCtrlPortaTime = 5,
  kCtrlDataEntryMSB = 6,
  kCtrlVolume = 7,
  kCtrlBalance = 8,
  kCtrlPan = 10,
  kCtrlExpression = 11,
  kCtrlBankSelectLSB = 32,
  kCtrlSustainOnOff = 64,
  kCtrlPortaOnOff = 65,
  kCtrlSustenutoOnOff = 66,
  kCtrlSoftPedalOnOff = 67,
  kCtrlAllSoundsOff = 120,
  kCtrlResetAllCtrlers = 121,
  kCtrlLocalCtrlOnOff = 122,
  kCtrlAllNotesOff = 123,
  kCtrlOmniModeOff = 124,
  kCtrlOmniModeOn = 125,
  kCtrlPolyModeOff = 126,
  kCtrlPolyModeOn = 127,
  kAfterTouch = 128,
  kPitchBend = 129,
  kCountCtrlNumber = 130,
  kCtrlProgramChange = 130,
  kCtrlPolyPressure = 131,
  kCtrlQuarterFrame = 132
};

class IMidiMapping : public FUnknown
{
public:
  // Answers through id which parameter a controller on this bus and channel drives.
  // midiControllerNumber takes ControllerNumbers values.
  virtual tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                         CtrlNumber midiControllerNumber, ParamID& id) = 0;

  SMTG_DECLARE_IID(IMidiMapping, 0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5)
};

}  // namespace Vst
}  // namespace Steinberg
