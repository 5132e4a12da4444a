// The block routine computes both channels in one pass and measures the meter
// in batches; its output and the members it leaves behind must still be, bit
// for bit, those of the plain one-channel-at-a-time formulas, in their order,
// with parameters and the sample rate changing between blocks of every size.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "FlarnInstance.h"
#include "Zarvo_Flarn_Lists.h"
#include "iplug/IPlugUtilities.h"

using namespace flarn_test;
using iplug::DecibelsToGain;
using iplug::GainToDecibels;

namespace {

// The plain routine's own copies of the list values, kept apart from the
// plug-in's so that it stays an independent account of the sound; the first
// test holds them to the list tables, so a new entry cannot leave them behind.
// "Calibration": dB added to the measured level, by index.
constexpr double kPlainCalibrationDb[] = {0, 4, 6, 9, 11, 14, 16, 18};
// "Vu Mode": the samples measured, in index order: in left, in right, out
// left, out right, mid, side.
constexpr int kPlainSampleCount = 6;

// The block routine written out plainly on the members of the class, one
// frame and one channel at a time, every step in its documented order, the
// meter with the framework's own logarithm.
struct PlainRoutine
{
  State m = Initial();
  double handoff = 0.0;

  static State Initial()
  {
    State s;
    s.mOutGainTarget = 1.0;
    s.mTrimTargetL = 1.0;
    s.mTrimTargetR = 1.0;
    s.mAutoGainTarget = 1.0;
    return s;
  }

