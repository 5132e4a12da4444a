// The saved state: the 116-byte chunk, its round trip, and the reader's answer
// to every short, long, failing or lying stream.

#include <climits>
#include <cmath>
#include <limits>

#include "FlarnInstance.h"
#include "StateBytes.h"
#include "vst3_test_host/parameter_changes.h"
#include "vst3_test_host/process_buffers.h"

using namespace flarn_test;
using namespace Steinberg;
using vst3_test_host::makeHostObject;
using vst3_test_host::MemoryStream;

namespace {

// Runs one block whose only change is the host's "Bypass" parameter, so the
// processor's own bypass flag follows it.
void ProcessBypass(Flarn& f, double value)
{
  auto changes = makeHostObject<vst3_test_host::ParameterChanges>();
  changes->add(kBypassId, 0, value);
  vst3_test_host::ProcessBuffers::Layout layout;
  layout.numSamples = 16;
  vst3_test_host::ProcessBuffers buffers(layout);
  buffers.setInputParameterChanges(changes.get());
  ASSERT_EQ(f.processor()->process(buffers.data()), kResultOk);
}

Bytes Prefix(const Bytes& bytes, size_t n)
{
  return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n));
}

}  // namespace

TEST(SavedState, FreshInstanceWritesTheFrozen116Bytes)
{
  // Fourteen little-endian doubles in slot order, then the bypass word.
  const Bytes expected = {
      0, 0, 0, 0, 0, 0, 0x59, 0x40,  // Input 100
      0, 0, 0, 0, 0, 0, 0,    0,     // Angle X 0
      0, 0, 0, 0, 0, 0, 0,    0,     // Angle Y 0
      0, 0, 0, 0, 0, 0, 0x59, 0x40,  // Flarn 100
      0, 0, 0, 0, 0, 0, 0x89, 0x40,  // Filter 800
      0, 0, 0, 0, 0, 0, 0,    0,     // Solo L 0
      0, 0, 0, 0, 0, 0, 0xF0, 0x3F,  // Q 1
      0, 0, 0, 0, 0, 0, 0,    0,     // meter slot 0
      0, 0, 0, 0, 0, 0, 0,    0x40,  // Vu Mode 2
      0, 0, 0, 0, 0, 0, 0x10, 0x40,  // Calibration 4
      0, 0, 0, 0, 0, 0, 0x59, 0x40,  // Output 100
      0, 0, 0, 0, 0, 0, 0xF0, 0x3F,  // Auto 1
      0, 0, 0, 0, 0, 0, 0,    0x40,  // Size 2
      0, 0, 0, 0, 0, 0, 0,    0,     // Solo R 0
      0, 0, 0, 0,                    // bypass off
  };
  Flarn f;
  EXPECT_EQ(f.getState(), expected);

  // Also before initialize: the values exist from construction.
  Flarn uninitialised(u"", false);
  EXPECT_EQ(uninitialised.getState(), expected);
}

TEST(SavedState, RoundTripRestoresEveryValueBitForBit)
{
  Flarn source;
  for (int i = 0; i < ParamCount; ++i)
    source.Set(i, kDistinct[static_cast<size_t>(i)]);
  ProcessBypass(source, 1.0);
  const Bytes saved = source.getState();
  ASSERT_EQ(saved.size(), 116u);
  EXPECT_EQ(ChunkBypassWord(saved), 1);

  Flarn target;
  ASSERT_EQ(target.setState(saved), kResultOk);
  for (int i = 0; i < ParamCount; ++i)
  {
    EXPECT_TRUE(SameBits(target.value(i), kDistinct[static_cast<size_t>(i)])) << target.label(i);
    EXPECT_TRUE(SameBits(target.value(i), ChunkValue(saved, i))) << target.label(i);
  }
  EXPECT_EQ(target.controller()->getParamNormalized(kBypassId), 1.0);

  // Saved again: the same values; the word is the target's processor flag,
  // which only a processed bypass change sets.
  const Bytes again = target.getState();
  EXPECT_EQ(Prefix(again, 112), Prefix(saved, 112));
  EXPECT_EQ(ChunkBypassWord(again), 0);
  ProcessBypass(target, 1.0);
  EXPECT_EQ(target.getState(), saved);
}

