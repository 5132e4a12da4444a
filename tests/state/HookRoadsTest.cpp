// Which host calls reach the editor-side hook, in which order and with which
// source. Observed on a small plug-in that records the hook and the values
// sent to the editor; the roads themselves are the framework's.

#include <limits>
#include <utility>
#include <vector>

#include "FlarnInstance.h"
#include "StateBytes.h"
#include "iplug/vst3/IPlugVST3.h"
#include "vst3_test_host/parameter_changes.h"
#include "vst3_test_host/process_buffers.h"

using namespace flarn_test;
using namespace Steinberg;
using namespace Steinberg::Vst;
using iplug::ParamChangeSource;
using vst3_test_host::makeHostObject;
using vst3_test_host::MemoryStream;

namespace {

// The parameter count of the recording plug-in. Pass walks exactly these indices, so each full
// pass the tests expect holds one hook entry per slot, in slot order.
constexpr int kSlots = 14;

// Records every call to the editor-side hook as an index and a source, and every value sent to the
// editor. Each recorded send is forwarded to the base class, so the framework's own handling
// carries on as it would without the recording.
class RecordingPlug final : public iplug::IPlugVST3
{
public:
  // Only slot 10 gets a range here: 0 to 100 in steps of 0.1, default 100. So normalized 0.5 is 50
  // and a plain 40 is normalized 0.4. StartIdleTicks starts the timer that iplug::TickAllTimers
  // drives, and queued editor values go out only on that tick.
  RecordingPlug() : IPlugVST3(iplug::InstanceArgs(), MakePluginDefinition(kSlots, 1))
  {
    ParamAt(10)->ParamInitContinuous("Output", 100., 0., 100., 0.1, "%");
    StartIdleTicks();
  }
  // Pairs with StartIdleTicks in the constructor, so that no later tick reaches a destroyed
  // instance.
  ~RecordingPlug() override { DestroyTimer(); }

  void OnEditorParamChange(int idx, ParamChangeSource source) override { hook.emplace_back(idx, source); }
  void SendValueToEditor(int idx, double value, bool normalized) override
  {
    sent.push_back({idx, value, normalized});
    IPlugVST3::SendValueToEditor(idx, value, normalized);
  }

