// The single-component effect as a host meets it: interface queries, the split state
// calls, buses and processing setup, including calls with bad arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vst3/base/singlecomponenteffect.h"
#include "vst3/ivstmessage.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {
// Each of the four state hooks writes a distinct number into last, so a test can tell which one a
// call reached.
class StateEffect : public SingleComponentEffect
{
public:
  // The comma expression records the hook's number and then returns kResultOk.
  tresult PLUGIN_API setComponentStateImpl(IBStream*) override { return last = 1, kResultOk; }
  tresult PLUGIN_API getComponentStateImpl(IBStream*) override { return last = 2, kResultOk; }
  tresult PLUGIN_API setEditorState(IBStream*) override { return last = 3, kResultOk; }
  tresult PLUGIN_API getEditorState(IBStream*) override { return last = 4, kResultOk; }
  int last = 0;
};

// Each test gets a fresh effect, initialized with no context and given one stereo input and one
// stereo output; TearDown expects the final release to reach 0, so every test must release
// whatever it queried.
struct EffectTest : ::testing::Test
{
  StateEffect* fx = new StateEffect();
  void SetUp() override
  {
    ASSERT_EQ(fx->initialize(nullptr), kResultOk);
    fx->addAudioInput(u"Input", SpeakerArr::kStereo);
    fx->addAudioOutput(u"Output", SpeakerArr::kStereo);
  }
  void TearDown() override
  {
    fx->terminate();
    EXPECT_EQ(fx->release(), 0u);
  }
  // Returns the interface pointer or null; a successful query holds a reference that the caller
  // must release.
  template <class I> I* query()
  {
    void* obj = nullptr;
    return fx->queryInterface(I::iid.data(), &obj) == kResultOk ? static_cast<I*>(obj) : nullptr;
  }
};

// Calls vtable slot `slot` of `iface` directly, as a host compiled elsewhere would.
tresult callStateSlot(void* iface, int slot)
{
  using Fn = tresult(PLUGIN_API*)(void*, IBStream*);
  // The first pointer-sized field of the interface object is its vtable pointer, so this reads the
  // table of function pointers.
  Fn* vtable = *static_cast<Fn**>(iface);
  // The interface pointer is passed as the implicit object argument, and the stream is null
  // because the hooks ignore it.
  return vtable[slot](iface, nullptr);
}
}  // namespace