TEST(SavedState, BypassWordSetsTheHostVisibleBypassOnly)
{
  struct Case
  {
    const char* name;
    Bytes word;  // bytes after the 112 value bytes
    double bypass;
  };
  const Case cases[] = {
      {"1", {1, 0, 0, 0}, 1.0},
      {"7", {7, 0, 0, 0}, 1.0},
      {"-1", {0xFF, 0xFF, 0xFF, 0xFF}, 0.0},
      {"INT_MIN", {0, 0, 0, 0x80}, 0.0},
      {"0", {0, 0, 0, 0}, 0.0},
      // A short word: the missing high bytes are 0.
      {"two bytes 01 00", {1, 0}, 1.0},
      {"one byte 07", {7}, 1.0},
      {"no word at all", {}, 0.0},
      // Bytes past the word are taken in and ignored.
      {"1 then trailing bytes", {1, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 1.0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Flarn f;
    // Start from the opposite state so that a missed write shows.
    ASSERT_EQ(f.controller()->setParamNormalized(kBypassId, 1.0 - c.bypass), kResultOk);
    Bytes chunk = Prefix(MakeChunk(kDistinct, 0), 112);
    chunk.insert(chunk.end(), c.word.begin(), c.word.end());

    EXPECT_EQ(f.setState(chunk), kResultOk);
    EXPECT_EQ(f.controller()->getParamNormalized(kBypassId), c.bypass);
    EXPECT_EQ(f.values(), kDistinct);
    // The processor's flag is not the host-visible one.
    EXPECT_EQ(ChunkBypassWord(f.getState()), 0);
  }
}

TEST(SavedState, ValuesCutShortAreNotAppliedAndTheRestoreFails)
{
  const Bytes full = MakeChunk(kDistinct, 1);
  struct Case
  {
    size_t length;
    int completeSlots;
  };
  for (const Case c : {Case{0, 0}, Case{7, 0}, Case{100, 12}, Case{111, 13}})
  {
    SCOPED_TRACE(c.length);
    Flarn f;
    auto stream = makeHostObject<MemoryStream>(Prefix(full, c.length));
    EXPECT_EQ(f.component()->setState(stream.get()), kResultFalse);

    for (int i = 0; i < ParamCount; ++i)
    {
      const double expected =
          i < c.completeSlots ? kDistinct[static_cast<size_t>(i)] : kDefaults[static_cast<size_t>(i)];
      EXPECT_EQ(f.value(i), expected) << f.label(i);
    }
    // No seek to the failure position, no bypass read, no "Bypass" change.
    EXPECT_TRUE(stream->seeks().empty());
    for (const auto& read : stream->reads())
      EXPECT_EQ(read.asked, 128);
    EXPECT_EQ(f.controller()->getParamNormalized(kBypassId), 0.0);
  }
}

TEST(SavedState, ConstrainsStoredValuesAndNeverTakesANaN)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::array<double, ParamCount> stored = kDistinct;
  stored[ParamInput] = 150;         // above the range
  stored[ParamAngleX] = nan;        // ignored: the slot keeps its value
  stored[ParamFilter] = inf;        // clamps to 1000
  stored[ParamSoloL] = 0.7;         // not stepped: kept
  stored[ParamQ] = -inf;            // clamps to 0.1
  stored[ParamVuMode] = 2.5;        // halves away from zero: 3
  stored[ParamCalibration] = -2.5;  // -3, then clamped to 0
  stored[ParamAuto] = 0.5;          // 1
  stored[ParamSize] = 9;            // 4
  stored[ParamSoloR] = -1;          // 0

  Flarn f;
  f.Set(ParamAngleX, 3.3);
  ASSERT_EQ(f.setState(MakeChunk(stored, 0)), kResultOk);
  EXPECT_EQ(f.value(ParamInput), 100);
  EXPECT_EQ(f.value(ParamAngleX), 3.3);
  EXPECT_EQ(f.value(ParamFilter), 1000);
  EXPECT_EQ(f.value(ParamSoloL), 0.7);
  EXPECT_EQ(f.value(ParamQ), 0.1);
  EXPECT_EQ(f.value(ParamVuMode), 3);
  EXPECT_EQ(f.value(ParamCalibration), 0);
  EXPECT_EQ(f.value(ParamAuto), 1);
  EXPECT_EQ(f.value(ParamSize), 4);
  EXPECT_EQ(f.value(ParamSoloR), 0);
  for (int i = 0; i < ParamCount; ++i)
    EXPECT_FALSE(std::isnan(ChunkValue(f.getState(), i))) << f.label(i);
}

TEST(SavedState, ReadErrorsAreKeptOnlyUnderWaveLab)
{
  struct Case
  {
    const char16_t* host;
    bool restored;
  };
  const Case cases[] = {
      {u"WaveLab Pro 11", true},          {u"Steinberg WAVELAB", true},
      {u"WaveLab Elements 11", false},     // another host
      {u"Cubase 12 with WaveLab", false},  // an earlier entry of the list wins
      {u"Flarn Test Host", false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(vst3_test_host::toUtf8(c.host));
    Flarn f(c.host);
    // The read that delivers all 116 bytes reports an error.
    auto stream = makeHostObject<MemoryStream>(MakeChunk(kDistinct, 1));
    stream->failReadCrossing(0);
    const tresult result = f.component()->setState(stream.get());
    if (c.restored)
    {
      EXPECT_EQ(result, kResultOk);
      EXPECT_EQ(f.values(), kDistinct);
      EXPECT_EQ(f.controller()->getParamNormalized(kBypassId), 1.0);
    }
    else
    {
      // The piece is dropped, so nothing complete arrived.
      EXPECT_EQ(result, kResultFalse);
      EXPECT_EQ(f.values(), kDefaults);
      EXPECT_EQ(f.controller()->getParamNormalized(kBypassId), 0.0);
    }
  }
}

TEST(SavedState, ReaderTakesTheWholeStreamInPiecesAndReadsTheWordAt112)
{
  Bytes chunk = MakeChunk(kDistinct, 1);
  chunk.resize(300, 0xEE);  // trailing bytes a later build might add
  auto stream = makeHostObject<MemoryStream>(chunk);
  Flarn f;
  ASSERT_EQ(f.component()->setState(stream.get()), kResultOk);
  EXPECT_EQ(f.values(), kDistinct);
  EXPECT_EQ(f.controller()->getParamNormalized(kBypassId), 1.0);

  // 128 + 128 + 44 + nothing, then the word after a seek to 112.
  ASSERT_EQ(stream->reads().size(), 5u);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(stream->reads()[static_cast<size_t>(i)].asked, 128);
  EXPECT_EQ(stream->reads()[4].asked, 4);
  EXPECT_EQ(stream->seeks(), std::vector<int64>{112});
}

TEST(SavedState, AFailingBypassReadFailsTheRestoreButKeepsTheValues)
{
  Flarn f;
  auto stream = makeHostObject<MemoryStream>(MakeChunk(kDistinct, 1));
  // Reads: 116 bytes, nothing, then the word.
  stream->scriptReads({.result = [](int n) { return n == 2 ? kResultFalse : kResultOk; }});
  EXPECT_EQ(f.component()->setState(stream.get()), kResultFalse);
  EXPECT_EQ(f.values(), kDistinct);
  EXPECT_EQ(f.controller()->getParamNormalized(kBypassId), 0.0);
}

TEST(SavedState, LyingOrEndlessStreamsGetADefinedAnswer)
{
  {
    SCOPED_TRACE("claims far more bytes than it was asked for");
    Flarn f;
    auto stream = makeHostObject<MemoryStream>(MakeChunk(kDistinct, 1));
    stream->scriptReads({nullptr, [](int, int32 delivered) { return delivered > 0 ? INT_MAX : 0; }});
    EXPECT_EQ(f.component()->setState(stream.get()), kResultOk);
    EXPECT_EQ(f.values(), kDistinct);
  }
  {
    SCOPED_TRACE("claims a negative count");
    Flarn f;
    auto stream = makeHostObject<MemoryStream>(MakeChunk(kDistinct, 1));
    stream->scriptReads({nullptr, [](int, int32) { return -5; }});
    EXPECT_EQ(f.component()->setState(stream.get()), kResultFalse);
    EXPECT_EQ(f.values(), kDefaults);
  }
  {
    SCOPED_TRACE("never ends");
    Flarn f;
    auto stream = makeHostObject<MemoryStream>(MakeChunk(kDistinct, 1));
    stream->scriptReads({nullptr, nullptr, 0, true});
    EXPECT_EQ(f.component()->setState(stream.get()), kResultOk);
    EXPECT_EQ(f.values(), kDistinct);
    // The reader stops by itself after a bounded amount.
    EXPECT_LE(stream->reads().size(), size_t{(1 << 20) / 128 + 2});
  }
  {
    SCOPED_TRACE("null streams");
    Flarn f;
    EXPECT_NE(f.component()->setState(nullptr), kResultOk);
    EXPECT_NE(f.component()->getState(nullptr), kResultOk);
    EXPECT_EQ(f.values(), kDefaults);
  }
}

TEST(SavedState, WritingToAStreamThatRefusesBytesStillSucceeds)
{
  Flarn f;
  auto stream = makeHostObject<MemoryStream>();
  stream->refuseWrites(true);
  EXPECT_EQ(f.component()->getState(stream.get()), kResultOk);
  EXPECT_EQ(stream->writeCalls(), 2);  // the values in one write, the word in another
  EXPECT_TRUE(stream->bytes().empty());
  EXPECT_EQ(f.values(), kDefaults);
}

TEST(SavedState, ControllerStateCallsDoNothing)
{
  Flarn f;
  auto garbage = makeHostObject<MemoryStream>(MakeChunk(kDistinct, 1));
  EXPECT_EQ(f.controller()->setState(garbage.get()), kResultOk);
  EXPECT_EQ(f.controller()->setComponentState(garbage.get()), kResultOk);
  EXPECT_EQ(f.controller()->setState(nullptr), kResultOk);
  EXPECT_EQ(garbage->readCalls(), 0);
  EXPECT_EQ(f.values(), kDefaults);

  auto out = makeHostObject<MemoryStream>();
  EXPECT_EQ(f.controller()->getState(out.get()), kResultOk);
  EXPECT_EQ(out->writeCalls(), 0);
}

TEST(SavedState, RestoreAfterTerminateFindsNoBypassObject)
{
  Flarn f;
  ASSERT_EQ(f.component()->terminate(), kResultOk);
  EXPECT_EQ(f.setState(MakeChunk(kDistinct, 1)), kResultOk);
  EXPECT_EQ(f.values(), kDistinct);
  EXPECT_EQ(f.controller()->getParamNormalized(kBypassId), 0.0);

  // Registered anew: the new "Bypass" starts off; the values stay.
  ASSERT_EQ(f.component()->initialize(f.host->unknown()), kResultOk);
  EXPECT_EQ(f.controller()->getParamNormalized(kBypassId), 0.0);
  EXPECT_EQ(f.values(), kDistinct);
}