  void Block(Flarn& plug, const double* inL, const double* inR, double* outL, double* outR, int n)
  {
    const auto value = [&](int slot) { return plug->ParamAt(slot)->ParamCurrentValue(); };
    const auto glide = [&](double target, double& s) { s = target * m.mSmoothStep + s * m.mSmoothCoef; };

    const double angleY = value(ParamAngleY);
    double tiltTrimDb = 0.0;
    if (angleY < 0.0)
    {
      m.mTiltTarget = angleY * 0.1666667;
      tiltTrimDb = angleY;
    }
    else if (angleY > 0.0)
    {
      m.mTiltTarget = angleY * 0.1666667;
      tiltTrimDb = angleY - angleY * 1.413;
    }
    else
    {
      m.mTiltTarget = 0.0;
    }
    const double inGainTarget = (value(ParamInput) / 100.0) * DecibelsToGain(tiltTrimDb);
    double widthTarget = value(ParamFlarn) / 100.0 - 1.0;
    m.mOutGainTarget = value(ParamOutput) / 100.0;
    const double angleX = value(ParamAngleX);
    const double autoOn = value(ParamAuto);
    const double filter = value(ParamFilter);
    const int calibration = static_cast<int>(value(ParamCalibration));
    if (calibration >= 0 && calibration < static_cast<int>(std::size(kPlainCalibrationDb)))
      m.mMeterCalibrationDb = kPlainCalibrationDb[calibration];
    if (widthTarget > 0.0)
      widthTarget = widthTarget * 2.0;
    const double autoGain = DecibelsToGain(widthTarget * -3.2);
    const double trimGain = DecibelsToGain(-std::fabs(angleX) * 3.0);
    if (angleX < 0.0)
    {
      m.mTrimTargetR = trimGain;
      m.mTrimTargetL = 1.0;
    }
    else if (angleX > 0.0)
    {
      m.mTrimTargetL = trimGain;
      m.mTrimTargetR = 1.0;
    }
    else
    {
      m.mTrimTargetL = 1.0;
      m.mTrimTargetR = 1.0;
    }
    double sr = plug->CurrentSampleRate();
    m.mFilterOmega = 6.283185307179586 * filter / sr;
    const double w0 = m.mFilterOmega;
    m.mFilterPole = 1.0 - w0 / (2.0 * (1.0 + 0.5 / (1.0 + w0)) + w0 - 2.0);
    const double g = m.mFilterPole;
    m.mFilterPoleSq = g * g;
    m.mFilterGain = (g * g + 1.0) - 2.0 * std::cos(w0) * g;
    m.mSmoothCoef = std::exp(-6.283185307179586 / (0.02 * sr));
    m.mSmoothStep = 1.0 - m.mSmoothCoef;
    sr = plug->CurrentSampleRate();
    m.mMeterCoef = std::exp(-6.283185307179586 / (0.8 * sr));
    m.mMeterStep = 1.0 - m.mMeterCoef;
    const int vuMode = static_cast<int>(value(ParamVuMode));
    m.mMeterCeiling = DecibelsToGain(5.0);
    const double passTargetR = static_cast<int>(value(ParamSoloL)) == 1 ? 0.0 : 1.0;
    const double passTargetL = static_cast<int>(value(ParamSoloR)) == 1 ? 0.0 : 1.0;

    const auto lowPass = [&](double x, double& y, double& v) {
      v = v + (x - y) * m.mFilterGain;
      y = y + v;
      v = v * m.mFilterPoleSq;
      if (y > 32767.0)
        y = 32767.0;
      else if (y < -32768.0)
        y = -32768.0;
    };

    for (int i = 0; i < n; ++i)
    {
      glide(inGainTarget, m.mInGainSmoothed);
      glide(widthTarget, m.mWidthSmoothed);
      glide(m.mTrimTargetL, m.mTrimLSmoothed);
      glide(m.mTrimTargetR, m.mTrimRSmoothed);
      glide(m.mOutGainTarget, m.mOutGainSmoothed);
      glide(m.mTiltTarget, m.mTiltSmoothed);
      glide(passTargetL, m.mPassLSmoothed);
      glide(passTargetR, m.mPassRSmoothed);
      m.mInL = inL[i];
      m.mInR = inR[i];
      m.mWorkL = m.mInL * m.mInGainSmoothed;
      m.mWorkR = m.mInR * m.mInGainSmoothed;
      m.mMid = (m.mWorkL + m.mWorkR) / 2.0;
      m.mSideL = (m.mWorkL - m.mMid) * m.mWidthSmoothed;
      m.mSideR = (m.mWorkR - m.mMid) * m.mWidthSmoothed;
      m.mWorkL = m.mWorkL + m.mSideL;
      m.mWorkR = m.mWorkR + m.mSideR;
      m.mPreFilterL = m.mWorkL * m.mOutGainSmoothed * m.mTrimLSmoothed;
      m.mPreFilterR = m.mWorkR * m.mOutGainSmoothed * m.mTrimRSmoothed;
      lowPass(m.mPreFilterL, m.mLowL, m.mVelL);
      lowPass(m.mPreFilterR, m.mLowR, m.mVelR);
      m.mAutoGainTarget = (autoOn == 1.0 && widthTarget > 0.0) ? autoGain : 1.0;
      glide(m.mAutoGainTarget, m.mAutoGainSmoothed);
      m.mOutL = (m.mPreFilterL - m.mLowL * m.mTiltSmoothed) * m.mAutoGainSmoothed * m.mPassLSmoothed;
      m.mOutR = (m.mPreFilterR - m.mLowR * m.mTiltSmoothed) * m.mAutoGainSmoothed * m.mPassRSmoothed;
      outL[i] = m.mOutL;
      outR[i] = m.mOutR;

      m.mMeterInL = m.mInL;
      m.mMeterInR = m.mInR;
      m.mMeterOutL = m.mOutL;
      m.mMeterOutR = m.mOutR;
      m.mMeterMid = (m.mOutL + m.mOutR) * 0.5;
      m.mMeterSide = (m.mOutL - m.mOutR) * 0.5;
      const double candidates[kPlainSampleCount] = {m.mMeterInL,  m.mMeterInR, m.mMeterOutL,
                                                    m.mMeterOutR, m.mMeterMid, m.mMeterSide};
      if (vuMode >= 0 && vuMode < kPlainSampleCount)
        m.mMeterSource = candidates[vuMode];
      m.mMeterDb = GainToDecibels(m.mMeterSource) + m.mMeterCalibrationDb;
      m.mMeterBoost = m.mMeterDb > 0.0 ? m.mMeterDb * 1.8 : 0.0;
      m.mMeterNorm = ((m.mMeterDb + 20.0) + m.mMeterBoost) / 23.3;
      m.mMeterClamped = std::min(std::max(m.mMeterNorm, 0.0), m.mMeterCeiling);
      m.mMeterLevel = m.mMeterClamped * m.mMeterStep + m.mMeterLevel * m.mMeterCoef;
    }
    if (m.mMeterLevel != 0.0)
      handoff = m.mMeterLevel;
  }
};

std::uint64_t Bits(double x)
{
  std::uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

// Bit for bit, except the meter values that go through the logarithm (ours
// is within an ulp of the library's) and the division by 23.3 (taken as a
// multiplication in the batched pass): those agree to rounding.
void ExpectSameMember(const char* name, double actual, double expected)
{
  static const std::set<std::string> kThroughLogarithm = {"mMeterDb", "mMeterBoost", "mMeterNorm",
                                                          "mMeterClamped", "mMeterLevel"};
  if (kThroughLogarithm.count(name) && actual != expected && std::isfinite(expected))
    EXPECT_NEAR(actual, expected, 1e-12) << name;
  else
    EXPECT_EQ(Bits(actual), Bits(expected)) << name << ": " << actual << " instead of " << expected;
}

void ExpectSameState(const State& actual, const State& expected)
{
#define FLARN_COMPARE(name) ExpectSameMember(#name, actual.name, expected.name);
  FLARN_STATE_MEMBERS(FLARN_COMPARE)
#undef FLARN_COMPARE
}

TEST(SignalPathBits, ThePlainRoutineKnowsEveryListEntry)
{
  using flarn::kCalibrationList;
  using flarn::kVuModeList;
  ASSERT_EQ(std::size(kPlainCalibrationDb), std::size(kCalibrationList))
      << "the plain routine's \"Calibration\" offsets are out of date";
  for (size_t i = 0; i < std::size(kCalibrationList); ++i)
    EXPECT_EQ(kPlainCalibrationDb[i], kCalibrationList[i].value) << "\"" << kCalibrationList[i].text << "\"";

  // Each "Vu Mode" entry measures the plain routine's sample of the same index.
  const flarn::EMeterSource plainOrder[kPlainSampleCount] = {flarn::kMeterLeftIn,  flarn::kMeterRightIn,
                                                             flarn::kMeterLeftOut, flarn::kMeterRightOut,
                                                             flarn::kMeterMid,     flarn::kMeterSide};
  ASSERT_EQ(std::size(kVuModeList), std::size(plainOrder))
      << "the plain routine's meter samples are out of date";
  for (size_t i = 0; i < std::size(kVuModeList); ++i)
    EXPECT_EQ(kVuModeList[i].value, plainOrder[i]) << "\"" << kVuModeList[i].text << "\"";
}

struct BlockSetting
{
  int frames;
  double input, flarn, angleX, angleY, filter, output, autoOn, soloL, soloR;
  double sampleRate;
  int vuMode, calibration;
};

TEST(SignalPathBits, BlocksEqualThePlainFormulasBitForBitInOutputAndEveryMember)
{
  // Sizes around the loop's pairing and the meter's batches, blocks of no
  // frames, sample-rate changes; settings that move every glide, widen and
  // narrow, trim both sides, tilt both ways, drive the low-pass into its
  // clamp, hold a solo at 0.7 (only 1 counts as on), and measure every
  // source at every calibration.
  const BlockSetting blocks[] = {
      {1, 100, 100, 0, 0, 800, 100, 1, 0, 0, 44100, 2, 4},
      {2, 90, 160, 1.5, 3.2, 650, 95, 1, 0, 0, 44100, 0, 0},
      {3, 90, 160, -2.5, -4, 650, 95, 0, 1, 0, 44100, 1, 1},
      {0, 40, 60, 3, 5, 1000, 50, 1, 1, 1, 44100, 3, 5},
      {5, 50, 0, 6, 6, 150, 100, 1, 0, 1, 44100, 3, 2},
      {63, 100, 200, -6, -6, 1000, 70, 1, 1, 1, 48000, 4, 3},
      {64, 100, 200, 0, -6, 1000, 100, 1, 0, 0, 96000, 5, 4},
      {65, 75, 130, 0.1, 0.1, 321, 100, 0, 0.7, 1, 96000, 0, 5},
      {0, 75, 130, 0.1, 0.1, 999, 100, 0, 0, 1, 22050, 1, 6},
      {130, 100, 100, -0.1, 0, 800, 100, 1, 1, 0, 44100, 2, 7},
      {257, 100, 180, 2, -3, 900, 60, 1, 0, 0, 44100, 4, 0},
      {1000, 100, 120, -1, 2, 400, 100, 1, 0, 0, 48000, 5, 7},
  };
  std::set<int> vuModes, calibrations;
  int total = 0;
  for (const BlockSetting& b : blocks)
  {
    total += b.frames;
    vuModes.insert(b.vuMode);
    calibrations.insert(b.calibration);
  }
  ASSERT_EQ(vuModes.size(), std::size(flarn::kVuModeList)) << "a \"Vu Mode\" entry is never measured";
  ASSERT_EQ(calibrations.size(), std::size(flarn::kCalibrationList))
      << "a \"Calibration\" entry is never used";
  Stereo in(total);
  for (int i = 0; i < total; ++i)
  {
    // Loud enough in places for the low-pass to reach its clamp.
    const double loud = (i / 97) % 3 == 0 ? 200000.0 : 0.7;
    in.left[size_t(i)] = loud * std::sin(0.031 * i) + 0.1 * std::sin(0.9 * i);
    in.right[size_t(i)] = -loud * std::cos(0.017 * i);
  }

  for (bool inPlace : {false, true})
  {
    SCOPED_TRACE(inPlace ? "in place" : "separate buffers");
    Flarn plug{Unhosted{}};
    PlainRoutine plain;
    ExpectSameState(plug.Snapshot(), plain.m);  // the starting values
    EXPECT_EQ(plug.Handoff(), 0.0);
    Stereo expected(total), actual = inPlace ? in : Stereo(total);
    int start = 0;
    for (const BlockSetting& b : blocks)
    {
      SCOPED_TRACE(testing::Message() << "block at frame " << start << " of " << b.frames << " frames");
      plug->SetSampleRate(b.sampleRate);
      plug.Set(ParamInput, b.input);
      plug.Set(ParamFlarn, b.flarn);
      plug.Set(ParamAngleX, b.angleX);
      plug.Set(ParamAngleY, b.angleY);
      plug.Set(ParamFilter, b.filter);
      plug.Set(ParamOutput, b.output);
      plug.Set(ParamAuto, b.autoOn);
      plug.Set(ParamSoloL, b.soloL);
      plug.Set(ParamSoloR, b.soloR);
      plug.Set(ParamVuMode, b.vuMode);
      plug.Set(ParamCalibration, b.calibration);
      const size_t at = size_t(start);
      plain.Block(plug, &in.left[at], &in.right[at], &expected.left[at], &expected.right[at], b.frames);
      double* ins[2] = {(inPlace ? actual.left.data() : in.left.data()) + at,
                        (inPlace ? actual.right.data() : in.right.data()) + at};
      double* outs[2] = {actual.left.data() + at, actual.right.data() + at};
      plug->RenderBlock(ins, outs, b.frames);
      for (int i = start; i < start + b.frames; ++i)
      {
        ASSERT_EQ(Bits(actual.left[size_t(i)]), Bits(expected.left[size_t(i)])) << "frame " << i;
        ASSERT_EQ(Bits(actual.right[size_t(i)]), Bits(expected.right[size_t(i)])) << "frame " << i;
      }
      ExpectSameState(plug.Snapshot(), plain.m);
      EXPECT_NEAR(plug.Handoff(), plain.handoff, 1e-12);
      start += b.frames;
    }
  }
}

}  // namespace
