#pragma once

// The VST3 parameter objects the host sees: one per framework parameter slot,
// answering every text and value conversion through that slot's IParam, and
// the framework's "Bypass" parameter.

#include "iplug/IParam.h"
#include "vst3/base/vstparameters.h"

namespace iplug {

class IPlugVST3Parameter : public Steinberg::Vst::Parameter
{
public:
  // Fills the ParameterInfo from the IParam once; later value changes never
  // alter the info.
  IPlugVST3Parameter(IParam* param, Steinberg::Vst::ParamID tag, Steinberg::Vst::UnitID unitID);

  void toString(Steinberg::Vst::ParamValue valueNormalized, Steinberg::Vst::String128 string) const override;
  bool fromString(const Steinberg::Vst::TChar* string,
                  Steinberg::Vst::ParamValue& valueNormalized) const override;
  Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue valueNormalized) const override;
  Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plainValue) const override;

private:
  IParam* mIParam;
};

// "Bypass": a two-item list ("off", "on") flagged as the host's bypass.
class IPlugVST3BypassParameter : public Steinberg::Vst::StringListParameter
{
public:
  static constexpr Steinberg::Vst::ParamID kBypassParamID = 65536;
  IPlugVST3BypassParameter();
};

}  // namespace iplug
