// Saved state and automation through the loaded module, as a host drives them:
// the chunk's bytes, a round trip into a second instance, block automation that
// the state then holds, and the reader's answer to short and failing streams.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "instance_fixture.h"
#include "vst3_test_host/memory_stream.h"
#include "vst3_test_host/parameter_changes.h"
#include "vst3_test_host/process_buffers.h"
#include "vst3_test_host/strings.h"

namespace host_test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_test_host::ComPtr;
using vst3_test_host::makeHostObject;
using vst3_test_host::MemoryStream;
using vst3_test_host::ParameterChanges;
using vst3_test_host::ProcessBuffers;

using Bytes = std::vector<std::uint8_t>;
// The parameter ID of Bypass, outside the 0 to 13 range of the chunk's value slots.
constexpr ParamID kBypassId = 65536;
// The number of 8-byte values at the front of the chunk. 14 times 8 is 112 bytes; one 4-byte word
// follows, giving the 116 bytes the tests expect.
constexpr int kSlots = 14;

// Assembles the slot's eight bytes least significant first and reinterprets the bits as a double,
// so the chunk reads as little-endian whatever the test machine's byte order. Slot 3, for example,
// is bytes 24 to 31. bytes.at throws on a short chunk instead of reading past it.
double chunkValue(const Bytes& bytes, int slot)
{
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i)
    bits |= std::uint64_t{bytes.at(static_cast<size_t>(slot * 8 + i))} << (8 * i);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Reads the word after the value bytes, bytes 112 to 115, little-endian in the same way. The tests
// expect 1 after a block has switched bypass on, and 0 otherwise.
std::int32_t chunkWord(const Bytes& bytes)
{
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i)
    bits |= std::uint32_t{bytes.at(static_cast<size_t>(112 + i))} << (8 * i);
  return static_cast<std::int32_t>(bits);
}

class StateAutomationTest : public InstanceTest
{
protected:
  // The second instance is terminated and released first, and its release must return 0, so
  // nothing else still holds it. The first instance is then stopped and deactivated, but only if
  // start() completed.
  void TearDown() override
  {
    if (second)
    {
      EXPECT_EQ(second->terminate(), kResultOk);
      EXPECT_EQ(second->release(), 0u);
      second = nullptr;
    }
    if (active)
    {
      processor->setProcessing(false);
      EXPECT_EQ(component->setActive(false), kResultOk);
    }
    InstanceTest::TearDown();
  }

  // The host sequence up to the first process call.
  void start()
  {
    // A shorter sequence than the processing tests use: 32-bit samples, 256-frame blocks and no
    // explicit bus activation.
    initialize();
    SpeakerArrangement in = SpeakerArr::kStereo, out = SpeakerArr::kStereo;
    ASSERT_EQ(processor->setBusArrangements(&in, 1, &out, 1), kResultTrue);
    ProcessSetup setup{kRealtime, kSample32, 256, 48000.0};
    ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
    ASSERT_EQ(component->setActive(true), kResultOk);
    processor->setProcessing(true);
    active = true;
  }

  // One block of 64 frames carrying the given changes.
  void processBlock(ParameterChanges& changes)
  {
    ProcessBuffers::Layout layout;
    layout.numSamples = 64;
    ProcessBuffers buffers(layout);
    // A small ramp that repeats every 7 frames, doubled on the second channel. The block exists to
    // deliver the changes, so its output is only checked for finiteness.
    buffers.fillInputs([](int, int channel, int frame) { return 0.01 * (frame % 7) * (channel + 1); });
    buffers.setInputParameterChanges(&changes);
    ASSERT_EQ(processor->process(buffers.data()), kResultOk);
    EXPECT_TRUE(buffers.outputsFinite());
  }

  Bytes saveState(IComponent* from)
  {
    // getState writes into a fresh memory stream whose bytes are returned. A failed call is
    // reported, but whatever was written is still returned.
    auto stream = makeHostObject<MemoryStream>();
    EXPECT_EQ(from->getState(stream.get()), kResultOk);
    return stream->bytes();
  }

