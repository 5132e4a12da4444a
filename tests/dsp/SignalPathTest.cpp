// The signal path of the block routine, judged by what comes out of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "FlarnInstance.h"
#include "iplug/IPlugUtilities.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

using namespace flarn_test;
using iplug::DecibelsToGain;

namespace {

// The same constant feeds the tone in `Sine` and the probe in `Amplitude`, so both phases agree
// sample for sample.
constexpr double kPi = 3.141592653589793;

// Builds a stereo buffer whose sample i is amplitude · sin(2π·freq·i / sampleRate), starting at
// phase zero. Passing false for a side fills that side with zeros, which gives the one-sided
// inputs the width and meter tests need.
Stereo Sine(int frames, double freq, double sampleRate, double amplitude, bool left = true, bool right = true)
{
  Stereo s(frames);
  for (int i = 0; i < frames; ++i)
  {
    const double v = amplitude * std::sin(2.0 * kPi * freq * i / sampleRate);
    s.left[static_cast<size_t>(i)] = left ? v : 0.0;
    s.right[static_cast<size_t>(i)] = right ? v : 0.0;
  }
  return s;
}

// Amplitude of the freq component over [begin, end), a whole number of periods.
double Amplitude(const std::vector<double>& x, int begin, int end, double freq, double sampleRate)
{
  // `s` and `c` correlate the signal with a sine and a cosine at freq. Over whole periods the
  // other components cancel, and the tone's phase does not matter. For x = 0.5·sin over N samples,
  // s = 0.25·N and c = 0, so the result is 2·0.25·N / N = 0.5.
  double s = 0.0, c = 0.0;
  for (int i = begin; i < end; ++i)
  {
    s += x[static_cast<size_t>(i)] * std::sin(2.0 * kPi * freq * i / sampleRate);
    c += x[static_cast<size_t>(i)] * std::cos(2.0 * kPi * freq * i / sampleRate);
  }
  return 2.0 * std::sqrt(s * s + c * c) / (end - begin);
}

// `expectedDb` is the settled left-channel level at `freq` relative to the input, with the filter
// at 800 Hz.
struct TiltCase
{
  double angleY;
  double freq;
  double expectedDb;
};

TEST(SignalPath, AngleYTiltLevelsAt800HzFilter)
{
  constexpr double sr = 44100.0;
  // One second of input comes before the measurement so that parameter glides and filter states
  // have settled.
  constexpr int settle = 44100;
  // At 44100 Hz, 2205 frames last 0.05 s: 1 period of 20 Hz, 5 of 100 Hz, 40 of 800 Hz, 80 of 1600
  // Hz and 250 of 5000 Hz.
  constexpr int window = 2205;  // whole periods of every test frequency
  const TiltCase cases[] = {
      {-6, 20, +0.02},  {-6, 100, +0.01},  {-6, 800, -1.56}, {-6, 1600, -5.89}, {-6, 5000, -6.24},
      {-3, 20, +0.52},  {-3, 100, +0.51},  {-3, 800, -0.71}, {-3, 1600, -3.17}, {-3, 5000, -3.12},
      {+3, 20, -7.26},  {+3, 100, -7.15},  {+3, 800, -2.79}, {+3, 1600, -0.65}, {+3, 5000, -1.11},
      {+6, 20, -35.56}, {+6, 100, -21.56}, {+6, 800, -3.48}, {+6, 1600, -1.04}, {+6, 5000, -2.23},
  };
  for (const TiltCase& tc : cases)
  {
    SCOPED_TRACE(testing::Message() << "Angle Y " << tc.angleY << " at " << tc.freq << " Hz");
    // A fresh instance for each case, so no filter state carries over between cases.
    Flarn plug{Unhosted{sr}};
    plug.Set(ParamAngleY, tc.angleY);
    plug.Set(ParamFilter, 800.0);
    const Stereo out = plug.Run(Sine(settle + window, tc.freq, sr, 0.5), 512);
    // The level is relative to the 0.5 input amplitude. Halving the amplitude would read about
    // -6.02 dB; the tolerance is 0.005 dB.
    const double db = 20.0 * std::log10(Amplitude(out.left, settle, settle + window, tc.freq, sr) / 0.5);
    EXPECT_NEAR(db, tc.expectedDb, 0.005) << db;
  }
}

TEST(SignalPath, NewInstanceRisesToWithinOnePercentAfter872Frames)
{
  constexpr double sr = 44100.0;
  Flarn plug{Unhosted{sr}};
  const Stereo in = Sine(8000, 440.0, sr, 0.5);
  const Stereo out = plug.Run(in, 100);
  // This is the per-frame ratio of output to input. It is only read where the input is not zero.
  auto gain = [&](int i) { return out.left[size_t(i)] / in.left[size_t(i)]; };
  // Frame index 870 has had 871 smoothing steps, index 871 has had 872.
  EXPECT_LT(gain(870), 0.99);
  EXPECT_GE(gain(871), 0.99);
  // By frame 7000 the ramp is over, and the default settings must pass the signal through to
  // within 1e-12.
  for (int i = 7000; i < 8000; ++i)
  {
    EXPECT_NEAR(out.left[size_t(i)], in.left[size_t(i)], 1e-12) << i;
    EXPECT_NEAR(out.right[size_t(i)], in.right[size_t(i)], 1e-12) << i;
  }
}

struct WidthCase
{
  double flarn;
  double autoOn;
  double gainL;  // settled output per unit of a left-only input
  double gainR;
};

TEST(SignalPath, FlarnWidthWithLeftOnlyInput)
{
  // These are the automatic compensation gains the table expects at 150 % and 200 %.
  const double comp150 = DecibelsToGain(-3.2);
  const double comp200 = DecibelsToGain(-6.4);
  // For the left-only input the mid (L+R)/2 stays 0.5 in every row. The side (L−R)/2 is 0 at 0 %,
  // 0.5 at 100 %, 1.0 at 150 % and 1.5 at 200 %. Compensation then scales both outputs alike.
  const WidthCase cases[] = {
      {0.0, 0.0, 0.5, 0.5},    {0.0, 1.0, 0.5, 0.5},  // mono: the mid on both sides
      {100.0, 1.0, 1.0, 0.0},                         // unchanged, no compensation at 100 %
      {150.0, 0.0, 1.5, -0.5}, {150.0, 1.0, 1.5 * comp150, -0.5 * comp150},
      {200.0, 0.0, 2.0, -1.0}, {200.0, 1.0, 2.0 * comp200, -1.0 * comp200},
  };
  for (const WidthCase& wc : cases)
  {
    SCOPED_TRACE(testing::Message() << "Flarn " << wc.flarn << " Auto " << wc.autoOn);
    Flarn plug{Unhosted{}};
    plug.Set(ParamFlarn, wc.flarn);
    plug.Set(ParamAuto, wc.autoOn);
    // A second of constant left-only input settles the glides. Only the last sample of the
    // following 64-frame block is compared.
    plug.RunConstant(48000, 0.25, 0.0);
    const Stereo out = plug.Run(Stereo(64, 0.25, 0.0), 64);
    EXPECT_NEAR(out.left.back(), 0.25 * wc.gainL, 1e-12);
    EXPECT_NEAR(out.right.back(), 0.25 * wc.gainR, 1e-12);
  }
}

TEST(SignalPath, AngleXTrimsOneSideBy18Db)
{
  const struct
  {
    double angleX;
    double dbL, dbR;
  } cases[] = {{-6.0, 0.0, -18.0}, {6.0, -18.0, 0.0}, {0.0, 0.0, 0.0}, {-2.0, 0.0, -6.0}};
  for (const auto& tc : cases)
  {
    SCOPED_TRACE(testing::Message() << "Angle X " << tc.angleX);
    Flarn plug{Unhosted{}};
    plug.Set(ParamAngleX, tc.angleX);
    plug.RunConstant(48000, 0.5, 0.5);
    const Stereo out = plug.Run(Stereo(16, 0.5, 0.5), 16);
    EXPECT_NEAR(20.0 * std::log10(out.left.back() / 0.5), tc.dbL, 1e-6);
    EXPECT_NEAR(20.0 * std::log10(out.right.back() / 0.5), tc.dbR, 1e-6);
  }
}

TEST(SignalPath, LowPassIsHeldToSixteenBitRangeWhileDirectSignalIsNot)
{
  // "Angle Y" -6 adds the low-passed copy (tilt -1.0000002) and lowers the
  // input gain by 6 dB.
  const double tilt = -6.0 * 0.1666667;
  const struct
  {
    double input;
    double heldLow;
  } cases[] = {{100000.0, 32767.0}, {-100000.0, -32768.0}};
  for (const auto& tc : cases)
  {
    SCOPED_TRACE(tc.input);
    Flarn plug{Unhosted{}};
    plug.Set(ParamAngleY, -6.0);
    plug.RunConstant(48000, tc.input, tc.input);
    const Stereo out = plug.Run(Stereo(16, tc.input, tc.input), 16);
    const double direct = tc.input * DecibelsToGain(-6.0);
    // At 100000 the direct part is about 100000 · 0.50119 ≈ 50119, beyond 32768. This check
    // confirms the case can tell the clamped path from the unclamped one.
    ASSERT_GT(std::fabs(direct), 32768.0);
    // The expected value is the full direct part plus the clamped copy times -tilt. For 100000
    // that is about 50119 + 32767 ≈ 82886.
    EXPECT_NEAR(out.left.back(), direct - tc.heldLow * tilt, 1e-6);
    // Exact equality: the stored low-pass state itself must hold the limit, not only its
    // contribution to the output.
    EXPECT_EQ(plug.Snapshot().mLowL, tc.heldLow);
  }
}

TEST(SignalPath, ZeroFrameBlockWritesNothingAndMovesNoState)
{
  // Two instances with equal settings and equal input. Only `b` receives the degenerate calls, so
  // any state those calls moved shows up as a difference later.
  Flarn a{Unhosted{}}, b{Unhosted{}};
  for (Flarn* p : {&a, &b})
  {
    p->Set(ParamFlarn, 180.0);
    p->Set(ParamAngleY, 2.0);
  }
  const Stereo in = Sine(300, 300.0, 48000.0, 0.5, true, false);
  a.Run(in, 300);
  b.Run(in, 300);

  // Input and output pointers alias the same two sentinels, so any read-modify-write or stray
  // write would change the 7.0.
  double sentinel[2] = {7.0, 7.0};
  double* outs[2] = {&sentinel[0], &sentinel[1]};
  double* ins[2] = {&sentinel[0], &sentinel[1]};
  // A zero count, a negative count and null buffers with a zero count must each return without
  // touching the buffers or the state.
  b->RenderBlock(ins, outs, 0);
  b->RenderBlock(ins, outs, -5);
  b->RenderBlock(nullptr, nullptr, 0);
  EXPECT_EQ(sentinel[0], 7.0);
  EXPECT_EQ(sentinel[1], 7.0);

  const Stereo outA = a.Run(in, 300);
  const Stereo outB = b.Run(in, 300);
  EXPECT_EQ(outA.left, outB.left);
  EXPECT_EQ(outA.right, outB.right);
}

TEST(SignalPath, InPlaceBuffersGiveTheSameOutputAsSeparateOnes)
{
  // Block sizes around the meter's batch size, and "Left In" so that the
  // meter must see the inputs that in-place processing overwrites.
  for (int blockSize : {1, 63, 64, 65, 200, 1000})
  {
    SCOPED_TRACE(blockSize);
    Flarn separate{Unhosted{}}, inPlace{Unhosted{}};
    for (Flarn* p : {&separate, &inPlace})
    {
      p->Set(ParamFlarn, 170.0);
      p->Set(ParamAngleX, 1.5);
      p->Set(ParamAngleY, -4.0);
      p->Set(ParamVuMode, 0.0);
      p->Set(ParamCalibration, 0.0);
    }
    // The right channel gets a slow cosine unlike the left, so a crossed or overwritten channel
    // would change the output.
    Stereo in = Sine(3000, 700.0, 48000.0, 0.8);
    for (int i = 0; i < in.Frames(); ++i)
      in.right[size_t(i)] = 0.3 * std::cos(0.01 * i);
    const Stereo expected = separate.Run(in, blockSize);

    // Each block passes the same pointer array as input and output. The last block is shorter:
    // with 63 frames per block there are 47 full blocks (2961 frames) and one of 39.
    Stereo io = in;
    for (int start = 0; start < io.Frames(); start += blockSize)
    {
      const int n = std::min(blockSize, io.Frames() - start);
      double* ch[2] = {io.left.data() + start, io.right.data() + start};
      inPlace->RenderBlock(ch, ch, n);
    }
    EXPECT_EQ(io.left, expected.left);
    EXPECT_EQ(io.right, expected.right);
    // The meters must match exactly, which only holds if the meter read each input before it was
    // overwritten.
    EXPECT_EQ(inPlace.MeterLevel(), separate.MeterLevel());
  }
}

TEST(SignalPath, WorkingValuesEndTheBlockWithTheLastFrame)
{
  Flarn plug{Unhosted{}};
  plug.Set(ParamVuMode, 5.0);  // "Side"
  const Stereo in = Sine(130, 1000.0, 48000.0, 0.7, true, false);
  const Stereo out = plug.Run(in, 130);  // crosses two meter batches
  EXPECT_EQ(plug.Snapshot().mInL, in.left.back());
  EXPECT_EQ(plug.Snapshot().mOutL, out.left.back());
  EXPECT_EQ(plug.Snapshot().mOutR, out.right.back());
  // In this mode the meter source is half the difference of the last output frame, compared
  // exactly.
  EXPECT_EQ(plug.Snapshot().mMeterSource, (out.left.back() - out.right.back()) * 0.5);
}

TEST(SignalPath, NonFiniteInputPoisonsOnlyItsOwnBlock)
{
  const double poisons[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
  for (double poison : poisons)
  {
    SCOPED_TRACE(poison);
    Flarn plug{Unhosted{}};
    plug.Set(ParamAngleY, 3.0);  // the low-pass reaches the output
    plug.Set(ParamVuMode, 0.0);
    plug.Run(Sine(256, 200.0, 48000.0, 0.5), 256);
    Stereo bad = Sine(256, 200.0, 48000.0, 0.5);
    // One poisoned sample, at frame 100 of the second block.
    bad.left[100] = poison;
    plug.Run(bad, 256);

    // 4096 clean frames in sixteen 256-frame blocks must all be finite. A positive meter level
    // shows the meter recovered and is still running rather than stuck at zero.
    const Stereo out = plug.Run(Sine(4096, 200.0, 48000.0, 0.5), 256);
    for (int i = 0; i < out.Frames(); ++i)
    {
      ASSERT_TRUE(std::isfinite(out.left[size_t(i)])) << i;
      ASSERT_TRUE(std::isfinite(out.right[size_t(i)])) << i;
    }
    EXPECT_TRUE(std::isfinite(plug.MeterLevel()));
    EXPECT_TRUE(std::isfinite(plug.Handoff()));
    EXPECT_GT(plug.MeterLevel(), 0.0);
  }
}

TEST(SignalPath, SilenceAfterSignalDecaysToExactZero)
{
  // Without flushing, glides, filter states and the meter level would sink
  // into subnormal numbers and stay there. A low sample rate makes the
  // decay short.
  Flarn plug{Unhosted{1000.0}};
  plug.Set(ParamAngleY, 4.0);
  plug.Set(ParamVuMode, 0.0);
  // Two seconds of a 50 Hz tone, 20 samples per period at 1000 Hz.
  plug.Run(Sine(2000, 50.0, 1000.0, 0.9), 100);
  // 200000 frames of silence in 500-frame blocks is 200 s at this rate. Exact zeros are expected,
  // not merely tiny values.
  plug.RunConstant(200000, 0.0, 0.0, 500);
  EXPECT_EQ(plug.MeterLevel(), 0.0);
  EXPECT_EQ(plug.Snapshot().mLowL, 0.0);
  EXPECT_EQ(plug.Snapshot().mVelL, 0.0);

  // An idle tick, then more silence: the hand-off value must stay at zero.
  plug->OnIdleTick();
  plug.RunConstant(500, 0.0, 0.0, 500);
  EXPECT_EQ(plug.Handoff(), 0.0) << "a zero level is not published";
}

#if defined(__SSE2__) || defined(_M_X64)
TEST(SignalPath, FloatingPointModeIsRestoredAfterTheBlock)
{
  Flarn plug{Unhosted{}};
  const unsigned saved = _mm_getcsr();
  // The mode with those bits cleared and the mode with them set are each installed before a block.
  // The block must leave the control register exactly as it found it.
  for (unsigned mode : {saved & ~0x8040u, saved | 0x8040u})
  {
    _mm_setcsr(mode);
    plug.Run(Sine(64, 100.0, 48000.0, 0.5), 64);
    EXPECT_EQ(_mm_getcsr(), mode);
  }
  // Restores the caller's mode so later tests run unchanged.
  _mm_setcsr(saved);
}
#endif

}  // namespace
