// The parameter changes a host delivers with an audio block: the last point of
// each queue, "Bypass" above 0.5, IDs without a parameter ignored, and no
// allocation on the way.

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

#include "FlarnFixture.h"
#include "vst3_test_host/parameter_changes.h"
#include "vst3_test_host/process_buffers.h"

using namespace flarn_test;
using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_test_host::makeHostObject;
using vst3_test_host::ParameterChanges;
using vst3_test_host::ProcessBuffers;

// Counts the allocations of the thread that armed the counter.
namespace
{
thread_local bool gCountAllocations = false;
std::atomic<int> gAllocations{0};
} // namespace

// Every plain form is replaced, so that allocation and release always pair up.
// GCC cannot see that the replaced new and delete are a malloc/free pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace
{
void* CountedAlloc(std::size_t size) noexcept
{
  if (gCountAllocations)
    ++gAllocations;
  return std::malloc(size ? size : 1);
}
} // namespace

void* operator new(std::size_t size)
{
  if (void* p = CountedAlloc(size))
    return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
  return CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
  return CountedAlloc(size);
}
void operator delete(void* p) noexcept
{
  std::free(p);
}
void operator delete[](void* p) noexcept
{
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
  std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace
{

class Intake : public ::testing::Test
{
protected:
  // Runs one block of 32 frames carrying the changes; returns the allocations made.
  int Process(int32 frames = 32)
  {
    ProcessBuffers::Layout layout;
    layout.numSamples = frames;
    layout.sampleSize = kSample64;
    ProcessBuffers buffers(layout);
    buffers.setInputParameterChanges(changes.get());
    gAllocations = 0;
    gCountAllocations = true;
    const tresult result = f.processor()->process(buffers.data());
    gCountAllocations = false;
    EXPECT_EQ(result, kResultOk);
    changes->clear();
    return gAllocations.load();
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

} // namespace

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
  Process(0);
  EXPECT_EQ(f.value(ParamOutput), 25.0);
}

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
  for (ParamID id : {14u, 65535u, 65537u, 65538u, 65545u, 65538u + 129u, 0xFFFFFFFFu})
    changes->add(id, 0, 0.9);
  int32 index = 0;
  changes->addParameterData(ParamInput, index); // a queue without points
  Process();
  EXPECT_EQ(f.values(), kDefaults);
  EXPECT_FALSE(f.plug->GetBypassed());
  EXPECT_FALSE(f.plug->GetPreset(0)->used) << "the preset selector is a controller-side ID only";
}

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
  Process(); // first block out of the way
  for (ParamID id = 0; id < ParamCount; ++id)
  {
    changes->add(id, 0, 0.1);
    changes->add(id, 31, 0.6);
  }
  changes->add(kBypassId, 5, 0.0);
  changes->add(65545, 0, 1.0);
  EXPECT_EQ(Process(), 0);
  EXPECT_EQ(f.value(ParamFlarn), 120.0);
}
