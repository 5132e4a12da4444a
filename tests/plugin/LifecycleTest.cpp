// Host calls in unusual orders, destruction through each base, and idle
// ticks from another thread while instances come and go.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "FlarnInstance.h"
#include "iplug/Timer.h"
#include "vst3/base/pluginfactory.h"
#include "vst3_test_host/process_buffers.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

extern "C" IPluginFactory* PLUGIN_API GetPluginFactory();

namespace {
Zarvo_Flarn* NewPlug()
{
  return new Zarvo_Flarn(iplug::InstanceArgs());
}

// Ticks every listed timer once on a thread of its own and returns when that
// pass is over: a tick from another thread at a point of this thread's choosing.
void TickAllTimersOnAnotherThread()
{
  std::thread(iplug::TickAllTimers).join();
}

// Ticks every listed timer on a thread of its own, over and over, for as
// long as it lives.
class BusyTicker
{
public:
  BusyTicker()
    : mThread([this] {
        while (!mStop.load())
          iplug::TickAllTimers();
      })
  {}
  ~BusyTicker()
  {
    mStop = true;
    mThread.join();
  }

private:
  std::atomic<bool> mStop{false};
  std::thread mThread;
};

// What reached one recording instance; outlives it.
struct ProbeRecord
{
  int ticks = 0;  // every tick that reached it (under the timer-list lock)
  int destructorsRun = 0;
  int membersDestroyed = 0;
};

// Ticks that reached a recording instance before its constructor finished or
// after its destructor began, in any instance.
std::atomic<int> gTicksOutsideLifetime{0};

// A plug-in class over the framework's VST3 base that records the idle ticks
// reaching it and its own destruction. It ticks all timers from another thread
// at two points where no tick may reach it: in its constructor, while its
// timer is listed but not yet started, and in its destructor, once its timer
// is destroyed.
class LifetimeProbe final : public iplug::IPlugVST3
{
public:
  explicit LifetimeProbe(ProbeRecord& record)
    : IPlugVST3(iplug::InstanceArgs(), ::MakePluginDefinition(ParamCount, 1)),
      mRecord(record),
      mMark{&record.membersDestroyed}
  {
    TickAllTimersOnAnotherThread();
    mWhole = true;
    StartIdleTicks();
  }
  ~LifetimeProbe() override
  {
    DestroyTimer();
    mWhole = false;
    TickAllTimersOnAnotherThread();
    ++mRecord.destructorsRun;
  }
  void OnIdleTick() override
  {
    ++mRecord.ticks;
    if (!mWhole.load())
      ++gTicksOutsideLifetime;
  }

private:
  // Counts its destruction, which follows the destructor's body.
  struct DestructionMark
  {
    int* count;
    ~DestructionMark() { ++*count; }
  };

  ProbeRecord& mRecord;
  DestructionMark mMark;
  std::atomic<bool> mWhole{false};
};
}  // namespace

TEST(Lifecycle, BeforeInitializeValuesComeFromTheFrameworkAndAudioPasses)
{
  Zarvo_Flarn* plug = NewPlug();
  EXPECT_EQ(plug->getParameterCount(), 0);
  EXPECT_EQ(plug->getParamNormalized(ParamInput), 1.0);
  EXPECT_EQ(plug->getParamNormalized(ParamFilter), 650.0 / 850.0);
  EXPECT_EQ(plug->getParamNormalized(flarn_test::kBypassId), 0.0);
  EXPECT_EQ(plug->CurrentSampleRate(), 48000.0);

  vst3_test_host::ProcessBuffers::Layout layout;
  layout.numSamples = 64;
  vst3_test_host::ProcessBuffers buffers(layout);
  buffers.fillInputs([](int, int c, int i) { return 0.25 * (c + 1) * std::sin(0.1 * i); });
  EXPECT_EQ(plug->process(buffers.data()), kResultOk);
  EXPECT_TRUE(buffers.outputsFinite());
  plug->release();
}

