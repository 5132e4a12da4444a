/*
 * Base edit controller that answers host queries about parameters through its ParameterContainer
 * and forwards edit gestures to the host's component handler. A unit-info extension adds owned
 * units and program lists on top. The host context and the handlers get an addRef when stored and
 * are released on terminate, on destruction or when replaced. A second initialize is refused until
 * terminate clears the flag, and terminate also empties the parameters. Tag lookups that miss
 * return a fixed fallback, and the IComponentHandler2 calls report kNotImplemented when no handler
 * offers that interface.
 */
#include "vst3/base/vsteditcontroller.h"

#include <cmath>
#include <utility>

namespace Steinberg {
namespace Vst {

EditController::EditController() = default;

// std::exchange nulls the member before release runs, so the pointer is already cleared while the
// object goes away.
EditController::~EditController()
{
  releaseHandlers();
  if (hostContext)
    std::exchange(hostContext, nullptr)->release();
}

// The secondary pointer came from queryInterface on the primary handler and holds its own
// reference, so it is released separately.
void EditController::releaseHandlers()
{
  if (componentHandler2)
    std::exchange(componentHandler2, nullptr)->release();
  if (componentHandler)
    std::exchange(componentHandler, nullptr)->release();
}

tresult PLUGIN_API EditController::initialize(FUnknown* context)
{
  // A repeated initialize without terminate in between is refused and leaves the stored context
  // unchanged.
  if (mInitialized)
    return kResultFalse;
  mInitialized = true;
  // The context may be null; it is then stored as null and nothing is referenced.
  hostContext = context;
  if (hostContext)
    hostContext->addRef();
  return kResultOk;
}

tresult PLUGIN_API EditController::terminate()
{
  // Parameters are removed here, so a controller initialized again after terminate starts with
  // none.
  parameters.removeAll();
  releaseHandlers();
  if (hostContext)
    std::exchange(hostContext, nullptr)->release();
  // Clearing the flag is what lets a later initialize succeed.
  mInitialized = false;
  return kResultOk;
}

tresult PLUGIN_API EditController::setComponentState(IBStream*)
{
  return kNotImplemented;
}
tresult PLUGIN_API EditController::setEditorState(IBStream*)
{
  return kNotImplemented;
}
tresult PLUGIN_API EditController::getEditorState(IBStream*)
{
  return kNotImplemented;
}

int32 PLUGIN_API EditController::getParameterCount()
{
  return parameters.getParameterCount();
}

tresult PLUGIN_API EditController::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
  // Range checking is left to getParameterByIndex, which yields null for anything outside
  // 0..count-1.
  Parameter* p = parameters.getParameterByIndex(paramIndex);
  if (!p)
    return kResultFalse;
  info = p->getInfo();
  return kResultTrue;
}

tresult PLUGIN_API EditController::getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                                         String128 string)
{
  // The tag is checked before the buffer, so an unknown tag reports kResultFalse even when the
  // string is null.
  Parameter* p = getParameterObject(tag);
  if (!p)
    return kResultFalse;
  if (!string)
    return kInvalidArgument;
  p->toString(valueNormalized, string);
  return kResultTrue;
}

tresult PLUGIN_API EditController::getParamValueByString(ParamID tag, TChar* string,
                                                         ParamValue& valueNormalized)
{
  // For an unknown tag, valueNormalized is left as it was.
  Parameter* p = getParameterObject(tag);
  if (!p)
    return kResultFalse;
  if (!string)
    return kInvalidArgument;
  return p->fromString(string, valueNormalized) ? kResultTrue : kResultFalse;
}

ParamValue PLUGIN_API EditController::normalizedParamToPlain(ParamID tag, ParamValue valueNormalized)
{
  Parameter* p = getParameterObject(tag);
  // Unknown tags pass the value through unchanged: 0.25 comes back as 0.25.
  return p ? p->toPlain(valueNormalized) : valueNormalized;
}

ParamValue PLUGIN_API EditController::plainParamToNormalized(ParamID tag, ParamValue plainValue)
{
  Parameter* p = getParameterObject(tag);
  return p ? p->toNormalized(plainValue) : plainValue;
}

