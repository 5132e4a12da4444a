// The road from the host into the block routine: bypass, parameter flushes
// without audio, activation and a new sample rate. None of them may move or
// reset the processing state except as the block routine itself does.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "FlarnInstance.h"
#include "vst3/ivstaudioprocessor.h"
#include "vst3/ivstcomponent.h"
#include "vst3_test_host/com_ptr.h"
#include "vst3_test_host/host_application.h"
#include "vst3_test_host/parameter_changes.h"
#include "vst3_test_host/process_buffers.h"

using namespace flarn_test;
using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_test_host::makeHostObject;
using vst3_test_host::ParameterChanges;
using vst3_test_host::ProcessBuffers;

namespace {

// One instance as a host drives it: initialised, set up, active, processing.
class Hosted
{
public:
  explicit Hosted(double sampleRate = 48000.0)
  {
    Setup(sampleRate);
    EXPECT_EQ(component()->setActive(true), kResultOk);
    EXPECT_EQ(processor()->setProcessing(true), kResultOk);
    // Every feature moving: widening, trim, tilt, the meter on the left input.
    plug.Set(ParamFlarn, 170.0);
    plug.Set(ParamAngleX, -2.0);
    plug.Set(ParamAngleY, -3.0);
    plug.Set(ParamVuMode, 0.0);
  }
  IComponent* component() { return plug.component(); }
  IAudioProcessor* processor() { return plug.processor(); }

  void Setup(double sampleRate)
  {
    ProcessSetup setup{kRealtime, kSample64, 512, sampleRate};
    EXPECT_EQ(processor()->setupProcessing(setup), kResultOk);
  }

  // One process call of 64-bit audio (a sine starting at firstFrame), with
  // the pending parameter changes; returns the outputs, left then right.
  std::vector<double> Process(int frames, int firstFrame)
  {
    ProcessBuffers::Layout layout;
    layout.sampleSize = kSample64;
    layout.numSamples = frames;
    ProcessBuffers buffers(layout);
    buffers.fillInputs(
        [&](int, int channel, int i) { return 0.6 * std::sin(0.05 * (firstFrame + i) + channel); });
    buffers.setInputParameterChanges(changes.get());
    EXPECT_EQ(processor()->process(buffers.data()), kResultOk);
    changes->clear();
    std::vector<double> out;
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < frames; ++i)
        out.push_back(buffers.output(0, c, i));
    lastInputs.clear();
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < frames; ++i)
        lastInputs.push_back(buffers.input(0, c, i));
    return out;
  }

  Flarn plug{Unhosted{}};
  vst3_test_host::ComPtr<vst3_test_host::HostApplication> mHost =
      makeHostObject<vst3_test_host::HostApplication>(u"Flarn Test Host");
  vst3_test_host::ComPtr<ParameterChanges> changes = makeHostObject<ParameterChanges>();
  std::vector<double> lastInputs;
};

TEST(HostRoad, BypassedBlocksLeaveEveryMemberWhereItStood)
{
  Hosted twin, bypassed;
  EXPECT_EQ(twin.Process(300, 0), bypassed.Process(300, 0));
  bypassed.plug->OnIdleTick();
  const State before = bypassed.plug.Snapshot();

  bypassed.changes->add(kBypassId, 0, 1.0);
  for (int block = 0; block < 3; ++block)
  {
    const std::vector<double> out = bypassed.Process(block == 1 ? 0 : 200, 300 + 200 * block);
    EXPECT_EQ(out, bypassed.lastInputs) << "a bypassed block passes its input";
  }
  EXPECT_EQ(DifferentMembers(bypassed.plug.Snapshot(), before), "");
  EXPECT_EQ(bypassed.plug.Handoff(), 0.0) << "a bypassed block publishes no level";

  // Back from bypass, the glides and filters go on from where they stood:
  // the same as an instance that never saw the bypassed blocks.
  bypassed.changes->add(kBypassId, 0, 0.0);
  EXPECT_EQ(bypassed.Process(256, 900), twin.Process(256, 900));
  EXPECT_EQ(DifferentMembers(bypassed.plug.Snapshot(), twin.plug.Snapshot()), "");
}

TEST(HostRoad, AFlushWithoutAudioRunsThePerBlockStepsAndRepublishes)
{
  Hosted h;
  h.Process(300, 0);
  h.plug->OnIdleTick();
  const State before = h.plug.Snapshot();
  ASSERT_GT(before.mMeterLevel, 0.0);

  h.changes->add(ParamFilter, 0, 1.0);  // 1000 Hz
  h.Process(0, 0);
  const State after = h.plug.Snapshot();
  EXPECT_EQ(after.mFilterOmega, 6.283185307179586 * 1000.0 / 48000.0);
  State expected = before;
  expected.mFilterOmega = after.mFilterOmega;
  expected.mFilterPole = after.mFilterPole;
  expected.mFilterPoleSq = after.mFilterPoleSq;
  expected.mFilterGain = after.mFilterGain;
  EXPECT_EQ(DifferentMembers(after, expected), "") << "no glide, filter, frame or meter value moves";
  EXPECT_EQ(h.plug.Handoff(), before.mMeterLevel) << "the unchanged level is published again";
}

TEST(HostRoad, ActivationKeepsTheStateAndANewRateActsFromTheNextBlock)
{
  Hosted h, twin;
  EXPECT_EQ(h.Process(400, 0), twin.Process(400, 0));
  EXPECT_EQ(h.plug.Snapshot().mMeterCoef, 0.9998363887684032);
  const State before = h.plug.Snapshot();

  EXPECT_EQ(h.processor()->setProcessing(false), kResultOk);
  EXPECT_EQ(h.component()->setActive(false), kResultOk);
  h.Setup(44100.0);
  EXPECT_EQ(h.component()->setActive(true), kResultOk);
  EXPECT_EQ(h.processor()->setProcessing(true), kResultOk);
  EXPECT_EQ(DifferentMembers(h.plug.Snapshot(), before), "") << "nothing resets the state";

  // The twin only learns the rate; both continue identically.
  twin.plug->SetSampleRate(44100.0);
  EXPECT_EQ(h.Process(400, 400), twin.Process(400, 400));
  const State after = h.plug.Snapshot();
  EXPECT_EQ(DifferentMembers(after, twin.plug.Snapshot()), "");
  EXPECT_EQ(after.mMeterCoef, 0.9998219210363093);
  EXPECT_EQ(after.mSmoothCoef, std::exp(-6.283185307179586 / (0.02 * 44100.0)));
}

}  // namespace
