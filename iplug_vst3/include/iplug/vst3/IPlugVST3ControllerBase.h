#pragma once

// Controller side of the VST3 glue: registers the framework's parameters with
// the SDK parameter list and answers the controller calls that go through the
// framework's IParam objects.

#include "iplug/vst3/IPlugVST3Parameter.h"
#include "vst3/base/vsteditcontroller.h"

namespace iplug {

class IPlugAPIBase;

class IPlugVST3ControllerBase
{
public:
  // Preset selector reachable through setParamNormalized only.
  static constexpr Steinberg::Vst::ParamID kPresetParamID = 65537;
  // First of the IDs that MIDI controller assignments point to; none names a parameter.
  static constexpr Steinberg::Vst::ParamID kMIDICCParamStartIdx = 65538;

  // Root unit, "Bypass" (effects only) and one parameter per slot, in slot order.
  void RegisterParameters(IPlugAPIBase& plug, Steinberg::Vst::EditControllerEx1& controller,
                          bool isInstrument);
  // Forgets the SDK objects that terminate() destroyed.
  void UnregisterParameters() { mBypassParameter = nullptr; }

  Steinberg::Vst::ParamValue GetParamNormalized(IPlugAPIBase& plug, Steinberg::Vst::ParamID id) const;
  // The framework's part of setParamNormalized; the SDK's part follows it.
  void SetParamNormalized(IPlugAPIBase& plug, Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);

  Steinberg::tresult GetMidiControllerAssignment(Steinberg::int32 busIndex, Steinberg::int16 channel,
                                                 Steinberg::Vst::CtrlNumber controller,
                                                 Steinberg::Vst::ParamID& id) const;

protected:
  IPlugVST3BypassParameter* mBypassParameter = nullptr;  // owned by the SDK parameter list
};

}  // namespace iplug
