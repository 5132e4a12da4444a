/*
 * Adapts a framework IParam to the VST3 SDK's Parameter class. MakeInfo derives the host-facing
 * ParameterInfo once, at construction, from the IParam's name, label, range, default and flags.
 * After that, every text and value conversion the host asks for goes through the held IParam
 * pointer. The bypass parameter is built separately, as an automatable two-entry string list in
 * the root unit.
 */
#include "iplug/vst3/IPlugVST3Parameter.h"

#include <string>

#include "vst3/base/ustring.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace iplug {

namespace {
ParameterInfo MakeInfo(const IParam& param, ParamID tag, UnitID unitID)
{
  // Zero-initialised, so every ParameterInfo field not set below, such as the short title, stays
  // zero.
  ParameterInfo info = {};
  info.id = tag;
  copyAsciiToString128(param.Name(), info.title);
  // A list parameter whose current value has a list text shows no units.
  const bool listTextForValue =
      param.DisplayTextAtValue(static_cast<double>(static_cast<int>(param.ParamCurrentValue()))) != nullptr;
  copyAsciiToString128(listTextForValue ? "" : param.Label(), info.units);
  // A double is continuous, with a step count of 0. Any other type gets one step per integer in
  // its range: Min 0 and Max 4 give 4 steps, so 5 positions.
  if (param.Type() == IParam::kTypeDouble)
    info.stepCount = 0;
  else
    info.stepCount = static_cast<int32>(param.Max() - param.Min());
  info.defaultNormalizedValue = param.ParamToNormalised(param.Default());
  info.unitId = unitID;
  info.flags = param.CanAutomate() ? ParameterInfo::kCanAutomate : 0;
  if (param.Type() == IParam::kTypeEnum)
    info.flags |= ParameterInfo::kIsList;
  return info;
}
}  // namespace

IPlugVST3Parameter::IPlugVST3Parameter(IParam* param, ParamID tag, UnitID unitID)
  : Parameter(MakeInfo(*param, tag, unitID)),
    mIParam(param)
{
  // Starts the SDK-side normalized value at the default, not at the IParam's current value.
  setNormalized(info.defaultNormalizedValue);
}

void IPlugVST3Parameter::toString(ParamValue valueNormalized, String128 string) const
{
  std::string text;
  mIParam->ParamDisplayText(valueNormalized, true, text, true);
  copyAsciiToString128(text.c_str(), string);
}

bool IPlugVST3Parameter::fromString(const TChar* string, ParamValue& valueNormalized) const
{
  char text[128];
  copyString128ToAscii(string, text, sizeof(text));
  // Parses the text in plain units, then normalizes it through the same IParam; this returns true
  // for any text.
  valueNormalized = mIParam->ParamToNormalised(mIParam->ParamParseText(text));
  return true;
}

ParamValue IPlugVST3Parameter::toPlain(ParamValue valueNormalized) const
{
  return mIParam->ParamFromNormalised(valueNormalized);
}

ParamValue IPlugVST3Parameter::toNormalized(ParamValue plainValue) const
{
  return mIParam->ParamToNormalised(plainValue);
}

namespace {
struct Utf16  // a short ASCII literal widened for the SDK-style constructors
{
  // The temporary lives until the end of the full expression, so its units pointer stays valid for
  // the whole constructor call that receives it.
  explicit Utf16(const char* text) { copyAsciiToString128(text, units); }
  TChar units[128];
};
}  // namespace

// The entries are appended in order, so index 0 is off and index 1 is on; a normalized value of 0
// therefore means off and 1 means on.
IPlugVST3BypassParameter::IPlugVST3BypassParameter()
  : StringListParameter(Utf16("Bypass").units, kBypassParamID, nullptr,
                        ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsBypass,
                        kRootUnitId, nullptr)
{
  appendString(Utf16("off").units);
  appendString(Utf16("on").units);
}

}  // namespace iplug
