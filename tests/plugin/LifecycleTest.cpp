// Host calls in unusual orders and destruction through each base.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FlarnInstance.h"
#include "vst3_test_host/process_buffers.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
Zarvo_Flarn* NewPlug()
{
  return new Zarvo_Flarn(iplug::InstanceArgs());
}
} // namespace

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

  for (double rate : {0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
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
