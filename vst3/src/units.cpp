/*
 * Builds the unit and program-list records the controller reports to the host. Each constructor
 * zeroes its info struct before it fills in the ids and a copied name, so any field left unset
 * reads as zero. ProgramList keeps its program names in its own vector and copies their count into
 * info.programCount on every add, so getInfo and getProgramName stay consistent.
 */
#include "vst3/base/units.h"

#include <cstring>

#include "vst3/base/ustring.h"

namespace Steinberg {
namespace Vst {

Unit::Unit(const UnitInfo& unitInfo) : info(unitInfo) {}

Unit::Unit(const String128 name, UnitID unitId, UnitID parentUnitId, ProgramListID programListId)
{
  std::memset(&info, 0, sizeof(info));
  info.id = unitId;
  info.parentUnitId = parentUnitId;
  info.programListId = programListId;
  copyString16(name, info.name);
}

void Unit::setName(const String128 name)
{
  copyString16(name, info.name);
}

ProgramList::ProgramList(const String128 name, ProgramListID listId, UnitID unit) : unitId(unit)
{
  std::memset(&info, 0, sizeof(info));
  info.id = listId;
  copyString16(name, info.name);
}

int32 ProgramList::addProgram(const String128 name)
{
  // A null name is stored as an empty entry of length 0, so it still takes up an index.
  mNames.emplace_back(name ? name : u"", static_cast<size_t>(stringLength16(name)));
  info.programCount = getCount();
  return info.programCount - 1;
}

tresult ProgramList::getProgramName(int32 programIndex, String128 name) const
{
  if (!name || programIndex < 0 || programIndex >= getCount())
    return kResultFalse;
  copyString16(mNames[static_cast<size_t>(programIndex)].c_str(), name);
  return kResultTrue;
}

}  // namespace Vst
}  // namespace Steinberg