ParamValue PLUGIN_API EditController::getParamNormalized(ParamID tag)
{
  Parameter* p = getParameterObject(tag);
  // Unknown tags read as 0.
  return p ? p->getNormalized() : 0.;
}

tresult PLUGIN_API EditController::setParamNormalized(ParamID tag, ParamValue value)
{
  Parameter* p = getParameterObject(tag);
  if (!p)
    return kResultFalse;
  // NaN is refused here. Other values, infinities included, are clamped to 0..1 by setNormalized,
  // and the handler is not told about the change.
  if (std::isnan(value))
    return kInvalidArgument;
  // The changed or unchanged result is ignored, so setting the current value again still reports
  // kResultTrue.
  p->setNormalized(value);
  return kResultTrue;
}

tresult PLUGIN_API EditController::setComponentHandler(IComponentHandler* handler)
{
  // Passing the same pointer again returns early and leaves the reference counts as they are.
  if (handler == componentHandler)
    return kResultTrue;
  // Both old handlers are released before the new one is stored, so passing null simply detaches.
  releaseHandlers();
  componentHandler = handler;
  if (!componentHandler)
    return kResultTrue;
  componentHandler->addRef();
  // The reference that queryInterface returns is kept with componentHandler2 and dropped in
  // releaseHandlers.
  void* second = nullptr;
  // Some hosts answer unknown IIDs with kResultFalse, so only kResultOk counts.
  if (componentHandler->queryInterface(IComponentHandler2::iid.data(), &second) == kResultOk && second)
    componentHandler2 = static_cast<IComponentHandler2*>(second);
  return kResultTrue;
}

// No editor view is provided; the host receives null.
IPlugView* PLUGIN_API EditController::createView(FIDString)
{
  return nullptr;
}

tresult PLUGIN_API EditController::setKnobMode(KnobMode mode)
{
  // The mode is only stored here.
  hostKnobMode = mode;
  return kResultTrue;
}

tresult PLUGIN_API EditController::openHelp(TBool)
{
  return kResultFalse;
}
tresult PLUGIN_API EditController::openAboutBox(TBool)
{
  return kResultFalse;
}

tresult PLUGIN_API EditController::queryInterface(const TUID _iid, void** obj)
{
  // A null output pointer is refused before any lookup.
  if (!obj)
    return kInvalidArgument;
  // The IPluginBase pointer is taken through the IEditController base. Anything unmatched falls
  // through to FObject.
  if (queryAs<IEditController>(this, _iid, obj) || queryAs<IEditController2>(this, _iid, obj) ||
      queryAs<IPluginBase>(static_cast<IEditController*>(this), _iid, obj))
    return kResultOk;
  return FObject::queryInterface(_iid, obj);
}

tresult EditController::beginEdit(ParamID tag)
{
  // Without a handler the three basic edits report kResultFalse; with one, they return whatever
  // the handler answers.
  return componentHandler ? componentHandler->beginEdit(tag) : kResultFalse;
}

tresult EditController::performEdit(ParamID tag, ParamValue valueNormalized)
{
  return componentHandler ? componentHandler->performEdit(tag, valueNormalized) : kResultFalse;
}

tresult EditController::endEdit(ParamID tag)
{
  return componentHandler ? componentHandler->endEdit(tag) : kResultFalse;
}

tresult EditController::startGroupEdit()
{
  // These wrappers report kNotImplemented when the handler offered no IComponentHandler2, which
  // differs from the kResultFalse of the basic edits.
  return componentHandler2 ? componentHandler2->startGroupEdit() : kNotImplemented;
}

tresult EditController::finishGroupEdit()
{
  return componentHandler2 ? componentHandler2->finishGroupEdit() : kNotImplemented;
}

tresult EditController::setDirty(TBool state)
{
  return componentHandler2 ? componentHandler2->setDirty(state) : kNotImplemented;
}

tresult EditController::requestOpenEditor(FIDString name)
{
  return componentHandler2 ? componentHandler2->requestOpenEditor(name) : kNotImplemented;
}

// ---------------------------------------------------------------------------

EditControllerEx1::EditControllerEx1() = default;

EditControllerEx1::~EditControllerEx1()
{
  // Releases every held unit and program list; the base destructor then releases the handlers and
  // the context.
  removeAllUnits();
  removeAllProgramLists();
}

