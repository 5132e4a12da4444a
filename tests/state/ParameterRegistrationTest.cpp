// Registration at initialize: parameter infos, "Bypass", the root unit, MIDI
// mapping and host identification; terminate and a second initialize.

#include <cstring>

#include "FlarnInstance.h"
#include "StateBytes.h"
#include "vst3/ivstmidicontrollers.h"
#include "vst3/ivstunits.h"

using namespace flarn_test;
using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_test_host::fromUtf16;

namespace {

// One expected ParameterInfo, compared field by field against the host's view at the same list
// index.
struct InfoRow
{
  ParamID id;
  const char16_t* title;
  const char16_t* units;
  int32 stepCount;
  double defaultNormalized;
  int32 flags;
};

// What the host sees at list indices 0 to 14.
const InfoRow kInfos[] = {
    {65536, u"Bypass", u"", 1, 0.0, 0x10009},
    {0, u"Input", u"%", 0, 1.0, 1},
    {1, u"Angle X", u"", 0, 0.5, 1},
    {2, u"Angle Y", u"", 0, 0.5, 1},
    {3, u"Flarn", u"%", 0, 0.5, 1},
    {4, u"Filter", u"", 0, 650.0 / 850.0, 1},
    {5, u"Solo L", u"", 0, 0.0, 0},
    {6, u"Q", u"", 0, 0.9 / 11.9, 1},
    {7, u"", u"", 1, 0.0, 1},
    {8, u"Vu Mode", u"", 5, 0.4, 8},
    {9, u"Calibration", u"", 7, 4.0 / 7.0, 8},
    {10, u"Output", u"%", 0, 1.0, 1},
    {11, u"Auto", u"", 0, 1.0, 1},
    {12, u"Size", u"", 4, 0.5, 8},
    {13, u"Solo R", u"", 0, 0.0, 0},
};

// Fetches every listed info the way a host would. Each struct is first filled with 0xAB, so a
// field the plug-in leaves unwritten shows up as a mismatch instead of passing as zero.
std::vector<ParameterInfo> AllInfos(IEditController* controller)
{
  std::vector<ParameterInfo> infos;
  for (int32 i = 0; i < controller->getParameterCount(); ++i)
  {
    ParameterInfo info;
    std::memset(static_cast<void*>(&info), 0xAB, sizeof info);
    EXPECT_EQ(controller->getParameterInfo(i, info), kResultTrue);
    infos.push_back(info);
  }
  return infos;
}

// The parameter at a list index, for a failure message.
std::string ListedLabel(const std::vector<ParameterInfo>& infos, size_t index)
{
  // Builds a failure message from the listed title and ID, for the byte-for-byte comparisons where
  // no trace is active.
  return "list index " + std::to_string(index) + ": " +
         ParamLabel(vst3_test_host::toUtf8(infos[index].title), infos[index].id);
}

}  // namespace

// The host sees 15 entries: "Bypass" at index 0, then slots 0 to 13 in order. Index 15 and index
// −1 are both refused.
TEST(Registration, ListsBypassThenTheFourteenSlotsWithTheirInfos)
{
  Flarn f;
  IEditController* c = f.controller();
  ASSERT_EQ(c->getParameterCount(), 15);
  const std::vector<ParameterInfo> infos = AllInfos(c);
  for (size_t i = 0; i < infos.size(); ++i)
  {
    const InfoRow& row = kInfos[i];
    const ParameterInfo& info = infos[i];
    SCOPED_TRACE(testing::Message() << "list index " << i << ": "
                                    << ParamLabel(vst3_test_host::toUtf8(row.title), row.id));
    EXPECT_EQ(info.id, row.id);
    EXPECT_EQ(fromUtf16(info.title), row.title);
    // No parameter has a short title.
    EXPECT_EQ(fromUtf16(info.shortTitle), u"");
    EXPECT_EQ(fromUtf16(info.units), row.units);
    EXPECT_EQ(info.stepCount, row.stepCount);
    EXPECT_DOUBLE_EQ(info.defaultNormalizedValue, row.defaultNormalized);
    EXPECT_EQ(info.unitId, kRootUnitId);
    EXPECT_EQ(info.flags, row.flags);
  }
  ParameterInfo info;
  EXPECT_EQ(c->getParameterInfo(15, info), kResultFalse);
  EXPECT_EQ(c->getParameterInfo(-1, info), kResultFalse);
}

