/*
 * Connects the framework's parameter slots to the SDK edit controller. RegisterParameters adds a
 * root unit, a "Bypass" parameter for effects only, and one parameter per slot whose ID equals its
 * slot index. The get and set calls then route each ID: IDs below NParams go to the slot's IParam,
 * the bypass ID goes to its SDK object, and the preset ID goes to SelectPreset.
 */
#include "iplug/vst3/IPlugVST3ControllerBase.h"

#include <cmath>

#include "iplug/IPlugAPIBase.h"
#include "vst3/base/ustring.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace iplug {

void IPlugVST3ControllerBase::RegisterParameters(IPlugAPIBase& plug, EditControllerEx1& controller,
                                                 bool isInstrument)
{
  TChar rootName[128];
  copyAsciiToString128("Root", rootName);
  Unit* root = new Unit(rootName, kRootUnitId, kNoParentUnitId, kNoProgramListId);

  if (!isInstrument)
  {
    // The parameter list owns this object; UnregisterParameters clears the pointer once
    // terminate() has destroyed it.
    mBypassParameter = new IPlugVST3BypassParameter();
    controller.parameters.addParameter(mBypassParameter);
  }

  controller.addUnit(root);

  for (int i = 0; i < plug.NParams(); ++i)
    controller.parameters.addParameter(
        new IPlugVST3Parameter(plug.ParamAt(i), static_cast<ParamID>(i), kRootUnitId));
}

ParamValue IPlugVST3ControllerBase::GetParamNormalized(IPlugAPIBase& plug, ParamID id) const
{
  if (id < static_cast<ParamID>(plug.NParams()))
  {
    const IParam* param = plug.ParamAt(static_cast<int>(id));
    return param->ParamToNormalised(param->ParamCurrentValue());
  }
  if (id == IPlugVST3BypassParameter::kBypassParamID)
    return mBypassParameter ? mBypassParameter->getNormalized() : 0.;
  return 0.;
}

void IPlugVST3ControllerBase::SetParamNormalized(IPlugAPIBase& plug, ParamID id, ParamValue value)
{
  if (id < static_cast<ParamID>(plug.NParams()))
  {
    const int idx = static_cast<int>(id);
    IParam* param = plug.ParamAt(idx);
    param->ParamSetNormalised(value);
    // The IParam holds the new value before the plug is told of it, and the editor is queued the
    // plain value rather than the normalized one.
    plug.OnEditorParamChange(idx, kSourceHost);
    plug.QueueValueForEditor(idx, param->ParamFromNormalised(value));
  }
  else if (id == kPresetParamID)
  {
    // Round halves away from zero; with one preset slot every value selects 0.
    // An infinite value counts as the end it points to.
    const double v = std::isinf(value) ? (value > 0. ? 1. : 0.) : value;
    // With 5 presets, 0.6 gives round(2.4) = 2; 1.2 gives 5, which is out of range and becomes -1;
    // NaN fails the >= 0 test and also becomes -1.
    double idx = std::round((plug.NPresets() - 1) * v);
    if (!(idx >= 0.) || idx >= plug.NPresets())
      idx = -1.;  // out of range: SelectPreset refuses it
    plug.SelectPreset(static_cast<int>(idx));
  }
}

tresult IPlugVST3ControllerBase::GetMidiControllerAssignment(int32 busIndex, int16 channel,
                                                             CtrlNumber controller, ParamID& id) const
{
  if (busIndex != 0 || channel != 0 || controller < 0)
    return kResultFalse;
  // Only bus 0, channel 0 maps; for example CC 7 maps to 65538 + 7 = 65545.
  id = kMIDICCParamStartIdx + static_cast<ParamID>(controller);
  return kResultTrue;
}

}  // namespace iplug
