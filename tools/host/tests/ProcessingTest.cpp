// The audio road: setup, activation, blocks of every shape a host sends, and
// the parameter flush, in both sample sizes.
#include <cmath>
#include <limits>

#include "instance_fixture.h"
#include "vst3_test_host/parameter_changes.h"
#include "vst3_test_host/process_buffers.h"

namespace host_test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_test_host::ComPtr;
using vst3_test_host::makeHostObject;
using vst3_test_host::ParameterChanges;
using vst3_test_host::ProcessBuffers;

// The maximum block size announced in setupProcessing. The shape tests and the over-length test
// are sized relative to it.
constexpr int32 kMaxBlock = 512;

// Each test runs once per sample size, with the parameter being kSample32 or kSample64.
class ProcessingTest : public InstanceTest, public ::testing::WithParamInterface<int32>
{
protected:
  int32 sampleSize() const { return GetParam(); }

  // The host sequence up to the first process call.
  void start()
  {
    // Arrangements and bus activation come before setupProcessing, and setActive(true) comes
    // before setProcessing(true). The active flag tells TearDown to undo the last two.
    initialize();
    SpeakerArrangement in = SpeakerArr::kStereo, out = SpeakerArr::kStereo;
    ASSERT_EQ(processor->setBusArrangements(&in, 1, &out, 1), kResultTrue);
    ASSERT_EQ(component->activateBus(kAudio, kInput, 0, true), kResultTrue);
    ASSERT_EQ(component->activateBus(kAudio, kOutput, 0, true), kResultTrue);
    ASSERT_EQ(processor->canProcessSampleSize(sampleSize()), kResultTrue);
    ProcessSetup setup{kRealtime, sampleSize(), kMaxBlock, 48000.0};
    ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
    ASSERT_EQ(component->setActive(true), kResultOk);
    processor->setProcessing(true);  // hosts ignore this result
    active = true;
  }

  void TearDown() override
  {
    // Reverses start(): processing stops before the component is deactivated. This happens only if
    // start() got that far, since a failed ASSERT inside it returns early.
    if (active)
    {
      processor->setProcessing(false);
      EXPECT_EQ(component->setActive(false), kResultOk);
    }
    InstanceTest::TearDown();
  }

  // A layout for the chosen sample size and frame count; every other field keeps the
  // ProcessBuffers default.
  ProcessBuffers::Layout layout(int32 frames) const
  {
    ProcessBuffers::Layout l;
    l.sampleSize = sampleSize();
    l.numSamples = frames;
    return l;
  }

  // A quiet two-channel test signal, different per channel.
  static void fillSignal(ProcessBuffers& buffers)
  {
    buffers.fillInputs([](int, int channel, int frame) {
      // Channel 0 runs at amplitude 0.25, and channel 1 at half that, shifted by one radian, so
      // the two channels carry different data.
      return 0.25 * std::sin(0.05 * frame + channel) * (channel == 0 ? 1.0 : 0.5);
    });
  }

  bool active = false;
  // One pair of change lists serves every block of a test. Process receives the input list to read
  // and the output list to write into.
  ComPtr<ParameterChanges> inputChanges = makeHostObject<ParameterChanges>();
  ComPtr<ParameterChanges> outputChanges = makeHostObject<ParameterChanges>();
};

TEST_P(ProcessingTest, WritesEveryOutputSampleOfEveryBlockShape)
{
  start();
  struct Shape
  {
    const char* name;
    int32 frames;
    bool inPlace;
  };
  // Full size, one frame, an odd size, in place, zero frames and full again: the edge cases a host
  // may send within one session.
  const Shape shapes[] = {
      {"full block", kMaxBlock, false}, {"one frame", 1, false}, {"odd size", 333, false},
      {"in place", 256, true},          {"no frames", 0, false}, {"full again", kMaxBlock, false},
  };
  for (const Shape& shape : shapes)
  {
    SCOPED_TRACE(shape.name);
    auto l = layout(shape.frames);
    l.inPlace = shape.inPlace;
    ProcessBuffers buffers(l);
    // Outputs are pre-filled with NaN, so any sample that process() skips fails outputsFinite.
    // This is not done in place, where the outputs are the input buffers that fillSignal writes
    // next.
    if (!shape.inPlace)
      buffers.fillOutputs(std::numeric_limits<double>::quiet_NaN());
    fillSignal(buffers);
    buffers.setInputParameterChanges(inputChanges.get());
    buffers.setOutputParameterChanges(outputChanges.get());

    ASSERT_EQ(processor->process(buffers.data()), kResultOk);
    EXPECT_TRUE(buffers.outputsFinite()) << "an output sample was left unwritten or is not finite";
    EXPECT_EQ(buffers.data().numSamples, shape.frames);
    EXPECT_EQ(buffers.data().outputs[0].numChannels, 2);
  }
}

