// SDK-style controller base classes: EditController (parameters, component handler)
// and EditControllerEx1 (adds units and programme lists through IUnitInfo).
#pragma once

#include <vector>

#include "vst3/base/fobject.h"
#include "vst3/base/units.h"
#include "vst3/base/vstparameters.h"
#include "vst3/ivsteditcontroller.h"
#include "vst3/ivstunits.h"
#include "vst3/vstconstants.h"

namespace Steinberg {
namespace Vst {

class EditController : public FObject, public IEditController, public IEditController2
{
public:
  EditController();
  ~EditController() override;

  // IPluginBase. initialize: a second call without terminate gives kResultFalse.
  // terminate releases the host context and handlers and clears the parameters.
  tresult PLUGIN_API initialize(FUnknown* context) override;
  tresult PLUGIN_API terminate() override;

  // IEditController
  tresult PLUGIN_API setComponentState(IBStream* state) override;
  // The controller's own state pair is routed to setEditorState/getEditorState so
  // that a class that is also an IComponent keeps the two setState pairs apart.
  // Override those two, not these.
  tresult PLUGIN_API setState(IBStream* state) final { return setEditorState(state); }
  tresult PLUGIN_API getState(IBStream* state) final { return getEditorState(state); }
  int32 PLUGIN_API getParameterCount() override;
  tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
  tresult PLUGIN_API getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                           String128 string) override;
  tresult PLUGIN_API getParamValueByString(ParamID tag, TChar* string, ParamValue& valueNormalized) override;
  ParamValue PLUGIN_API normalizedParamToPlain(ParamID tag, ParamValue valueNormalized) override;
  ParamValue PLUGIN_API plainParamToNormalized(ParamID tag, ParamValue plainValue) override;
  ParamValue PLUGIN_API getParamNormalized(ParamID tag) override;
  // Known ID: clamps to [0, 1], stores, kResultTrue (also when unchanged); never calls
  // the component handler. Unknown ID: kResultFalse. NaN: kInvalidArgument, value kept.
  tresult PLUGIN_API setParamNormalized(ParamID tag, ParamValue value) override;
  tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) override;
  IPlugView* PLUGIN_API createView(FIDString name) override;

  // IEditController2
  tresult PLUGIN_API setKnobMode(KnobMode mode) override;
  tresult PLUGIN_API openHelp(TBool onlyCheck) override;
  tresult PLUGIN_API openAboutBox(TBool onlyCheck) override;

  // FUnknown: IEditController, IEditController2, IPluginBase, FUnknown.
  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }

  // Controller state (IEditController::setState/getState); default kNotImplemented.
  virtual tresult PLUGIN_API setEditorState(IBStream* state);
  virtual tresult PLUGIN_API getEditorState(IBStream* state);

  // Edit notifications to the host; kResultFalse without a component handler.
  tresult beginEdit(ParamID tag);
  tresult performEdit(ParamID tag, ParamValue valueNormalized);
  tresult endEdit(ParamID tag);
  // Forwarded to IComponentHandler2; kNotImplemented without one.
  tresult startGroupEdit();
  tresult finishGroupEdit();
  tresult setDirty(TBool state);
  tresult requestOpenEditor(FIDString name = ViewType::kEditor);

  Parameter* getParameterObject(ParamID tag) { return parameters.getParameter(tag); }
  KnobMode getHostKnobMode() const { return hostKnobMode; }

  FUnknown* hostContext = nullptr;  // one reference held between initialize and terminate
  IComponentHandler* componentHandler = nullptr;
  IComponentHandler2* componentHandler2 = nullptr;
  ParameterContainer parameters;
  KnobMode hostKnobMode = kCircularMode;

private:
  void releaseHandlers();
  bool mInitialized = false;
};

class EditControllerEx1 : public EditController, public IUnitInfo
{
public:
  EditControllerEx1();
  ~EditControllerEx1() override;

  // Also clears units and programme lists.
  tresult PLUGIN_API terminate() override;

  // Takes over the caller's reference; false for null.
  bool addUnit(Unit* unit);
  void removeAllUnits();
  // Takes over the caller's reference; false for null or an ID already present.
  bool addProgramList(ProgramList* list);
  ProgramList* getProgramList(ProgramListID listId) const;
  void removeAllProgramLists();

  // IUnitInfo. Bad indices and unknown lists give kResultFalse.
  int32 PLUGIN_API getUnitCount() override;
  tresult PLUGIN_API getUnitInfo(int32 unitIndex, UnitInfo& info) override;
  int32 PLUGIN_API getProgramListCount() override;
  tresult PLUGIN_API getProgramListInfo(int32 listIndex, ProgramListInfo& info) override;
  tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex, String128 name) override;
  tresult PLUGIN_API getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                                    String128 attributeValue) override;
  tresult PLUGIN_API hasProgramPitchNames(ProgramListID listId, int32 programIndex) override;
  tresult PLUGIN_API getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
                                         String128 name) override;
  UnitID PLUGIN_API getSelectedUnit() override;
  tresult PLUGIN_API selectUnit(UnitID unitId) override;
  tresult PLUGIN_API getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel,
                                  UnitID& unitId) override;
  tresult PLUGIN_API setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) override;

  // FUnknown: IUnitInfo, then everything EditController answers.
  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }

  std::vector<Unit*> units;
  std::vector<ProgramList*> programLists;
  UnitID selectedUnit = kRootUnitId;
};

}  // namespace Vst
}  // namespace Steinberg
