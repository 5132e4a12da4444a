// The controller side: IEditController(2), the host's component handlers and ParameterInfo.
#pragma once

#include <cstddef>

#include "vst3/ibstream.h"
#include "vst3/ipluginbase.h"
#include "vst3/iplugview.h"
#include "vst3/vsttypes.h"

namespace Steinberg {
namespace Vst {

// Describes one parameter, as getParameterInfo fills it in. The static_assert below fixes its byte
// layout so the struct keeps the same shape on both sides of the host boundary.
struct ParameterInfo
{
  // This identifier is passed to every per-parameter call, such as getParamNormalized and
  // performEdit. kNoParamId is the reserved all-ones value and never names a parameter.
  ParamID id;
  String128 title;
  String128 shortTitle;
  String128 units;
  int32 stepCount;  // 0 continuous, 1 toggle, n discrete
  // This value is on the normalized 0..1 scale that setParamNormalized and performEdit use, not
  // the plain value.
  ParamValue defaultNormalizedValue;
  UnitID unitId;
  // Holds an OR of ParameterFlags bits. For example, kCanAutomate | kIsBypass gives 1 + 65536 =
  // 65537.
  int32 flags;

  enum ParameterFlags
  {
    kNoFlags = 0,
    kCanAutomate = 1 << 0,
    kIsReadOnly = 1 << 1,
    kIsWrapAround = 1 << 2,
    kIsList = 1 << 3,
    kIsProgramChange = 1 << 15,
    kIsBypass = 1 << 16
  };
};

// The offsets follow from the 256-byte String128 fields. title starts after the 4-byte id, then
// 4+256=260 and 260+256=516. stepCount ends at 776, which is already 8-aligned for the double, so
// the double ends at 784. unitId and flags bring the total to 792.
static_assert(sizeof(ParameterInfo) == 792 && offsetof(ParameterInfo, title) == 4 &&
                  offsetof(ParameterInfo, shortTitle) == 260 && offsetof(ParameterInfo, units) == 516 &&
                  offsetof(ParameterInfo, stepCount) == 772 &&
                  offsetof(ParameterInfo, defaultNormalizedValue) == 776 &&
                  offsetof(ParameterInfo, unitId) == 784 && offsetof(ParameterInfo, flags) == 788,
              "ParameterInfo layout");

// These bits are OR-ed into the int32 given to IComponentHandler::restartComponent to say what the
// host must reload.
enum RestartFlags
{
  kReloadComponent = 1 << 0,
  kIoChanged = 1 << 1,
  kParamValuesChanged = 1 << 2,
  kLatencyChanged = 1 << 3,
  kParamTitlesChanged = 1 << 4,
  kMidiCCAssignmentChanged = 1 << 5,
  kNoteExpressionChanged = 1 << 6,
  kIoTitlesChanged = 1 << 7,
  kPrefetchableSupportChanged = 1 << 8,
  kRoutingInfoChanged = 1 << 9
};

// Values taken by IEditController2::setKnobMode.
enum KnobModes
{
  kCircularMode = 0,
  kRelativCircularMode,
  kLinearMode
};

// The controller receives this host object through setComponentHandler and reports editor-driven
// parameter changes to it.
class IComponentHandler : public FUnknown
{
public:
  // beginEdit, any number of performEdit calls and then endEdit frame one gesture on a parameter.
  // performEdit takes the normalized value.
  virtual tresult PLUGIN_API beginEdit(ParamID id) = 0;
  virtual tresult PLUGIN_API performEdit(ParamID id, ParamValue valueNormalized) = 0;
  virtual tresult PLUGIN_API endEdit(ParamID id) = 0;
  // flags is an OR of RestartFlags bits.
  virtual tresult PLUGIN_API restartComponent(int32 flags) = 0;

  SMTG_DECLARE_IID(IComponentHandler, 0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6)
};

class IComponentHandler2 : public FUnknown
{
public:
  virtual tresult PLUGIN_API setDirty(TBool state) = 0;
  virtual tresult PLUGIN_API requestOpenEditor(FIDString name = "editor") = 0;
  // startGroupEdit and finishGroupEdit frame several parameter edits so the host can handle them
  // as one group.
  virtual tresult PLUGIN_API startGroupEdit() = 0;
  virtual tresult PLUGIN_API finishGroupEdit() = 0;

  SMTG_DECLARE_IID(IComponentHandler2, 0xF040B4B3, 0xA36045EC, 0xABCDC045, 0xB4D5A2CC)
};

class IComponentHandlerBusActivation : public FUnknown
{
public:
  virtual tresult PLUGIN_API requestBusActivation(MediaType type, BusDirection dir, int32 index,
                                                  TBool state) = 0;

  SMTG_DECLARE_IID(IComponentHandlerBusActivation, 0x067D02C1, 0x5B4E274D, 0xA92D90FD, 0x6EAF7240)
};

class IEditController : public IPluginBase
{
public:
  virtual tresult PLUGIN_API setComponentState(IBStream* state) = 0;
  // setState and getState carry the controller's own stream. setComponentState instead receives
  // the component's state.
  virtual tresult PLUGIN_API setState(IBStream* state) = 0;
  virtual tresult PLUGIN_API getState(IBStream* state) = 0;
  virtual int32 PLUGIN_API getParameterCount() = 0;
  // paramIndex runs from 0 to getParameterCount()-1. It is not a ParamID.
  virtual tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
  virtual tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                                   String128 string) = 0;
  virtual tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string,
                                                   ParamValue& valueNormalized) = 0;
  // These two methods convert between the normalized 0..1 value and the parameter's plain value.
  virtual ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
  virtual ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
  virtual ParamValue PLUGIN_API getParamNormalized(ParamID id) = 0;
  virtual tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) = 0;
  virtual tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) = 0;
  // name is a view type such as ViewType::kEditor.
  virtual IPlugView* PLUGIN_API createView(FIDString name) = 0;

  SMTG_DECLARE_IID(IEditController, 0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E)
};

class IEditController2 : public FUnknown
{
public:
  virtual tresult PLUGIN_API setKnobMode(KnobMode mode) = 0;
  virtual tresult PLUGIN_API openHelp(TBool onlyCheck) = 0;
  virtual tresult PLUGIN_API openAboutBox(TBool onlyCheck) = 0;

  SMTG_DECLARE_IID(IEditController2, 0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038)
};

// The host frames its own edits of a parameter with beginEditFromHost and endEditFromHost.
class IEditControllerHostEditing : public FUnknown
{
public:
  virtual tresult PLUGIN_API beginEditFromHost(ParamID paramID) = 0;
  virtual tresult PLUGIN_API endEditFromHost(ParamID paramID) = 0;

  SMTG_DECLARE_IID(IEditControllerHostEditing, 0xC1271208, 0x70594098, 0xB9DD34B3, 0x6BB0195E)
};

}  // namespace Vst
}  // namespace Steinberg
