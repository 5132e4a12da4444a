// Controller answers the host relies on: unknown IDs, clamping, handler lifetime, units.
#include <gtest/gtest.h>

#include <limits>

#include "test_objects.h"
#include "vst3/base/ustring.h"
#include "vst3/base/vsteditcontroller.h"

using namespace Steinberg;
using namespace Steinberg::Vst;
using testobj::RecordingHandler;

namespace {
// Fixture with a heap-allocated, reference-counted controller and two parameters: tag 0 defaults
// to 1.0 and tag 1 defaults to 0.5.
struct ControllerTest : ::testing::Test
{
  EditControllerEx1* ctl = new EditControllerEx1();
  void SetUp() override
  {
    ASSERT_EQ(ctl->initialize(nullptr), kResultOk);
    ctl->parameters.addParameter(new Parameter(u"Input", 0, u"%", 1.0));
    ctl->parameters.addParameter(new Parameter(u"Angle", 1, nullptr, 0.5));
  }
  void TearDown() override
  {
    ctl->terminate();
    // After terminate the fixture's reference must be the last one, so a release returning 0 shows
    // nothing else still holds the controller.
    EXPECT_EQ(ctl->release(), 0u);
  }
};
}  // namespace

TEST_F(ControllerTest, UnknownIdsGetTheDefinedAnswers)
{
  // Tag 14 matches neither fixture parameter.
  constexpr ParamID kUnknown = 14;
  String128 text;
  // v starts at -1, so the check below can show that a failed lookup leaves it unwritten.
  ParamValue v = -1;
  TChar input[] = u"0.5";
  EXPECT_EQ(ctl->getParamStringByValue(kUnknown, 0.5, text), kResultFalse);
  EXPECT_EQ(ctl->getParamValueByString(kUnknown, input, v), kResultFalse);
  EXPECT_EQ(v, -1);
  // Conversions on an unknown tag echo their input instead of failing.
  EXPECT_EQ(ctl->normalizedParamToPlain(kUnknown, 0.25), 0.25);
  EXPECT_EQ(ctl->plainParamToNormalized(kUnknown, 7.5), 7.5);
  EXPECT_EQ(ctl->getParamNormalized(kUnknown), 0.0);
  EXPECT_EQ(ctl->setParamNormalized(kUnknown, 0.5), kResultFalse);

  ParameterInfo info;
  EXPECT_EQ(ctl->getParameterCount(), 2);
  EXPECT_EQ(ctl->getParameterInfo(1, info), kResultTrue);
  EXPECT_EQ(info.id, 1u);
  // Index 2 equals the count and is the first out-of-range index.
  EXPECT_EQ(ctl->getParameterInfo(2, info), kResultFalse);
  EXPECT_EQ(ctl->getParameterInfo(-1, info), kResultFalse);

  // Null out-buffers on a known ID are refused rather than written through.
  EXPECT_EQ(ctl->getParamStringByValue(0, 0.5, nullptr), kInvalidArgument);
  EXPECT_EQ(ctl->getParamValueByString(0, nullptr, v), kInvalidArgument);
}

TEST_F(ControllerTest, SetParamNormalizedClampsAndNeverCallsTheHandler)
{
  // The controller holds a reference to this stack object, so it is detached at the end before the
  // handler goes out of scope.
  RecordingHandler handler;
  ASSERT_EQ(ctl->setComponentHandler(&handler), kResultTrue);

  struct Case
  {
    ParamValue in, stored;
  } cases[] = {
      {0.3, 0.3}, {1.5, 1.0}, {-2.0, 0.0}, {0.0, 0.0}, {std::numeric_limits<double>::infinity(), 1.0}};
  for (const Case& c : cases)
  {
    EXPECT_EQ(ctl->setParamNormalized(0, c.in), kResultTrue) << c.in;
    EXPECT_EQ(ctl->getParamNormalized(0), c.stored) << c.in;
  }
  // NaN follows the infinity case, so the earlier 1.0 must survive the refused call.
  EXPECT_EQ(ctl->setParamNormalized(0, std::numeric_limits<double>::quiet_NaN()), kInvalidArgument);
  EXPECT_EQ(ctl->getParamNormalized(0), 1.0);
  // The host's setParamNormalized path must not echo edits back to the handler.
  EXPECT_TRUE(handler.calls.empty());

  String128 text;
  EXPECT_EQ(ctl->getParamStringByValue(1, 0.5, text), kResultTrue);
  // Tag 1 formats 0.5 with four decimals.
  EXPECT_EQ(std::u16string(text), u"0.5000");
  ctl->setComponentHandler(nullptr);
}