  // One recorded editor update. normalized tells how to read value: a plain 50.0 with false after
  // a host set, or 0.4 with true after a restore.
  struct Sent
  {
    int idx;
    double value;
    bool normalized;
  };
  std::vector<std::pair<int, ParamChangeSource>> hook;
  std::vector<Sent> sent;
};

// Each slot in order with one source.
std::vector<std::pair<int, ParamChangeSource>> Pass(ParamChangeSource source)
{
  // Builds the expected record of one full pass: every slot from 0 up, each with the same source.
  std::vector<std::pair<int, ParamChangeSource>> calls;
  for (int i = 0; i < kSlots; ++i)
    calls.emplace_back(i, source);
  return calls;
}

// a is taken by value, so the caller's vector stays as it was while b is appended to the copy that
// is returned.
std::vector<std::pair<int, ParamChangeSource>> Concat(std::vector<std::pair<int, ParamChangeSource>> a,
                                                      const std::vector<std::pair<int, ParamChangeSource>>& b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each test gets a fresh plug-in that is already initialized, so the reset pass is in hook before
// the test body runs. Tests clear hook first when they look at a later road.
class HookRoads : public ::testing::Test
{
protected:
  void SetUp() override
  {
    plug = new RecordingPlug();
    // An ASSERT in SetUp stops the test before its body runs against a plug-in that never
    // initialized.
    ASSERT_EQ(component()->initialize(host->unknown()), kResultOk);
  }
  void TearDown() override
  {
    // terminate runs before release, while the object is still alive.
    component()->terminate();
    plug->release();
  }
  IComponent* component() { return static_cast<IComponent*>(plug); }
  IEditController* controller() { return static_cast<IEditController*>(plug); }

  // A saved-state chunk with every slot at 0 except slot 10, and a bypass word of 0. Restoring
  // Chunk(40.0) should give slot 10 the value 40.0 and send the editor 0.4.
  Bytes Chunk(double output)
  {
    std::array<double, ParamCount> values{};
    values[10] = output;
    return MakeChunk(values, 0);
  }

  RecordingPlug* plug = nullptr;
  // A member initializer, so the host exists before SetUp hands host->unknown() to initialize.
  vst3_test_host::ComPtr<vst3_test_host::HostApplication> host =
      makeHostObject<vst3_test_host::HostApplication>(u"Flarn Test Host");
};

}  // namespace

TEST_F(HookRoads, InitializeRunsTheResetPass)
{
  EXPECT_EQ(plug->hook, Pass(iplug::kSourceReset));
  EXPECT_TRUE(plug->sent.empty());
}

// A host set runs the hook at once with the host source, but the editor gets the value only at the
// tick. It arrives as the plain 50 (0.5 × 100), together with an editor-delegate hook call.
TEST_F(HookRoads, HostSetRunsTheHookAtOnceAndTheQueuedValueAtTheNextTick)
{
  plug->hook.clear();
  ASSERT_EQ(controller()->setParamNormalized(10, 0.5), kResultOk);
  EXPECT_EQ(plug->hook, (std::vector<std::pair<int, ParamChangeSource>>{{10, iplug::kSourceHost}}));
  EXPECT_TRUE(plug->sent.empty()) << "the editor gets the value only at the idle tick";

  plug->hook.clear();
  iplug::TickAllTimers();
  ASSERT_EQ(plug->sent.size(), 1u);
  EXPECT_EQ(plug->sent[0].idx, 10);
  EXPECT_EQ(plug->sent[0].value, 50.0);
  EXPECT_FALSE(plug->sent[0].normalized);
  EXPECT_EQ(plug->hook, (std::vector<std::pair<int, ParamChangeSource>>{{10, iplug::kSourceEditorDelegate}}));

  // The bypass, unknown IDs and NaN values run nothing.
  plug->hook.clear();
  plug->sent.clear();
  // 65536 is the bypass, not a slot; 14 is one past the last slot.
  controller()->setParamNormalized(kBypassId, 1.0);
  controller()->setParamNormalized(14, 0.5);
  controller()->setParamNormalized(10, std::numeric_limits<double>::quiet_NaN());
  iplug::TickAllTimers();
  EXPECT_TRUE(plug->hook.empty());
  EXPECT_TRUE(plug->sent.empty());
}

// Every slot gets 0.25 at sample offset 3. Slot 10 takes the value (0.25 × 100 = 25), yet neither
// the hook nor the editor hears of it, even after a tick.
TEST_F(HookRoads, BlockChangesNeverRunTheHook)
{
  plug->hook.clear();
  auto changes = makeHostObject<vst3_test_host::ParameterChanges>();
  for (ParamID id = 0; id < kSlots; ++id)
    changes->add(id, 3, 0.25);
  vst3_test_host::ProcessBuffers::Layout layout;
  layout.numSamples = 8;
  vst3_test_host::ProcessBuffers buffers(layout);
  buffers.setInputParameterChanges(changes.get());
  ASSERT_EQ(static_cast<IAudioProcessor*>(plug)->process(buffers.data()), kResultOk);
  iplug::TickAllTimers();
  EXPECT_TRUE(plug->hook.empty());
  EXPECT_TRUE(plug->sent.empty());
  EXPECT_EQ(plug->ParamAt(10)->ParamCurrentValue(), 25.0);
}

// A restore gives two full passes, 28 hook entries, and one normalized editor send per slot in
// slot order. For slot 10 that send is 40 / 100 = 0.4.
TEST_F(HookRoads, RestoreRunsThePresetPassThenTheEditorPass)
{
  plug->hook.clear();
  auto stream = makeHostObject<vst3_test_host::MemoryStream>(Chunk(40.0));
  ASSERT_EQ(component()->setState(stream.get()), kResultOk);
  EXPECT_EQ(plug->hook, Concat(Pass(iplug::kSourcePreset), Pass(iplug::kSourceEditorDelegate)));
  ASSERT_EQ(plug->sent.size(), size_t{kSlots});
  EXPECT_EQ(plug->sent[10].value, 0.4);
  EXPECT_TRUE(plug->sent[10].normalized);
}

TEST_F(HookRoads, FailedRestoresRunOnlyThePresetPass)
{
  {
    SCOPED_TRACE("the bypass read fails");
    plug->hook.clear();
    auto stream = makeHostObject<MemoryStream>(Chunk(40.0));
    // The scripted stream refuses its read numbered 2, the one the trace calls the bypass read.
    // The restore then reports kResultFalse with only the preset pass run and nothing sent.
    stream->scriptReads({.result = [](int n) { return n == 2 ? kResultFalse : kResultOk; }});
    EXPECT_EQ(component()->setState(stream.get()), kResultFalse);
    EXPECT_EQ(plug->hook, Pass(iplug::kSourcePreset));
    EXPECT_TRUE(plug->sent.empty());
  }
  {
    SCOPED_TRACE("a value is cut short");
    plug->hook.clear();
    Bytes chunk = Chunk(40.0);
    // 90 bytes hold the first 11 values whole (88 bytes) and 2 bytes of the twelfth. Slot 10's
    // bytes 80 to 87 are complete, so its 40.0 is taken before the read fails.
    chunk.resize(90);
    auto stream = makeHostObject<vst3_test_host::MemoryStream>(chunk);
    EXPECT_EQ(component()->setState(stream.get()), kResultFalse);
    EXPECT_EQ(plug->hook, Pass(iplug::kSourcePreset));
    EXPECT_TRUE(plug->sent.empty());
    EXPECT_EQ(plug->ParamAt(10)->ParamCurrentValue(), 40.0) << "\"Output\" (id 10) lies in the complete part";
  }
}

// Selecting preset 0 the first time runs only the editor pass. After slot 10 is moved to 10.0, a
// second selection runs the preset pass, which brings back the stored 100. The editor pass then
// sends 100 / 100 = 1.0.
TEST_F(HookRoads, PresetSelectionRunsTheEditorPassAndLaterAlsoThePresetPass)
{
  plug->hook.clear();
  controller()->setParamNormalized(kPresetId, 0.0);
  EXPECT_EQ(plug->hook, Pass(iplug::kSourceEditorDelegate)) << "the first selection only stores";

  plug->ParamAt(10)->ParamSetValue(10.0);
  plug->hook.clear();
  plug->sent.clear();
  controller()->setParamNormalized(kPresetId, 0.0);
  EXPECT_EQ(plug->hook, Concat(Pass(iplug::kSourcePreset), Pass(iplug::kSourceEditorDelegate)));
  EXPECT_EQ(plug->ParamAt(10)->ParamCurrentValue(), 100.0);
  ASSERT_EQ(plug->sent.size(), size_t{kSlots});
  EXPECT_EQ(plug->sent[10].value, 1.0);
}
