// Units and programme lists as an EditControllerEx1 exposes them through IUnitInfo.
#pragma once

#include <string>
#include <vector>

#include "vst3/base/fobject.h"
#include "vst3/ivstunits.h"

namespace Steinberg {
namespace Vst {

class Unit : public FObject
{
public:
  explicit Unit(const UnitInfo& info);
  Unit(const String128 name, UnitID unitId, UnitID parentUnitId = kRootUnitId,
       ProgramListID programListId = kNoProgramListId);

  const UnitInfo& getInfo() const { return info; }
  UnitID getID() const { return info.id; }
  void setName(const String128 name);

  UnitInfo info;
};

// A named list of programme names; no pitch names and no programme attributes.
class ProgramList : public FObject
{
public:
  ProgramList(const String128 name, ProgramListID listId, UnitID unitId);

  const ProgramListInfo& getInfo() const { return info; }
  ProgramListID getID() const { return info.id; }
  UnitID getUnitID() const { return unitId; }
  int32 getCount() const { return static_cast<int32>(mNames.size()); }

  // Returns the new programme's index.
  int32 addProgram(const String128 name);
  // Bad index gives kResultFalse.
  tresult getProgramName(int32 programIndex, String128 name) const;

  ProgramListInfo info;
  UnitID unitId;

private:
  std::vector<std::u16string> mNames;
};

}  // namespace Vst
}  // namespace Steinberg