  // A parameter as a failure message names it: "Output" (id 10), its title as
  // the controller lists it.
  std::string label(ParamID id)
  {
    // Walks the controller's list by index looking for the ID; a parameter that is not listed is
    // still named by its number.
    ParameterInfo info{};
    for (int32 i = 0; i < controller->getParameterCount(); ++i)
      if (controller->getParameterInfo(i, info) == kResultTrue && info.id == id)
        return (testing::Message() << '"' << vst3_test_host::toUtf8(info.title) << "\" (id " << id << ")")
            .GetString();
    return (testing::Message() << "unlisted id " << id).GetString();
  }

  // A second instance of the class, initialised with the same host context.
  IComponent* makeSecond()
  {
    void* obj = nullptr;
    EXPECT_EQ(factory->createInstance(expectedClassId(), IComponent::iid.data(), &obj), kResultOk);
    // Stored in second at once, so TearDown terminates and releases the instance even when a later
    // assertion fails.
    second = static_cast<IComponent*>(obj);
    if (second)
    {
      EXPECT_EQ(second->initialize(host->unknown()), kResultOk);
    }
    return second;
  }

  IComponent* second = nullptr;
  bool active = false;
};

TEST_F(StateAutomationTest, FreshInstanceSavesTheFrozenChunk)
{
  initialize();
  // The expected plain default of each slot, in slot order. Bytes 32 to 39 hold slot 4, whose
  // default is 800.
  const double defaults[kSlots] = {100, 0, 0, 100, 800, 0, 1, 0, 2, 4, 100, 1, 2, 0};
  const Bytes saved = saveState(component);
  ASSERT_EQ(saved.size(), 116u);
  // Spot-check the byte order of the platform's build, then every value.
  EXPECT_EQ((Bytes{saved.begin() + 32, saved.begin() + 40}), (Bytes{0, 0, 0, 0, 0, 0, 0x89, 0x40}));
  for (int i = 0; i < kSlots; ++i)
    EXPECT_EQ(chunkValue(saved, i), defaults[i]) << label(static_cast<ParamID>(i));
  // The word of a fresh instance is 0.
  EXPECT_EQ(chunkWord(saved), 0);
}

TEST_F(StateAutomationTest, StateRoundTripsIntoASecondInstanceBitForBit)
{
  start();
  // Gives each slot a distinct value, from 0.03 for slot 0 up to about 0.957 for slot 13, so a
  // value landing in the wrong slot is caught.
  for (ParamID id = 0; id < kSlots; ++id)
    ASSERT_EQ(controller->setParamNormalized(id, 0.03 + 0.0713 * id), kResultOk) << label(id);
  auto changes = makeHostObject<ParameterChanges>();
  // Bypass goes through a processed block rather than the controller, which is why the saved word
  // reads 1.
  changes->add(kBypassId, 0, 1.0);
  processBlock(*changes);
  const Bytes saved = saveState(component);
  ASSERT_EQ(saved.size(), 116u);
  EXPECT_EQ(chunkWord(saved), 1);

  IComponent* other = makeSecond();
  ASSERT_NE(other, nullptr);
  auto stream = makeHostObject<MemoryStream>(saved);
  ASSERT_EQ(other->setState(stream.get()), kResultOk);

  // setState was called on the component alone, so reading these values through the same object's
  // controller interface shows that it took them.
  auto otherController = ComPtr<IComponent>::share(other).as<IEditController>();
  ASSERT_TRUE(otherController);
  for (ParamID id = 0; id < kSlots; ++id)
    EXPECT_EQ(otherController->getParamNormalized(id), controller->getParamNormalized(id)) << label(id);
  EXPECT_EQ(otherController->getParamNormalized(kBypassId), 1.0);

  const Bytes again = saveState(other);
  ASSERT_EQ(again.size(), 116u);
  // Only the 112 value bytes are compared; the trailing word is checked on its own.
  EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + 112, again.begin()))
      << "values must come back bit for bit";
  EXPECT_EQ(chunkWord(again), 0) << "the second processor has not seen a bypass change yet";
}