tresult PLUGIN_API EditControllerEx1::terminate()
{
  // Derived state is cleared before the base terminate, and the selected unit goes back to the
  // root, so a controller initialized again starts fresh.
  removeAllUnits();
  removeAllProgramLists();
  selectedUnit = kRootUnitId;
  return EditController::terminate();
}

bool EditControllerEx1::addUnit(Unit* unit)
{
  if (!unit)
    return false;
  // Takes over the caller's reference. No duplicate-id check is made here, unlike in
  // addProgramList.
  units.push_back(unit);
  return true;
}

void EditControllerEx1::removeAllUnits()
{
  std::vector<Unit*> old;
  // Swapping into a local empties the member before any release runs, so the member is already
  // empty while the objects are released.
  old.swap(units);
  for (Unit* unit : old)
    unit->release();
}

bool EditControllerEx1::addProgramList(ProgramList* list)
{
  if (!list)
    return false;
  // A duplicate list id is refused and the passed list released, because ownership was handed over
  // either way. Callers must not use the list after a false return.
  if (getProgramList(list->getID()))
  {
    list->release();
    return false;
  }
  programLists.push_back(list);
  return true;
}

ProgramList* EditControllerEx1::getProgramList(ProgramListID listId) const
{
  // Linear search by id that returns the first match.
  for (ProgramList* list : programLists)
    if (list->getID() == listId)
      return list;
  return nullptr;
}

void EditControllerEx1::removeAllProgramLists()
{
  std::vector<ProgramList*> old;
  old.swap(programLists);
  for (ProgramList* list : old)
    list->release();
}

int32 PLUGIN_API EditControllerEx1::getUnitCount()
{
  return static_cast<int32>(units.size());
}

tresult PLUGIN_API EditControllerEx1::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
  // Bounds are checked against the current count, so -1, the count itself and 1<<30 all report
  // kResultFalse.
  if (unitIndex < 0 || unitIndex >= getUnitCount())
    return kResultFalse;
  info = units[static_cast<size_t>(unitIndex)]->getInfo();
  return kResultTrue;
}

int32 PLUGIN_API EditControllerEx1::getProgramListCount()
{
  return static_cast<int32>(programLists.size());
}

tresult PLUGIN_API EditControllerEx1::getProgramListInfo(int32 listIndex, ProgramListInfo& info)
{
  if (listIndex < 0 || listIndex >= getProgramListCount())
    return kResultFalse;
  info = programLists[static_cast<size_t>(listIndex)]->getInfo();
  return kResultTrue;
}

tresult PLUGIN_API EditControllerEx1::getProgramName(ProgramListID listId, int32 programIndex, String128 name)
{
  ProgramList* list = getProgramList(listId);
  // An unknown list id reports kResultFalse; index checks are left to the list.
  return list ? list->getProgramName(programIndex, name) : kResultFalse;
}

// Program attributes, pitch names, bus mapping and program data are not supported and report
// kResultFalse.
tresult PLUGIN_API EditControllerEx1::getProgramInfo(ProgramListID, int32, CString, String128)
{
  return kResultFalse;
}

tresult PLUGIN_API EditControllerEx1::hasProgramPitchNames(ProgramListID, int32)
{
  return kResultFalse;
}

tresult PLUGIN_API EditControllerEx1::getProgramPitchName(ProgramListID, int32, int16, String128)
{
  return kResultFalse;
}

UnitID PLUGIN_API EditControllerEx1::getSelectedUnit()
{
  return selectedUnit;
}

tresult PLUGIN_API EditControllerEx1::selectUnit(UnitID unitId)
{
  // Any id is accepted, without checking that such a unit exists.
  selectedUnit = unitId;
  return kResultTrue;
}

tresult PLUGIN_API EditControllerEx1::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&)
{
  return kResultFalse;
}

tresult PLUGIN_API EditControllerEx1::setUnitProgramData(int32, int32, IBStream*)
{
  return kResultFalse;
}

tresult PLUGIN_API EditControllerEx1::queryInterface(const TUID _iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  // IUnitInfo is answered here, and everything else goes to the base controller.
  if (queryAs<IUnitInfo>(this, _iid, obj))
    return kResultOk;
  return EditController::queryInterface(_iid, obj);
}

}  // namespace Vst
}  // namespace Steinberg