// Setting these slots to 0 and turning bypass on must not change any listed info, byte for byte.
TEST(Registration, InfosStayFixedWhileValuesChangeAndTerminateRemovesThem)
{
  Flarn f;
  IEditController* c = f.controller();
  const std::vector<ParameterInfo> before = AllInfos(c);

  // Values that would change a derived field if infos were re-read from them.
  for (ParamID id : {0u, 4u, 8u, 12u, 7u})
    ASSERT_EQ(c->setParamNormalized(id, 0.0), kResultOk);
  ASSERT_EQ(c->setParamNormalized(kBypassId, 1.0), kResultOk);
  const std::vector<ParameterInfo> after = AllInfos(c);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(std::memcmp(&after[i], &before[i], sizeof(ParameterInfo)), 0) << ListedLabel(before, i);

  ASSERT_EQ(f.component()->terminate(), kResultOk);
  // After terminate nothing is listed, and the bypass reads 0 and refuses a set. Input and Filter
  // still report the 0 they were given above.
  EXPECT_EQ(c->getParameterCount(), 0);
  EXPECT_EQ(c->getParamNormalized(kBypassId), 0.0);
  EXPECT_EQ(c->setParamNormalized(kBypassId, 1.0), kResultFalse);
  // The slots answer from their own values, registered or not.
  EXPECT_EQ(c->getParamNormalized(ParamInput), 0.0);
  EXPECT_EQ(c->getParamNormalized(ParamFilter), 0.0);

  // A second initialize lists the same infos again. The bypass starts off, while Input keeps its 0
  // from before the terminate.
  ASSERT_EQ(f.component()->initialize(f.host->unknown()), kResultOk);
  const std::vector<ParameterInfo> again = AllInfos(c);
  ASSERT_EQ(again.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(std::memcmp(&again[i], &before[i], sizeof(ParameterInfo)), 0) << ListedLabel(before, i);
  EXPECT_EQ(c->getParamNormalized(kBypassId), 0.0) << "a new Bypass object starts off";
  EXPECT_EQ(c->getParamNormalized(ParamInput), 0.0) << "values outlive a terminate";
}

TEST(Registration, BeforeInitializeNothingIsListedButSlotsAnswer)
{
  // Not initialized, so nothing is listed and a value text is refused. The slots still report
  // their defaults: Input at 1.0, and Filter at (800 − 150) / (1000 − 150) = 650 / 850.
  Flarn f(u"", false);
  EXPECT_EQ(f.controller()->getParameterCount(), 0);
  EXPECT_EQ(f.controller()->getParamNormalized(ParamInput), 1.0);
  EXPECT_DOUBLE_EQ(f.controller()->getParamNormalized(ParamFilter), 650.0 / 850.0);
  EXPECT_EQ(f.text(ParamInput, 0.5), "<refused>");
}

// The unit list has exactly one entry, the root unit, and there are no program lists, so each
// program query is refused.
TEST(Registration, OneRootUnitAndNoProgramLists)
{
  Flarn f;
  auto* units = static_cast<IUnitInfo*>(f.plug);
  ASSERT_EQ(units->getUnitCount(), 1);
  UnitInfo unit;
  ASSERT_EQ(units->getUnitInfo(0, unit), kResultTrue);
  EXPECT_EQ(unit.id, kRootUnitId);
  EXPECT_EQ(unit.parentUnitId, kNoParentUnitId);
  EXPECT_EQ(fromUtf16(unit.name), u"Root");
  EXPECT_EQ(unit.programListId, kNoProgramListId);
  EXPECT_EQ(units->getUnitInfo(1, unit), kResultFalse);
  EXPECT_EQ(units->getUnitInfo(-1, unit), kResultFalse);

  EXPECT_EQ(units->getProgramListCount(), 0);
  ProgramListInfo list;
  EXPECT_EQ(units->getProgramListInfo(0, list), kResultFalse);
  String128 name;
  EXPECT_EQ(units->getProgramName(0, 0, name), kResultFalse);
  EXPECT_EQ(units->hasProgramPitchNames(0, 0), kResultFalse);
  UnitID byBus = 0;
  EXPECT_EQ(units->getUnitByBus(kAudio, kInput, 0, 0, byBus), kResultFalse);
  EXPECT_EQ(units->setUnitProgramData(0, 0, nullptr), kResultFalse);

  EXPECT_EQ(units->getSelectedUnit(), kRootUnitId);
  // selectUnit accepts 42 even though no such unit is listed, and getSelectedUnit then returns it.
  EXPECT_EQ(units->selectUnit(42), kResultTrue);
  EXPECT_EQ(units->getSelectedUnit(), 42);
}

// Only bus 0, channel 0 is mapped. Controller n maps to 65538 + n: CC 7 gives 65545, aftertouch
// gives +128 and pitch bend +129. None of these IDs has a parameter, so each reads 0, refuses a
// set and refuses a text.
TEST(Registration, MidiControllersMapToIdsThatNameNoParameter)
{
  Flarn f;
  auto* mapping = static_cast<IMidiMapping*>(f.plug);
  struct Case
  {
    int32 bus;
    int16 channel;
    CtrlNumber controller;
    tresult result;
    ParamID id;
  };
  const Case cases[] = {
      {0, 0, 7, kResultTrue, 65545},
      {0, 0, 0, kResultTrue, 65538},
      {0, 0, kAfterTouch, kResultTrue, 65538 + 128},
      {0, 0, kPitchBend, kResultTrue, 65538 + 129},
      {0, 1, 7, kResultFalse, 0},
      {0, 15, 7, kResultFalse, 0},
      {1, 0, 7, kResultFalse, 0},
      {-1, 0, 7, kResultFalse, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.bus << "/" << c.channel << "/" << c.controller);
    ParamID id = 0;
    EXPECT_EQ(mapping->getMidiControllerAssignment(c.bus, c.channel, c.controller, id), c.result);
    if (c.result == kResultTrue)
    {
      EXPECT_EQ(id, c.id);
      EXPECT_EQ(f.controller()->getParamNormalized(id), 0.0);
      EXPECT_EQ(f.controller()->setParamNormalized(id, 0.7), kResultFalse);
      EXPECT_EQ(f.controller()->getParamNormalized(id), 0.0);
      EXPECT_EQ(f.text(id, 0.5), "<refused>");
    }
  }
}

TEST(Registration, HostIsIdentifiedFromItsNameAtInitialize)
{
  struct Case
  {
    const char16_t* name;
    iplug::EHost host;
  };
  // The cases cover a mixed-case WaveLab name, an upper-case Elements name, a Cubase name that
  // also contains "wavelab", REAPER, an unknown name and an empty one. HostIsWaveLab is true only
  // for the kHostWaveLab case.
  const Case cases[] = {
      {u"WaveLab Pro 11.1", iplug::kHostWaveLab},       {u"WAVELAB ELEMENTS 11", iplug::kHostWaveLabElements},
      {u"Cubase Pro with wavelab", iplug::kHostCubase}, {u"REAPER", iplug::kHostReaper},
      {u"Some Other Host", iplug::kHostUnknown},        {u"", iplug::kHostUnknown},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(vst3_test_host::toUtf8(c.name));
    Flarn f(c.name);
    EXPECT_EQ(f.plug->GetHost(), c.host);
    EXPECT_EQ(f.plug->HostIsWaveLab(), c.host == iplug::kHostWaveLab);
  }

  // Without IHostApplication the host stays unidentified.
  Flarn f(u"WaveLab", false);
  // With a null context the parameters are still registered, all 15 of them, but the host is not
  // taken as WaveLab.
  ASSERT_EQ(f.component()->initialize(nullptr), kResultOk);
  EXPECT_FALSE(f.plug->HostIsWaveLab());
  EXPECT_EQ(f.controller()->getParameterCount(), 15);
}