TEST_F(ControllerTest, ComponentHandlerReferencesAndEditForwarding)
{
  // No handler yet: the basic edits report kResultFalse, and the IComponentHandler2 calls report
  // kNotImplemented.
  EXPECT_EQ(ctl->beginEdit(0), kResultFalse);
  EXPECT_EQ(ctl->performEdit(0, 0.5), kResultFalse);
  EXPECT_EQ(ctl->endEdit(0), kResultFalse);
  EXPECT_EQ(ctl->startGroupEdit(), kNotImplemented);
  EXPECT_EQ(ctl->setDirty(true), kNotImplemented);

  RecordingHandler full;
  // This handler refuses IComponentHandler2, per the check further down.
  RecordingHandler basic(false);
  ASSERT_EQ(ctl->setComponentHandler(&full), kResultTrue);
  EXPECT_EQ(full.refs, 3);  // ours + the handler + its IComponentHandler2 query
  EXPECT_EQ(ctl->setComponentHandler(&full), kResultTrue);
  EXPECT_EQ(full.refs, 3);  // same pointer again: nothing changes
  EXPECT_EQ(ctl->beginEdit(4), kResultOk);
  EXPECT_EQ(ctl->performEdit(4, 0.25), kResultOk);
  EXPECT_EQ(ctl->endEdit(4), kResultOk);
  EXPECT_EQ(ctl->setDirty(true), kResultOk);
  // The recorded entries must match the four forwarded calls, in order.
  EXPECT_EQ(full.calls, (std::vector<std::pair<int, ParamID>>{{1, 4}, {2, 4}, {3, 4}, {5, 0}}));

  ASSERT_EQ(ctl->setComponentHandler(&basic), kResultTrue);
  // Switching handlers releases both references the controller held on the first one, leaving only
  // its own.
  EXPECT_EQ(full.refs, 1);
  EXPECT_EQ(basic.refs, 2);
  EXPECT_EQ(ctl->componentHandler2, nullptr);  // refused with kResultFalse: not kept
  EXPECT_EQ(ctl->startGroupEdit(), kNotImplemented);

  ctl->terminate();  // releases the handler
  // basic drops back to its own single reference.
  EXPECT_EQ(basic.refs, 1);
  EXPECT_EQ(ctl->getParameterCount(), 0);
  EXPECT_EQ(ctl->initialize(nullptr), kResultOk);  // terminate then initialize works again
}

TEST_F(ControllerTest, InitializeTwiceAndDefaultAnswers)
{
  // The fixture has already initialized, so this second call is refused.
  EXPECT_EQ(ctl->initialize(nullptr), kResultFalse);
  EXPECT_EQ(ctl->createView("editor"), nullptr);
  EXPECT_EQ(ctl->setComponentState(nullptr), kNotImplemented);
  // setState and getState are reached through the interface pointer; both report kNotImplemented.
  IEditController* asController = ctl;
  EXPECT_EQ(asController->setState(nullptr), kNotImplemented);
  EXPECT_EQ(asController->getState(nullptr), kNotImplemented);
  EXPECT_EQ(ctl->setKnobMode(kLinearMode), kResultTrue);
  EXPECT_EQ(ctl->getHostKnobMode(), kLinearMode);
  EXPECT_EQ(ctl->openHelp(true), kResultFalse);
  EXPECT_EQ(ctl->openAboutBox(true), kResultFalse);
}