TEST(Lifecycle, SetupProcessingRefusesRatesAHostNeverGives)
{
  Zarvo_Flarn* plug = NewPlug();
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  ProcessSetup setup{kRealtime, kSample64, 512, 44100.0};
  EXPECT_EQ(plug->setupProcessing(setup), kResultOk);
  EXPECT_EQ(plug->CurrentSampleRate(), 44100.0);

  for (double rate :
       {0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
  {
    setup.sampleRate = rate;
    EXPECT_EQ(plug->setupProcessing(setup), kResultFalse) << rate;
    EXPECT_EQ(plug->CurrentSampleRate(), 44100.0);
  }
  setup = {kRealtime, 7 /* no such sample size */, 512, 48000.0};
  EXPECT_EQ(plug->setupProcessing(setup), kResultFalse);

  // A refused setup keeps every value of the last accepted one, whichever
  // field made it unusable.
  setup = {kRealtime, kSample32, -1, 96000.0};
  EXPECT_EQ(plug->setupProcessing(setup), kResultFalse);
  EXPECT_EQ(plug->CurrentSampleRate(), 44100.0);
  EXPECT_EQ(plug->GetBlockSize(), 512);
  EXPECT_EQ(plug->terminate(), kResultOk);
  plug->release();
}

TEST(Lifecycle, UnknownSampleSizeInABlockIsRefusedWithoutTouchingBuffers)
{
  Zarvo_Flarn* plug = NewPlug();
  vst3_test_host::ProcessBuffers::Layout layout;
  layout.numSamples = 16;
  vst3_test_host::ProcessBuffers buffers(layout);
  buffers.fillOutputs(7.0);
  buffers.data().symbolicSampleSize = 5;
  EXPECT_EQ(plug->process(buffers.data()), kInvalidArgument);
  buffers.data().symbolicSampleSize = kSample32;
  EXPECT_EQ(buffers.output(0, 0, 0), 7.0);
  plug->release();
}

TEST(Lifecycle, DeletingThroughEitherFrameworkBaseDestroysTheWholeObject)
{
  // The recording class counts its own destructor and a member's, so a
  // partial destruction fails in any build; the effect itself is deleted the
  // same way for AddressSanitizer to see a leak.
  ProbeRecord viaProcessor, viaDelegate;
  delete static_cast<iplug::IPlugProcessor*>(new LifetimeProbe(viaProcessor));
  delete static_cast<iplug::IEditorDelegate*>(new LifetimeProbe(viaDelegate));
  for (const ProbeRecord* record : {&viaProcessor, &viaDelegate})
  {
    SCOPED_TRACE(record == &viaProcessor ? "IPlugProcessor" : "IEditorDelegate");
    EXPECT_EQ(record->destructorsRun, 1);
    EXPECT_EQ(record->membersDestroyed, 1);
  }
  delete static_cast<iplug::IPlugProcessor*>(NewPlug());
  delete static_cast<iplug::IEditorDelegate*>(NewPlug());
}

// A held timer is listed from the framework base's constructor on: ticks of
// all timers from another thread reach the instance only between the end of
// its constructor and the start of its destructor.
TEST(Lifecycle, IdleTicksReachAnInstanceOnlyWhileItIsWhole)
{
  gTicksOutsideLifetime = 0;
  ProbeRecord record;
  auto* probe = new LifetimeProbe(record);
  EXPECT_EQ(record.ticks, 0) << "a tick reached the instance before it started its ticks";
  TickAllTimersOnAnotherThread();
  EXPECT_EQ(record.ticks, 1) << "a tick should reach the whole instance";
  probe->release();
  EXPECT_EQ(record.ticks, 1) << "a tick reached the instance after its timer was destroyed";
  EXPECT_EQ(record.destructorsRun, 1);
  EXPECT_EQ(gTicksOutsideLifetime.load(), 0);
}

// Ticks of all timers run on another thread, at no chosen moment, while
// instances are created and destroyed: no tick reaches an object outside its
// lifetime (the recording class), and the effect itself is built and torn
// down without a data race (checked under ThreadSanitizer). Whether a tick
// lands on a whole instance is up to the scheduler, so it is not asserted.
TEST(Lifecycle, IdleTicksFromAnotherThreadReachOnlyWholeInstances)
{
  gTicksOutsideLifetime = 0;
  {
    BusyTicker ticker;
    for (int i = 0; i < 300; ++i)
    {
      ProbeRecord record;
      (new LifetimeProbe(record))->release();
    }
  }
  EXPECT_EQ(gTicksOutsideLifetime.load(), 0);

  IPluginFactory* factory = GetPluginFactory();
  ASSERT_NE(factory, nullptr);
  PClassInfo info;
  ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);
  {
    BusyTicker ticker;
    for (int i = 0; i < 300; ++i)
    {
      void* obj = nullptr;
      ASSERT_EQ(factory->createInstance(info.cid, IAudioProcessor::iid.data(), &obj), kResultOk);
      static_cast<IAudioProcessor*>(obj)->release();
    }
  }
  factory->release();
}