TEST_F(EffectTest, QueryInterfaceAnswersTheHostInterfacesAndRefusesConnectionPoint)
{
  for (const FUID* iid : {&FUnknown::iid, &IPluginBase::iid, &IComponent::iid, &IAudioProcessor::iid,
                          &IEditController::iid, &IEditController2::iid, &IUnitInfo::iid})
  {
    void* obj = nullptr;
    ASSERT_EQ(fx->queryInterface(iid->data(), &obj), kResultOk);
    ASSERT_NE(obj, nullptr);
    // Every answer shares the one count: releasing through it leaves our reference.
    EXPECT_EQ(static_cast<FUnknown*>(obj)->release(), 1u);
  }
  for (const FUID* iid : {&IConnectionPoint::iid, &IPluginFactory::iid, &IMessage::iid})
  {
    // obj is preset to a non-null value to show that a refusal clears it.
    void* obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(fx->queryInterface(iid->data(), &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
  }
  void* obj = reinterpret_cast<void*>(1);
  // A null iid is answered with kNoInterface, while a null output pointer gives kInvalidArgument.
  EXPECT_EQ(fx->queryInterface(nullptr, &obj), kNoInterface);
  EXPECT_EQ(fx->queryInterface(IComponent::iid.data(), nullptr), kInvalidArgument);

  // Interfaces reached from one another lead back to the same object.
  IEditController* controller = query<IEditController>();
  void* back = nullptr;
  ASSERT_EQ(controller->queryInterface(IComponent::iid.data(), &back), kResultOk);
  EXPECT_EQ(back, static_cast<IComponent*>(fx));
  static_cast<IComponent*>(back)->release();
  controller->release();
}

TEST_F(EffectTest, ComponentAndControllerStateSlotsReachDifferentFunctions)
{
  IComponent* component = query<IComponent>();
  IEditController* controller = query<IEditController>();
  struct Case
  {
    void* iface;
    int slot;
    int expected;
  } cases[] = {{component, 12, 1}, {component, 13, 2}, {controller, 6, 3}, {controller, 7, 4}};
  for (const Case& c : cases)
  {
    fx->last = 0;
    EXPECT_EQ(callStateSlot(c.iface, c.slot), kResultOk);
    EXPECT_EQ(fx->last, c.expected) << "slot " << c.slot;
  }
  component->release();
  controller->release();
}

TEST_F(EffectTest, BusCallsWithBadIndicesOrTypesGetDefinedAnswers)
{
  BusInfo info;
  SpeakerArrangement arr = 0;
  EXPECT_EQ(fx->getBusCount(kAudio, kInput), 1);
  EXPECT_EQ(fx->getBusCount(kEvent, kOutput), 0);
  // An unknown media type or direction gives a count of 0 rather than an error.
  EXPECT_EQ(fx->getBusCount(7, kInput), 0);
  EXPECT_EQ(fx->getBusCount(kAudio, 5), 0);

  struct Bad
  {
    MediaType type;
    BusDirection dir;
    int32 index;
  } bad[] = {{kAudio, kInput, -1}, {kAudio, kInput, 1}, {kAudio, kOutput, -5}, {kEvent, kInput, 0},
             {-1, kInput, 0},      {kAudio, 2, 0},      {kAudio, -1, 0}};
  for (const Bad& b : bad)
  {
    EXPECT_EQ(fx->getBusInfo(b.type, b.dir, b.index, info), kInvalidArgument);
    EXPECT_EQ(fx->activateBus(b.type, b.dir, b.index, true), kInvalidArgument);
    // getBusArrangement takes no media type and covers only audio buses, so only the audio cases
    // apply to it.
    if (b.type == kAudio)
    {
      EXPECT_EQ(fx->getBusArrangement(b.dir, b.index, arr), kInvalidArgument);
    }
  }

  ASSERT_EQ(fx->getBusInfo(kAudio, kOutput, 0, info), kResultTrue);
  EXPECT_EQ(info.mediaType, kAudio);
  EXPECT_EQ(info.direction, kOutput);
  EXPECT_EQ(info.channelCount, 2);
  EXPECT_EQ(std::u16string(info.name), u"Output");
  EXPECT_EQ(info.busType, kMain);
  // The info reports the bus as active by default, but the bus object stays inactive until
  // activateBus is called.
  EXPECT_EQ(info.flags, static_cast<uint32>(BusInfo::kDefaultActive));
  EXPECT_FALSE(fx->audioOutputs.at(0)->isActive());
  EXPECT_EQ(fx->activateBus(kAudio, kOutput, 0, true), kResultTrue);
  EXPECT_TRUE(fx->audioOutputs.at(0)->isActive());
}

TEST_F(EffectTest, SetBusArrangements)
{
  SpeakerArrangement mono = SpeakerArr::kMono;
  SpeakerArrangement two[] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
  SpeakerArrangement arr = 0;
  // A negative count or a null array with a nonzero count is invalid, while a count that does not
  // match the one existing bus (2 against 1) gives kResultFalse.
  EXPECT_EQ(fx->setBusArrangements(two, -1, two, 1), kInvalidArgument);
  EXPECT_EQ(fx->setBusArrangements(nullptr, 1, two, 1), kInvalidArgument);
  EXPECT_EQ(fx->setBusArrangements(two, 2, two, 1), kResultFalse);
  // The mono arrangement is stored even though the buses were created stereo, and the reported
  // channel count then follows it as 1.
  EXPECT_EQ(fx->setBusArrangements(&mono, 1, &mono, 1), kResultTrue);  // stored unvalidated
  ASSERT_EQ(fx->getBusArrangement(kInput, 0, arr), kResultTrue);
  EXPECT_EQ(arr, SpeakerArr::kMono);
  BusInfo info;
  fx->getBusInfo(kAudio, kInput, 0, info);
  EXPECT_EQ(info.channelCount, 1);
  // Null arrays are accepted when both counts are zero.
  EXPECT_EQ(fx->setBusArrangements(nullptr, 0, nullptr, 0), kResultTrue);
}

TEST_F(EffectTest, ProcessingSetupAndDefaultAnswers)
{
  EXPECT_EQ(fx->processSetup.maxSamplesPerBlock, 1024);
  EXPECT_EQ(fx->processSetup.sampleRate, 44100.0);
  EXPECT_EQ(fx->processSetup.symbolicSampleSize, kSample32);
  EXPECT_EQ(fx->processSetup.processMode, kRealtime);

  // The fields follow in the order mode, sample size, maximum block size, sample rate.
  ProcessSetup odd{kOffline, kSample32, 333, 1234.5678};
  EXPECT_EQ(fx->setupProcessing(odd), kResultOk);
  EXPECT_EQ(fx->processSetup.sampleRate, 1234.5678);
  EXPECT_EQ(fx->processSetup.maxSamplesPerBlock, 333);

  ProcessSetup wide{kRealtime, kSample64, 512, 48000.0};
  EXPECT_EQ(fx->setupProcessing(wide), kResultFalse);  // the base accepts 32-bit only
  // A zero, negative, NaN or infinite sample rate is refused.
  for (double rate : {0.0, -48000.0, std::nan(""), std::numeric_limits<double>::infinity()})
  {
    ProcessSetup broken{kRealtime, kSample32, 512, rate};
    EXPECT_EQ(fx->setupProcessing(broken), kInvalidArgument) << rate;
  }
  ProcessSetup negativeBlock{kRealtime, kSample32, -1, 48000.0};
  EXPECT_EQ(fx->setupProcessing(negativeBlock), kInvalidArgument);
  // The setups refused above left the values from the odd setup in place.
  EXPECT_EQ(fx->processSetup.sampleRate, 1234.5678);  // the refused setups changed nothing

  RoutingInfo in{}, out{};
  EXPECT_EQ(fx->getRoutingInfo(in, out), kNotImplemented);
  EXPECT_EQ(fx->canProcessSampleSize(kSample32), kResultTrue);
  EXPECT_EQ(fx->canProcessSampleSize(kSample64), kResultFalse);
  EXPECT_EQ(fx->setActive(true), kResultOk);
  EXPECT_EQ(fx->setProcessing(true), kNotImplemented);
  EXPECT_EQ(fx->getLatencySamples(), 0u);
  EXPECT_EQ(fx->getTailSamples(), kNoTail);
}

TEST(EffectLifecycleTest, WorksBeforeInitializeAndAcrossTerminateInitializeRounds)
{
  auto* fx = new SingleComponentEffect();
  TUID cid;
  EXPECT_EQ(fx->getControllerClassId(cid), kNotImplemented);
  EXPECT_EQ(fx->setIoMode(kAdvanced), kNotImplemented);
  for (int round = 0; round < 3; ++round)
  {
    ASSERT_EQ(fx->initialize(nullptr), kResultOk);
    // A second initialize without a terminate in between is refused.
    EXPECT_EQ(fx->initialize(nullptr), kResultFalse);
    fx->addAudioInput(u"Input", SpeakerArr::kStereo);
    fx->addEventInput(u"Events");
    fx->parameters.addParameter(new Parameter(u"p", 0));
    EXPECT_EQ(fx->getBusCount(kAudio, kInput), 1);
    // terminate clears the buses and parameters, so the next round can add parameter id 0 again
    // without being refused as a duplicate.
    ASSERT_EQ(fx->terminate(), kResultOk);
    EXPECT_EQ(fx->getBusCount(kAudio, kInput), 0);
    EXPECT_EQ(fx->getBusCount(kEvent, kInput), 0);
    EXPECT_EQ(fx->getParameterCount(), 0);
  }
  EXPECT_EQ(fx->release(), 0u);
}
