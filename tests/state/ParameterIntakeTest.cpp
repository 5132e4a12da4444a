// The parameter changes a host delivers with an audio block: the last point of
// each queue, "Bypass" above 0.5, IDs without a parameter ignored, and no
// allocation on the way.

#include <limits>

#include "AllocationCounter.h"
#include "FlarnInstance.h"
#include "StateBytes.h"
#include "vst3_test_host/parameter_changes.h"
#include "vst3_test_host/process_buffers.h"

using namespace flarn_test;
using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_test_host::makeHostObject;
using vst3_test_host::ParameterChanges;
using vst3_test_host::ProcessBuffers;

namespace {

// Each test's instance is set up for 64-bit realtime processing, with 512-frame blocks at 48 kHz,
// and activated in SetUp before any block runs.
class Intake : public ::testing::Test
{
protected:
  // Runs one block of 32 frames carrying the changes; returns the allocations made.
  int Process(int32 frames = 32, int32 sampleSize = kSample64, tresult expected = kResultOk)
  {
    ProcessBuffers::Layout layout;
    layout.numSamples = frames;
    // The buffers are always built as 64-bit. Only the symbolic size is overwritten afterwards, so
    // a refused size reaches process with buffers that are otherwise valid.
    layout.sampleSize = kSample64;
    ProcessBuffers buffers(layout);
    buffers.data().symbolicSampleSize = sampleSize;
    buffers.setInputParameterChanges(changes.get());
    tresult result;
    long allocations;
    {
      // The counting scope wraps only the process call, so building the buffers is not counted.
      const flarn_test::ScopedAllocationCount count;
      result = f.processor()->process(buffers.data());
      allocations = count.Count();
    }
    EXPECT_EQ(result, expected);
    // The same queue object is reused across blocks, so it is emptied here and each block starts
    // with no changes.
    changes->clear();
    return static_cast<int>(allocations);
  }

  void SetUp() override
  {
    ProcessSetup setup{kRealtime, kSample64, 512, 48000.0};
    ASSERT_EQ(f.processor()->setupProcessing(setup), kResultOk);
    ASSERT_EQ(f.component()->setActive(true), kResultOk);
  }

  Flarn f;
  vst3_test_host::ComPtr<ParameterChanges> changes = makeHostObject<ParameterChanges>();
};

}  // namespace

// Two points on one queue: 0.8 at offset 20 wins over 0.2 at offset 0. "Flarn" spans 0 to 200
// (default 100 at normalized 0.5), so 0.8 gives 160.
TEST_F(Intake, TheLastPointOfAQueueWins)
{
  changes->add(ParamFlarn, 0, 0.2);
  changes->add(ParamFlarn, 20, 0.8);
  Process();
  EXPECT_EQ(f.value(ParamFlarn), 160.0);
  EXPECT_EQ(f.controller()->getParamNormalized(ParamFlarn), 0.8);
  EXPECT_EQ(f.plug->NQueuedValuesForEditor(), 0u) << "the editor is not told on this road";

  // A flush without audio takes changes too.
  changes->add(ParamOutput, 0, 0.25);
  // A block of zero frames still takes its changes: Output at 0.25 becomes 25.
  Process(0);
  EXPECT_EQ(f.value(ParamOutput), 25.0);
}

// Bypass turns on only strictly above 0.5, so exactly 0.5 is off, and infinity is on. The saved
// bypass word follows each step. The host-visible bypass parameter keeps reading 0.0 throughout.
TEST_F(Intake, BypassIsOnAboveOneHalfAndLeavesTheHostVisibleObjectAlone)
{
  struct Step
  {
    double value;
    bool on;
  };
  for (const Step s : {Step{0.51, true}, Step{0.5, false}, Step{1.0, true}, Step{0.0, false},
                       Step{std::numeric_limits<double>::infinity(), true}})
  {
    changes->add(kBypassId, 0, s.value);
    Process();
    EXPECT_EQ(f.plug->GetBypassed(), s.on) << s.value;
    EXPECT_EQ(ChunkBypassWord(f.getState()), s.on ? 1 : 0) << s.value;
    EXPECT_EQ(f.controller()->getParamNormalized(kBypassId), 0.0);
  }
}

TEST_F(Intake, IdsWithoutAParameterAndUnreadableQueuesChangeNothing)
{
  // None of these IDs names a parameter: 14 is past the slots, 65535 sits just below the bypass,
  // 65537 is the preset selector, and 65538 and up are the MIDI controller IDs. 0xFFFFFFFF is the
  // largest ID.
  for (ParamID id : {14u, 65535u, 65537u, 65538u, 65545u, 65538u + 129u, 0xFFFFFFFFu})
    changes->add(id, 0, 0.9);
  int32 index = 0;
  // Adds a queue for Input with no points. Reading its last point fails, so Input stays at its
  // default.
  changes->addParameterData(ParamInput, index);  // a queue without points
  Process();
  EXPECT_EQ(f.values(), kDefaults);
  EXPECT_FALSE(f.plug->GetBypassed());
  EXPECT_FALSE(f.plug->GetPreset(0)->used) << "the preset selector is a controller-side ID only";
}

TEST_F(Intake, ARefusedBlockTakesNoneOfItsChanges)
{
  // A sample size of 5 is refused with kInvalidArgument, with or without frames, and neither the
  // slot change nor the bypass in that block is kept.
  for (int32 frames : {32, 0})
  {
    changes->add(ParamFlarn, 0, 0.8);
    changes->add(kBypassId, 0, 1.0);
    Process(frames, 5 /* no such sample size */, kInvalidArgument);
    EXPECT_EQ(f.values(), kDefaults) << frames << " frames";
    EXPECT_FALSE(f.plug->GetBypassed()) << frames << " frames";
  }
}

// A NaN leaves its target as it was. +inf clamps Filter to its top of 1000 and −inf clamps Q to
// its bottom of 0.1. 7.0 clamps to 1, which is Size 4.
TEST_F(Intake, ANaNIsIgnoredAndInfinitiesClamp)
{
  const double inf = std::numeric_limits<double>::infinity();
  changes->add(ParamInput, 0, std::numeric_limits<double>::quiet_NaN());
  changes->add(kBypassId, 0, std::numeric_limits<double>::quiet_NaN());
  changes->add(ParamFilter, 0, inf);
  changes->add(ParamQ, 0, -inf);
  changes->add(ParamSize, 0, 7.0);
  Process();
  EXPECT_EQ(f.value(ParamInput), 100.0);
  EXPECT_FALSE(f.plug->GetBypassed());
  EXPECT_EQ(f.value(ParamFilter), 1000.0);
  EXPECT_EQ(f.value(ParamQ), 0.1);
  EXPECT_EQ(f.value(ParamSize), 4.0);
}

TEST_F(Intake, TakesItsChangesWithoutAllocating)
{
  // The first block runs outside the measured call, so the count that is checked covers only the
  // second block.
  Process();  // first block out of the way
  for (ParamID id = 0; id < ParamCount; ++id)
  {
    changes->add(id, 0, 0.1);
    // The offset-31 point is the last one, so every slot gets 0.6. For Flarn that is 0.6 × 200 =
    // 120.
    changes->add(id, 31, 0.6);
  }
  changes->add(kBypassId, 5, 0.0);
  changes->add(65545, 0, 1.0);
  EXPECT_EQ(Process(), 0);
  EXPECT_EQ(f.value(ParamFlarn), 120.0);
}