TEST_F(StateAutomationTest, BlockAutomationIsWhatTheStateHolds)
{
  start();
  auto changes = makeHostObject<ParameterChanges>();
  // Two points for parameter 3 in one block, at offsets 0 and 40; after the block, the value is
  // the one at offset 40.
  changes->add(3, 0, 0.2);
  changes->add(3, 40, 0.8);  // the last point wins
  // 0.51 is above 0.5 and so switches bypass on; the later block with 0.5 shows the threshold
  // itself counts as off.
  changes->add(kBypassId, 10, 0.51);
  changes->add(65545, 0, 1.0);  // a MIDI controller ID: no effect
  processBlock(*changes);

  EXPECT_EQ(controller->getParamNormalized(3), 0.8);
  String128 text = {};
  // A normalized 0.8 displays as "160.0", and the chunk stores that plain 160 rather than 0.8.
  ASSERT_EQ(controller->getParamStringByValue(3, controller->getParamNormalized(3), text), kResultTrue);
  EXPECT_EQ(vst3_test_host::fromUtf16(text), u"160.0");
  Bytes saved = saveState(component);
  EXPECT_EQ(chunkValue(saved, 3), 160.0);
  EXPECT_EQ(chunkWord(saved), 1);
  EXPECT_EQ(controller->getParamNormalized(kBypassId), 0.0)
      << "the block road leaves the host-visible Bypass";

  changes->clear();
  changes->add(kBypassId, 0, 0.5);  // 0.5 itself is off
  processBlock(*changes);
  EXPECT_EQ(chunkWord(saveState(component)), 0);
}

TEST_F(StateAutomationTest, ShortAndFailingStreamsGetTheirDefinedAnswers)
{
  initialize();
  // Every slot is saved at 1.0 and then reset to 0.0, so any slot reading 1.0 afterwards got its
  // value from the stream.
  for (ParamID id = 0; id < kSlots; ++id)
    ASSERT_EQ(controller->setParamNormalized(id, 1.0), kResultOk);
  const Bytes full = saveState(component);
  ASSERT_EQ(full.size(), 116u);
  for (ParamID id = 0; id < kSlots; ++id)
    ASSERT_EQ(controller->setParamNormalized(id, 0.0), kResultOk);

  // 100 bytes: twelve complete values are applied, the cut one and the rest are not.
  auto shortStream = makeHostObject<MemoryStream>(Bytes(full.begin(), full.begin() + 100));
  // The short stream is reported as kResultFalse, yet the values read before it ran out are kept.
  EXPECT_EQ(component->setState(shortStream.get()), kResultFalse);
  for (ParamID id = 0; id < kSlots; ++id)
    EXPECT_EQ(controller->getParamNormalized(id), id < 12 ? 1.0 : 0.0) << label(id);

  // A read error on the bytes: dropped by any host but WaveLab.
  for (ParamID id = 0; id < kSlots; ++id)
    ASSERT_EQ(controller->setParamNormalized(id, 0.0), kResultOk);
  auto failing = makeHostObject<MemoryStream>(full);
  // The stream is set to fail a read at offset 0. The call must report failure, and slot 0 must
  // stay at 0.0.
  failing->failReadCrossing(0);
  EXPECT_EQ(component->setState(failing.get()), kResultFalse);
  EXPECT_EQ(controller->getParamNormalized(0), 0.0);

  auto refusing = makeHostObject<MemoryStream>();
  // A stream that refuses writes: getState still returns kResultOk, and the stream ends empty.
  refusing->refuseWrites(true);
  EXPECT_EQ(component->getState(refusing.get()), kResultOk);
  EXPECT_TRUE(refusing->bytes().empty());
}

TEST_F(StateAutomationTest, UnderWaveLabAFailingReadStillDeliversTheState)
{
  // The same failing read as in the previous test, but with the host context reporting this name.
  // Here setState must return kResultOk and apply every slot.
  host->setName(u"WaveLab Pro 11");
  initialize();
  for (ParamID id = 0; id < kSlots; ++id)
    ASSERT_EQ(controller->setParamNormalized(id, 1.0), kResultOk);
  const Bytes full = saveState(component);
  for (ParamID id = 0; id < kSlots; ++id)
    ASSERT_EQ(controller->setParamNormalized(id, 0.0), kResultOk);

  auto failing = makeHostObject<MemoryStream>(full);
  failing->failReadCrossing(0);
  EXPECT_EQ(component->setState(failing.get()), kResultOk);
  for (ParamID id = 0; id < kSlots; ++id)
    EXPECT_EQ(controller->getParamNormalized(id), 1.0) << label(id);
}

}  // namespace
}  // namespace host_test
