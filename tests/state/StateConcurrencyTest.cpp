// One thread processes automated blocks while the host's UI thread sets values,
// saves and restores the state. Meant to run under ThreadSanitizer; without it,
// it still checks that every saved chunk stays well formed.

#include <atomic>
#include <cmath>
#include <thread>

#include "FlarnInstance.h"
#include "StateBytes.h"
#include "vst3_test_host/parameter_changes.h"
#include "vst3_test_host/process_buffers.h"

using namespace flarn_test;
using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_test_host::makeHostObject;

TEST(StateConcurrency, AudioThreadAutomationAgainstControllerAndStateCalls)
{
  Flarn f;
  ProcessSetup setup{kRealtime, kSample32, 256, 48000.0};
  ASSERT_EQ(f.processor()->setupProcessing(setup), kResultOk);
  ASSERT_EQ(f.component()->setActive(true), kResultOk);

  // Everything the audio thread uses is built before it starts.
  constexpr int kBlocks = 400;
  std::vector<vst3_test_host::ComPtr<vst3_test_host::ParameterChanges>> changes;
  for (int b = 0; b < kBlocks; ++b)
  {
    auto list = makeHostObject<vst3_test_host::ParameterChanges>();
    for (ParamID id : {ParamInput, ParamAngleX, ParamFlarn, ParamFilter, ParamOutput, ParamAuto, ParamSize})
      list->add(id, b % 64, std::fmod(0.37 * b + 0.05 * id, 1.0));
    list->add(kBypassId, 0, (b / 50) % 2 ? 1.0 : 0.0);
    changes.push_back(list);
  }
  vst3_test_host::ProcessBuffers::Layout layout;
  layout.numSamples = 256;
  vst3_test_host::ProcessBuffers buffers(layout);
  buffers.fillInputs([](int, int c, int i) { return 0.1 * std::sin(0.01 * i + c); });

  std::atomic<bool> audioDone{false};
  std::atomic<bool> stopAudio{false};
  std::thread audio([&] {
    for (int b = 0; b < kBlocks && !stopAudio; ++b)
    {
      buffers.setInputParameterChanges(changes[static_cast<size_t>(b)].get());
      f.processor()->process(buffers.data());
    }
    audioDone = true;
  });
  // A failing assertion returns from here: the audio thread is stopped and
  // joined on the way out, never left joinable.
  struct StopAndJoin
  {
    std::atomic<bool>& stop;
    std::thread& thread;
    ~StopAndJoin()
    {
      stop = true;
      if (thread.joinable())
        thread.join();
    }
  } stopAndJoin{stopAudio, audio};

  int rounds = 0;
  while (!audioDone || rounds < 50)
  {
    f.controller()->setParamNormalized(static_cast<ParamID>(rounds % ParamCount), (rounds % 11) / 10.0);
    const Bytes saved = f.getState();
    ASSERT_EQ(saved.size(), 116u);
    for (int i = 0; i < ParamCount; ++i)
      ASSERT_FALSE(std::isnan(ChunkValue(saved, i)));
    const int32_t word = ChunkBypassWord(saved);
    ASSERT_TRUE(word == 0 || word == 1);
    EXPECT_EQ(f.setState(saved), kResultOk);
    f.controller()->getParamNormalized(static_cast<ParamID>(rounds % ParamCount));
    ++rounds;
  }
  audio.join();
  EXPECT_TRUE(buffers.outputsFinite());
}
