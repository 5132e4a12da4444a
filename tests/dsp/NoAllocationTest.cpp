// The audio thread allocates nothing: blocks go through the host road (the
// plug-in's IAudioProcessor::process with host-side parameter changes) while
// every global allocation is counted.

#include <gtest/gtest.h>

#include <vector>

#include "AllocationCounter.h"
#include "Zarvo_Flarn.h"
#include "vst3/ivstaudioprocessor.h"
#include "vst3/ivstcomponent.h"
#include "vst3/ivstparameterchanges.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Host-owned objects live on the test's stack: reference counting is a no-op.
template <class Interface> class StackObject : public Interface
{
public:
  // Reports no interface and nulls the out pointer, so the plug-in is never handed a second
  // reference to a host object.
  tresult PLUGIN_API queryInterface(const TUID, void** obj) override
  {
    *obj = nullptr;
    return kNoInterface;
  }
  // Both counts stay at 1 and nothing is ever deleted; each object ends with the test's stack
  // frame.
  uint32 PLUGIN_API addRef() override { return 1; }
  uint32 PLUGIN_API release() override { return 1; }
};

// Holds exactly one point, at the offset and value last given to Set; getPoint fails for any index
// but 0, and addPoint is refused because the plug-in only reads these queues.
class OnePointQueue : public StackObject<IParamValueQueue>
{
public:
  void Set(ParamID id, int32 offset, ParamValue value)
  {
    mId = id;
    mOffset = offset;
    mValue = value;
  }
  ParamID PLUGIN_API getParameterId() override { return mId; }
  int32 PLUGIN_API getPointCount() override { return 1; }
  tresult PLUGIN_API getPoint(int32 index, int32& offset, ParamValue& value) override
  {
    if (index != 0)
      return kResultFalse;
    offset = mOffset;
    value = mValue;
    return kResultOk;
  }
  tresult PLUGIN_API addPoint(int32, ParamValue, int32&) override { return kResultFalse; }

private:
  ParamID mId = 0;
  int32 mOffset = 0;
  ParamValue mValue = 0.0;
};

// Keeps up to kMax one-point queues in a fixed array, so refilling them between blocks allocates
// nothing on the host side either. An Add past kMax is dropped without notice; the test adds six
// per block.
class FixedChanges : public StackObject<IParameterChanges>
{
public:
  static constexpr int kMax = 8;
  void Clear() { mCount = 0; }
  void Add(ParamID id, ParamValue normalized)
  {
    if (mCount < kMax)
      mQueues[mCount++].Set(id, 0, normalized);
  }
  int32 PLUGIN_API getParameterCount() override { return mCount; }
  IParamValueQueue* PLUGIN_API getParameterData(int32 index) override
  {
    // An index outside 0..mCount-1 yields nullptr.
    return index >= 0 && index < mCount ? &mQueues[index] : nullptr;
  }
  IParamValueQueue* PLUGIN_API addParameterData(const ParamID&, int32&) override { return nullptr; }

private:
  OnePointQueue mQueues[kMax];
  int32 mCount = 0;
};

// Four channels of 0.25 are allocated here, before counting starts: the first two are the input,
// the last two the output. The Bind overload chosen by Sample sets the 32-bit or the 64-bit
// pointer field.
template <typename Sample> struct HostBuffers
{
  explicit HostBuffers(int frames)
    : storage(4, std::vector<Sample>(static_cast<size_t>(frames), Sample(0.25)))
  {
    for (int c = 0; c < 2; ++c)
    {
      in[c] = storage[static_cast<size_t>(c)].data();
      out[c] = storage[static_cast<size_t>(c + 2)].data();
    }
    inBus.numChannels = outBus.numChannels = 2;
    inBus.silenceFlags = outBus.silenceFlags = 0;
    Bind(inBus, in);
    Bind(outBus, out);
  }
  static void Bind(AudioBusBuffers& bus, float** channels) { bus.channelBuffers32 = channels; }
  static void Bind(AudioBusBuffers& bus, double** channels) { bus.channelBuffers64 = channels; }

  std::vector<std::vector<Sample>> storage;
  Sample* in[2];
  Sample* out[2];
  AudioBusBuffers inBus{};
  AudioBusBuffers outBus{};
};

// Setup, activation and buffer creation all happen before the counting scope, so only allocations
// made inside process are counted. The function deactivates at the end so that the next call can
// set up again with the other sample size.
template <typename Sample>
long CountAllocationsWhileProcessing(IComponent* component, IAudioProcessor* processor, int32 sampleSize)
{
  constexpr int kMaxFrames = 512;
  ProcessSetup setup{kRealtime, sampleSize, kMaxFrames, 44100.0};
  EXPECT_EQ(processor->setupProcessing(setup), kResultOk);
  EXPECT_EQ(component->setActive(true), kResultOk);
  processor->setProcessing(true);

  HostBuffers<Sample> buffers(kMaxFrames);
  FixedChanges changes;
  ProcessData data{};
  data.processMode = kRealtime;
  data.symbolicSampleSize = sampleSize;
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &buffers.inBus;
  data.outputs = &buffers.outBus;
  data.inputParameterChanges = &changes;

  long allocations = 0;
  {
    const flarn_test::ScopedAllocationCount count;
    // The frame counts cycle every 8 blocks and include 0, 1, odd sizes and the full 512. The
    // parameters cycle with periods 5, 3, 7, 2, 6 and 8, so the combinations keep changing over
    // the 64 blocks. For example, block 7 sends 0.5, 0.5, 0.0, 1, 0.2 and 1.0.
    const int frameCounts[] = {512, 1, 0, 100, 64, 65, 512, 333};
    for (int block = 0; block < 64; ++block)
    {
      changes.Clear();
      changes.Add(ParamFlarn, (block % 5) / 4.0);
      changes.Add(ParamAngleX, (block % 3) / 2.0);
      changes.Add(ParamAngleY, (block % 7) / 6.0);
      changes.Add(ParamSoloL, block % 2);
      changes.Add(ParamVuMode, (block % 6) / 5.0);
      changes.Add(ParamCalibration, (block % 8) / 7.0);
      data.numSamples = frameCounts[block % 8];
      processor->process(data);
    }
    // The count is read here, while the counter is still in scope.
    allocations = count.Count();
  }

  processor->setProcessing(false);
  component->setActive(false);
  return allocations;
}

TEST(AudioThread, ProcessAllocatesNothing)
{
  Zarvo_Flarn* plug = new Zarvo_Flarn(iplug::InstanceArgs());
  IComponent* component = nullptr;
  IAudioProcessor* processor = nullptr;
  ASSERT_EQ(plug->queryInterface(IComponent::iid.data(), reinterpret_cast<void**>(&component)), kResultOk);
  ASSERT_EQ(plug->queryInterface(IAudioProcessor::iid.data(), reinterpret_cast<void**>(&processor)),
            kResultOk);
  ASSERT_EQ(component->initialize(nullptr), kResultOk);

  // Both sample sizes run on the same instance, the second after the first call has deactivated
  // it.
  EXPECT_EQ(CountAllocationsWhileProcessing<double>(component, processor, kSample64), 0);
  EXPECT_EQ(CountAllocationsWhileProcessing<float>(component, processor, kSample32), 0);

  // The counter does count: one allocation made while counting is seen.
  {
    const flarn_test::ScopedAllocationCount count;
    ::operator delete(::operator new(16));
    EXPECT_EQ(count.Count(), 1);
  }

  // Terminates first, then releases the two interface pointers and finally the reference taken at
  // creation.
  component->terminate();
  processor->release();
  component->release();
  plug->release();
}

}  // namespace
