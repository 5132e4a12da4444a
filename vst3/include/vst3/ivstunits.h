// Units and programme lists (IUnitInfo) and the host's unit handler.
#pragma once

#include <cstddef>

#include "vst3/funknown.h"
#include "vst3/ibstream.h"
#include "vst3/vsttypes.h"

namespace Steinberg {
namespace Vst {

// The root unit has id 0. Its parentUnitId is kNoParentUnitId (-1), which no real unit uses as its
// id.
constexpr UnitID kRootUnitId = 0;
constexpr UnitID kNoParentUnitId = -1;
// Placed in UnitInfo::programListId when a unit has no programme list.
constexpr ProgramListID kNoProgramListId = -1;
// Passed as programIndex to notifyProgramListChange to mean the whole list rather than one
// programme, since valid indexes are 0 or greater.
constexpr int32 kAllProgramInvalid = -1;

struct UnitInfo
{
  UnitID id;
  UnitID parentUnitId;
  String128 name;
  ProgramListID programListId;
};

struct ProgramListInfo
{
  ProgramListID id;
  String128 name;
  int32 programCount;
};

// id and parentUnitId take 8 bytes, so the 256-byte name ends at 264, where programListId starts,
// for a total of 268. ProgramListInfo has one id, so programCount sits at 4+256=260.
static_assert(sizeof(UnitInfo) == 268 && offsetof(UnitInfo, programListId) == 264, "UnitInfo layout");
static_assert(sizeof(ProgramListInfo) == 264 && offsetof(ProgramListInfo, programCount) == 260,
              "ProgramListInfo layout");

class IUnitHandler : public FUnknown
{
public:
  virtual tresult PLUGIN_API notifyUnitSelection(UnitID unitId) = 0;
  // listId names the list that changed. programIndex is one entry or kAllProgramInvalid.
  virtual tresult PLUGIN_API notifyProgramListChange(ProgramListID listId, int32 programIndex) = 0;

  SMTG_DECLARE_IID(IUnitHandler, 0x4B5147F8, 0x4654486B, 0x8DAB30BA, 0x163A3C56)
};

class IUnitHandler2 : public FUnknown
{
public:
  virtual tresult PLUGIN_API notifyUnitByBusChange() = 0;

  SMTG_DECLARE_IID(IUnitHandler2, 0xF89F8CDF, 0x699E4BA5, 0x96AAC9A4, 0x81452B01)
};

// Units are indexed from 0 to getUnitCount()-1 and lists from 0 to getProgramListCount()-1. The
// programme calls take a list ID plus an index within that list.
class IUnitInfo : public FUnknown
{
public:
  virtual int32 PLUGIN_API getUnitCount() = 0;
  virtual tresult PLUGIN_API getUnitInfo(int32 unitIndex, UnitInfo& info) = 0;
  virtual int32 PLUGIN_API getProgramListCount() = 0;
  virtual tresult PLUGIN_API getProgramListInfo(int32 listIndex, ProgramListInfo& info) = 0;
  virtual tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex, String128 name) = 0;
  // attributeId is an 8-bit string. The value comes back as up to 128 UTF-16 units.
  virtual tresult PLUGIN_API getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                                            String128 attributeValue) = 0;
  // Queried before getProgramPitchName to learn whether pitch names exist for this programme.
  virtual tresult PLUGIN_API hasProgramPitchNames(ProgramListID listId, int32 programIndex) = 0;
  virtual tresult PLUGIN_API getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
                                                 String128 name) = 0;
  virtual UnitID PLUGIN_API getSelectedUnit() = 0;
  // Pairs with getSelectedUnit, which reports the unit chosen last.
  virtual tresult PLUGIN_API selectUnit(UnitID unitId) = 0;
  virtual tresult PLUGIN_API getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel,
                                          UnitID& unitId) = 0;
  // The first argument is a plain int32, not a typed UnitID or ProgramListID.
  virtual tresult PLUGIN_API setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) = 0;

  SMTG_DECLARE_IID(IUnitInfo, 0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1)
};

// programDataSupported tells whether a list allows this. getProgramData and setProgramData then
// read or write one programme through the stream.
class IProgramListData : public FUnknown
{
public:
  virtual tresult PLUGIN_API programDataSupported(ProgramListID listId) = 0;
  virtual tresult PLUGIN_API getProgramData(ProgramListID listId, int32 programIndex, IBStream* data) = 0;
  virtual tresult PLUGIN_API setProgramData(ProgramListID listId, int32 programIndex, IBStream* data) = 0;

  SMTG_DECLARE_IID(IProgramListData, 0x8683B01F, 0x7B354F70, 0xA2651DEC, 0x353AF4FF)
};

// Works like IProgramListData, but per unit: a support check, then state streamed through data.
class IUnitData : public FUnknown
{
public:
  virtual tresult PLUGIN_API unitDataSupported(UnitID unitID) = 0;
  virtual tresult PLUGIN_API getUnitData(UnitID unitId, IBStream* data) = 0;
  virtual tresult PLUGIN_API setUnitData(UnitID unitId, IBStream* data) = 0;

  SMTG_DECLARE_IID(IUnitData, 0x6C389611, 0xD391455D, 0xB870B833, 0x94A0EFDD)
};

}  // namespace Vst
}  // namespace Steinberg