TEST_P(ProcessingTest, FlushesParametersWithoutAudio)
{
  start();
  // If the plug-in lists any parameter, its first one is set to 1 minus its default; a default of
  // 0.25, for example, gives 0.75. With no parameters, only the unknown ID is sent.
  if (controller->getParameterCount() > 0)
  {
    ParameterInfo info{};
    ASSERT_EQ(controller->getParameterInfo(0, info), kResultTrue);
    inputChanges->add(info.id, 0, 1.0 - info.defaultNormalizedValue);
  }
  // The unknown ID sits in the same list and must be skipped without failing the flush.
  inputChanges->add(0x7FFFFFF0u, 0, 0.5);  // an ID the plug-in does not have

  struct Flush
  {
    const char* name;
    std::vector<int32> channels;  // per bus, same both ways
    bool nullArrays;
  };
  // The two shapes of a parameter-only call: no bus arrays at all, and one bus each way with zero
  // channels. Neither carries frames or a process context.
  const Flush flushes[] = {
      {"no buses, null arrays", {}, true},
      {"buses with no channels", {0}, false},
  };
  for (const Flush& f : flushes)
  {
    SCOPED_TRACE(f.name);
    auto l = layout(0);
    l.inputChannels = f.channels;
    l.outputChannels = f.channels;
    l.nullBusArrays = f.nullArrays;
    l.withContext = false;
    ProcessBuffers buffers(l);
    buffers.setInputParameterChanges(inputChanges.get());
    EXPECT_EQ(processor->process(buffers.data()), kResultOk);
  }

  // Audio still flows afterwards.
  ProcessBuffers buffers(layout(64));
  buffers.fillOutputs(std::numeric_limits<double>::quiet_NaN());
  fillSignal(buffers);
  ASSERT_EQ(processor->process(buffers.data()), kResultOk);
  EXPECT_TRUE(buffers.outputsFinite());
}

TEST_P(ProcessingTest, BlockLongerThanAnnouncedIsHandledWhole)
{
  start();
  // 2051 frames, four times the announced 512 plus 3, so the block also ends off any 512-frame
  // boundary.
  ProcessBuffers buffers(layout(kMaxBlock * 4 + 3));
  buffers.fillOutputs(std::numeric_limits<double>::quiet_NaN());
  fillSignal(buffers);
  const tresult result = processor->process(buffers.data());
  // Processing it or refusing it are both defined; half-processing is not.
  if (result == kResultOk)
  {
    EXPECT_TRUE(buffers.outputsFinite());
  }

  // Whatever the answer to the oversized block, a normal full block after it must be processed
  // fully.
  ProcessBuffers next(layout(kMaxBlock));
  next.fillOutputs(std::numeric_limits<double>::quiet_NaN());
  fillSignal(next);
  ASSERT_EQ(processor->process(next.data()), kResultOk);
  EXPECT_TRUE(next.outputsFinite());
}

// Names the instances Sample32 and Sample64 rather than by index.
INSTANTIATE_TEST_SUITE_P(SampleSizes, ProcessingTest, ::testing::Values(kSample32, kSample64),
                         [](const ::testing::TestParamInfo<int32>& info) {
                           return info.param == kSample64 ? std::string("Sample64") : std::string("Sample32");
                         });

}  // namespace
}  // namespace host_test
