/*
 * Unit tests for IPlugProcessor's block driver at float and double precision. MixingProcessor
 * records each RenderBlock frame count and whether every channel pointer it got was non-null. Its
 * cross-channel mix exposes any driver that lets an output overwrite an input it has not read yet.
 * Buffers fills known inputs and marks outputs with -9 so samples the driver never wrote stand
 * out. Further tests cover bypass, zero-length blocks, the default pass-through and the
 * sample-rate and block-size setters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "iplug/IPlugProcessor.h"

using namespace iplug;

namespace {

// Builds a definition with no parameters and one preset; io is the channel layout text, "2-2" by
// default.
PluginDefinition Definition(const char* io = "2-2")
{
  PluginDefinition d;
  d.paramCount = 0;
  d.presetCount = 1;
  d.channelIoText = io;
  return d;
}

// Mixes across channels and writes channel by channel, so a driver that lets
// an output overwrite an input it has not copied yet gives wrong numbers.
class MixingProcessor : public IPlugProcessor
{
public:
  MixingProcessor() : IPlugProcessor(Definition()) {}

  void RenderBlock(double** in, double** out, int nFrames) override
  {
    frames.push_back(nFrames);
    for (int c = 0; c < 2; ++c)
      allPointersValid = allPointersValid && in[c] && out[c];
    for (int i = 0; i < nFrames; ++i)
      out[0][i] = 2.0 * in[0][i] + in[1][i];
    for (int i = 0; i < nFrames; ++i)
      out[1][i] = in[1][i] - in[0][i];
  }

  std::vector<int> frames;
  bool allPointersValid = true;
};

// Input L = 1, 2, 3, ...; R = 0.5, 1, 1.5, ... (exact in float and double).
template <typename T> struct Buffers
{
  // Outputs start at -9 so a sample the driver leaves untouched fails the equality checks.
  explicit Buffers(int n) : inL(n), inR(n), outL(n, T(-9)), outR(n, T(-9))
  {
    for (int i = 0; i < n; ++i)
    {
      inL[i] = T(i + 1);
      inR[i] = T(0.5 * (i + 1));
    }
  }
  std::vector<T> inL, inR, outL, outR;
  T* in[2] = {inL.data(), inR.data()};
  T* out[2] = {outL.data(), outR.data()};
};

template <typename T>
void ExpectMixed(const std::vector<T>& l, const std::vector<T>& r, const Buffers<T>& src, int n)
{
  for (int i = 0; i < n; ++i)
  {
    ASSERT_EQ(l[i], T(2 * src.inL[i] + src.inR[i])) << "frame " << i;
    ASSERT_EQ(r[i], T(src.inR[i] - src.inL[i])) << "frame " << i;
  }
}

template <typename T> class ProcessorPrecision : public ::testing::Test
{};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(ProcessorPrecision, Precisions);

}  // namespace

TYPED_TEST(ProcessorPrecision, RendersSeparateAndInPlaceBuffersAlike)
{
  using T = TypeParam;
  constexpr int n = 100;
  MixingProcessor proc;
  Buffers<T> b(n);
  proc.ProcessBlock(b.in, 2, b.out, 2, n);
  ExpectMixed(b.outL, b.outR, b, n);

  Buffers<T> reference(n);
  Buffers<T> inPlace(n);
  // Outputs alias the inputs here, so the expected values come from a fresh reference with the
  // same inputs.
  proc.ProcessBlock(inPlace.in, 2, inPlace.in, 2, n);
  ExpectMixed(inPlace.inL, inPlace.inR, reference, n);

  EXPECT_TRUE(proc.allPointersValid);
  // One RenderBlock call per ProcessBlock, since n does not exceed the default block size.
  EXPECT_EQ(proc.frames, (std::vector<int>{n, n}));
}

TYPED_TEST(ProcessorPrecision, SlicesBlocksLongerThanTheBlockSize)
{
  using T = TypeParam;
  MixingProcessor proc;
  proc.SetBlockSize(64);
  Buffers<T> b(200);
  proc.ProcessBlock(b.in, 2, b.out, 2, 200);
  // 200 frames at block size 64 make three full slices and a last one of 200 - 192 = 8 frames.
  EXPECT_EQ(proc.frames, (std::vector<int>{64, 64, 64, 8}));
  ExpectMixed(b.outL, b.outR, b, 200);
}

TYPED_TEST(ProcessorPrecision, UnconnectedChannelsReadZerosAndWriteNowhere)
{
  using T = TypeParam;
  constexpr int n = 16;
  MixingProcessor proc;
  Buffers<T> b(n);

  // A null right input must read as zeros, so the right output becomes 0 - L = -L.
  T* in[2] = {b.inL.data(), nullptr};
  T* out[3] = {nullptr, b.outR.data(), b.outL.data()};  // a third host channel
  proc.ProcessBlock(in, 2, out, 3, n);
  for (int i = 0; i < n; ++i)
  {
    EXPECT_EQ(b.outR[i], -b.inL[i]) << "right input reads as zero";
    EXPECT_EQ(b.outL[i], T(0)) << "a host channel beyond the layout is silenced";
  }

  Buffers<T> c(n);
  // With only one host input, the layout's second input still reads as zero.
  proc.ProcessBlock(c.in, 1, c.out, 2, n);  // the host gives one input
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(c.outR[i], -c.inL[i]);

  Buffers<T> d(n);
  // With no input array, the left output becomes 2*0 + 0 = 0; the second call, with no output
  // array, only has to return and leaves those zeros in place.
  proc.ProcessBlock(static_cast<T**>(nullptr), 2, d.out, 2, n);
  proc.ProcessBlock(d.in, 2, static_cast<T**>(nullptr), 2, n);
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(d.outL[i], T(0));
  // RenderBlock still received non-null pointers for every channel the host left unconnected.
  EXPECT_TRUE(proc.allPointersValid);
}

TYPED_TEST(ProcessorPrecision, BypassCopiesInputAndSkipsRenderBlock)
{
  using T = TypeParam;
  constexpr int n = 50;
  MixingProcessor proc;
  proc.SetBypassed(true);
  Buffers<T> b(n);
  proc.ProcessBlock(b.in, 2, b.out, 2, n);
  EXPECT_EQ(b.outL, b.inL);
  EXPECT_EQ(b.outR, b.inR);

  Buffers<T> reference(n);
  Buffers<T> crossed(n);  // the host hands the channels back crossed over, in place
  T* out[2] = {crossed.inR.data(), crossed.inL.data()};
  // Each output aliases the other input, so a copy that writes the left output before reading the
  // right input would lose that input.
  proc.ProcessBlock(crossed.in, 2, out, 2, n);
  EXPECT_EQ(crossed.inR, reference.inL);
  EXPECT_EQ(crossed.inL, reference.inR);
  EXPECT_TRUE(proc.frames.empty());
}

TEST(ProcessorTest, NoFramesNoRenderBlockUnlessAskedFor)
{
  MixingProcessor proc;
  Buffers<double> b(4);
  proc.ProcessBlock(b.in, 2, b.out, 2, 0);
  // Zero and negative frame counts skip RenderBlock; RenderZeroFrames then forces one call with 0
  // frames.
  proc.ProcessBlock(b.in, 2, b.out, 2, -5);
  EXPECT_TRUE(proc.frames.empty());
  proc.RenderZeroFrames();
  EXPECT_EQ(proc.frames, std::vector<int>{0});
  EXPECT_TRUE(proc.allPointersValid);
}

TEST(ProcessorTest, DefaultRenderBlockPassesAudioThrough)
{
  IPlugProcessor proc(Definition("1-2"));  // the second output has no input
  Buffers<float> b(8);
  // With a "1-2" layout the host's second input is ignored and the output without an input is
  // zeroed.
  proc.ProcessBlock(b.in, 2, b.out, 2, 8);
  EXPECT_EQ(b.outL, b.inL);
  EXPECT_EQ(b.outR, std::vector<float>(8, 0.f));
}

TEST(ProcessorTest, SettingsAndLayout)
{
  PluginDefinition def = Definition();
  def.latencySamples = 0;
  IPlugProcessor proc(def);
  EXPECT_EQ(proc.CurrentSampleRate(), 48000.0);
  EXPECT_EQ(proc.MaxNChannels(kInput), 2);
  EXPECT_EQ(proc.MaxNChannels(kOutput), 2);
  EXPECT_EQ(proc.MaxNBuses(kInput), 1);
  EXPECT_EQ(proc.NIOConfigs(), 1);
  ASSERT_NE(proc.GetIOConfig(0), nullptr);
  EXPECT_EQ(proc.GetIOConfig(1), nullptr);
  EXPECT_EQ(proc.GetLatency(), 0);
  EXPECT_FALSE(proc.GetBypassed());

  const double rates[] = {0.0, -44100.0, std::nan(""), std::numeric_limits<double>::infinity()};
  for (double sr : rates)
    proc.SetSampleRate(sr);
  // Zero, negative, NaN and infinite rates all leave the 48000 default in place.
  EXPECT_EQ(proc.CurrentSampleRate(), 48000.0) << "nonsense rates are ignored";
  proc.SetSampleRate(44100.0);
  EXPECT_EQ(proc.CurrentSampleRate(), 44100.0);

  const struct
  {
    int asked, kept;
  } sizes[] = {{0, 1}, {-100, 1}, {512, 512}, {1 << 20, IPlugProcessor::kMaxBlockSize}};
  for (const auto& s : sizes)
  {
    proc.SetBlockSize(s.asked);
    EXPECT_EQ(proc.GetBlockSize(), s.kept) << s.asked;
  }
}
