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

// A plug-in class over the framework's VST3 base that records every idle
// tick reaching it before its own constructor has finished or after its
// destructor has begun. It takes a while for both, so that a tick has the
// chance to land in between.
std::atomic<int> gTicksOnWholeProbe{0};
std::atomic<int> gTicksOutsideLifetime{0};

class LifetimeProbe final : public iplug::IPlugVST3
{
public:
  LifetimeProbe() : IPlugVST3(iplug::InstanceArgs(), ::MakePluginDefinition(ParamCount, 1))
  {
    std::this_thread::yield();
    mWhole = true;
    StartIdleTicks();
  }
  ~LifetimeProbe() override
  {
    DestroyTimer();
    mWhole = false;
    std::this_thread::yield();
  }
  void OnIdleTick() override { ++(mWhole.load() ? gTicksOnWholeProbe : gTicksOutsideLifetime); }

private:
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
  // Leaks or a partial destruction show up under AddressSanitizer.
  iplug::IPlugProcessor* asProcessor = NewPlug();
  delete asProcessor;
  iplug::IEditorDelegate* asDelegate = NewPlug();
  delete asDelegate;
}

// Ticks of all timers run on another thread while instances are created and
// destroyed: no tick reaches an object outside its lifetime (the recording
// class), and the effect itself is built and torn down without a data race
// (checked under ThreadSanitizer).
TEST(Lifecycle, IdleTicksFromAnotherThreadReachOnlyWholeInstances)
{
  {
    BusyTicker ticker;
    for (int i = 0; i < 300; ++i)
    {
      auto* probe = new LifetimeProbe;
      std::this_thread::yield();
      probe->release();
    }
  }
  EXPECT_EQ(gTicksOutsideLifetime.load(), 0);
  EXPECT_GT(gTicksOnWholeProbe.load(), 0) << "ticks should reach the whole instances";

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