TEST_F(ControllerTest, UnitsAndProgramListsAnswerBadIndicesWithoutThrowing)
{
  UnitInfo info;
  ProgramListInfo listInfo;
  String128 name;
  UnitID unit = 99;
  EXPECT_EQ(ctl->getUnitCount(), 0);
  EXPECT_EQ(ctl->getUnitInfo(0, info), kResultFalse);

  String128 root;
  copyAsciiToString128("Root", root);
  // The three-argument form leaves the program list id as kNoProgramListId, which is checked
  // below.
  ASSERT_TRUE(ctl->addUnit(new Unit(root, kRootUnitId, kNoParentUnitId)));
  EXPECT_FALSE(ctl->addUnit(nullptr));
  EXPECT_EQ(ctl->getUnitCount(), 1);
  ASSERT_EQ(ctl->getUnitInfo(0, info), kResultTrue);
  EXPECT_EQ(info.id, kRootUnitId);
  EXPECT_EQ(info.parentUnitId, kNoParentUnitId);
  EXPECT_EQ(info.programListId, kNoProgramListId);
  EXPECT_EQ(std::u16string(info.name), u"Root");
  // 1 << 30 checks that large indices are bounds-checked rather than used.
  for (int32 bad : {-1, 1, 1 << 30})
    EXPECT_EQ(ctl->getUnitInfo(bad, info), kResultFalse);

  EXPECT_EQ(ctl->getProgramListCount(), 0);
  EXPECT_EQ(ctl->getProgramListInfo(0, listInfo), kResultFalse);
  EXPECT_EQ(ctl->getProgramName(kNoProgramListId, 0, name), kResultFalse);
  EXPECT_EQ(ctl->getProgramInfo(0, 0, "name", name), kResultFalse);
  EXPECT_EQ(ctl->hasProgramPitchNames(0, 0), kResultFalse);
  EXPECT_EQ(ctl->getProgramPitchName(0, 0, 60, name), kResultFalse);
  EXPECT_EQ(ctl->getUnitByBus(kAudio, kInput, 0, 0, unit), kResultFalse);
  EXPECT_EQ(ctl->setUnitProgramData(0, 0, nullptr), kResultFalse);
  EXPECT_EQ(ctl->getSelectedUnit(), kRootUnitId);
  // Selection is not validated: unit 5 does not exist.
  EXPECT_EQ(ctl->selectUnit(5), kResultTrue);
  EXPECT_EQ(ctl->getSelectedUnit(), 5);

  // addProgramList takes over this reference, and the controller releases the list on terminate.
  auto* list = new ProgramList(root, 7, kRootUnitId);
  String128 preset;
  copyAsciiToString128("Init", preset);
  list->addProgram(preset);
  ASSERT_TRUE(ctl->addProgramList(list));
  EXPECT_EQ(ctl->getProgramListCount(), 1);
  ASSERT_EQ(ctl->getProgramListInfo(0, listInfo), kResultTrue);
  EXPECT_EQ(listInfo.programCount, 1);
  EXPECT_EQ(ctl->getProgramName(7, 0, name), kResultTrue);
  EXPECT_EQ(std::u16string(name), u"Init");
  // Index 1 equals the program count and is refused.
  EXPECT_EQ(ctl->getProgramName(7, 1, name), kResultFalse);
  EXPECT_EQ(ctl->getProgramName(7, -1, name), kResultFalse);

  // terminate clears the units and lists; initializing again leaves the controller ready for
  // TearDown's terminate.
  ctl->terminate();
  EXPECT_EQ(ctl->getUnitCount(), 0);
  EXPECT_EQ(ctl->getProgramListCount(), 0);
  EXPECT_EQ(ctl->initialize(nullptr), kResultOk);
}
