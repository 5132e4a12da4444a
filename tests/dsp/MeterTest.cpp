// The meter: calibrated per-sample values, ballistics, and the hand-off of
// the level to the UI side.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "FlarnInstance.h"

using namespace flarn_test;

namespace {

constexpr double kCeiling = 1.7782794100389026;

// LED strip frame (1..125) that a level shows.
int LedFrame(double level)
{
  const double shown = level < 0.0 ? 0.0 : (level > 1.0 ? 1.0 : level);
  return 1 + static_cast<int>(0.5 + 124.0 * shown);
}

struct LevelCase
{
  double input;
  int calibration;
  double expected;
  int frame;
};

TEST(Meter, SteadyLevelsForLeftInputWithCalibration)
{
  const LevelCase cases[] = {
      {1.0, 0, 0.8583690987124464, 107}, {-1.0, 0, 0.8583690987124464, 107},
      {0.5, 0, 0.5999742526489431, 75},  {0.1, 0, 0.0, 1},
      {0.1, 7, 0.7725321888412017, 97},
  };
  for (const LevelCase& lc : cases)
  {
    SCOPED_TRACE(testing::Message() << "input " << lc.input << " calibration " << lc.calibration);
    Flarn plug{Unhosted{}};
    plug.Set(ParamVuMode, 0.0);  // "Left In"
    plug.Set(ParamCalibration, lc.calibration);
    plug.RunConstant(5 * 48000, lc.input, 0.0, 1000);
    // A one-pole average with a 6,000-sample time constant settles to its
    // input within a few thousand roundings; exactly -20 dB measures exactly
    // 0, so the level never leaves 0.
    if (lc.expected == 0.0)
      EXPECT_EQ(plug.MeterLevel(), 0.0);
    else
      EXPECT_NEAR(plug.MeterLevel(), lc.expected, 1e-11);
    EXPECT_EQ(plug.Handoff(), plug.MeterLevel());
    EXPECT_EQ(LedFrame(plug.MeterLevel()), lc.frame);
  }
}

TEST(Meter, BallisticsAt48kHz)
{
  Flarn plug{Unhosted{}};
  plug.Set(ParamVuMode, 0.0);  // "Left In" at "-11 dB": input 1.0 measures +11 dB
  plug.RunConstant(5050, 1.0, 0.0, 101);
  EXPECT_LT(plug.MeterLevel(), 1.0);
  plug.RunConstant(1, 1.0, 0.0);
  EXPECT_GE(plug.MeterLevel(), 1.0) << "full strip after 5,051 samples";

  plug.RunConstant(5 * 48000, 1.0, 0.0);
  EXPECT_NEAR(plug.MeterLevel(), kCeiling, 1e-11);
  EXPECT_LE(plug.MeterLevel(), kCeiling);

  // Silence: the full strip holds for 3,518 samples, then the level decays
  // from 1.0 to the first LED frame in 33,696 samples.
  plug.RunConstant(3518, 0.0, 0.0, 97);
  EXPECT_GE(plug.MeterLevel(), 1.0);
  plug.RunConstant(1, 0.0, 0.0);
  EXPECT_LT(plug.MeterLevel(), 1.0);
  plug.RunConstant(37213 - 3519, 0.0, 0.0, 333);
  EXPECT_GE(plug.MeterLevel(), 0.5 / 124);
  plug.RunConstant(1, 0.0, 0.0);
  EXPECT_LT(plug.MeterLevel(), 0.5 / 124);
  EXPECT_EQ(LedFrame(plug.MeterLevel()), 1);
}

// The meter as a plain per-sample reference: the library logarithm, one
// ballistic step per sample, settings read per block.
struct ReferenceMeter
{
  explicit ReferenceMeter(double sampleRate) : coef(std::exp(-6.283185307179586 / (0.8 * sampleRate))) {}

  void Sample(double source, double calibrationDb)
  {
    const double db = 8.685889638065037 * std::log(std::fabs(source)) + calibrationDb;
    const double boost = db > 0.0 ? db * 1.8 : 0.0;
    const double norm = ((db + 20.0) + boost) / 23.3;
    const double clamped = std::min(std::max(norm, 0.0), kCeiling);
    level = clamped * (1.0 - coef) + level * coef;
  }

  double coef;
  double level = 0.0;
};

TEST(Meter, MatchesPerSampleReferenceForEverySourceAndBlockSize)
{
  const double calibrations[] = {0, 4, 6, 9, 11, 14, 16, 18};
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> noise(-1.2, 1.2);
  for (int blockSize : {1, 17, 63, 64, 65, 129, 700})
  {
    SCOPED_TRACE(blockSize);
    Flarn plug{Unhosted{44100.0}};
    plug.Set(ParamFlarn, 140.0);
    plug.Set(ParamAngleY, -2.0);
    ReferenceMeter reference(44100.0);
    for (int block = 0; block < 48; ++block)
    {
      const int mode = block % 6;
      const int calibration = (block / 6) % 8;
      plug.Set(ParamVuMode, mode);
      plug.Set(ParamCalibration, calibration);
      Stereo in(blockSize);
      for (int i = 0; i < blockSize; ++i)
      {
        // Quiet stretches put samples on both sides of the -20 dB floor.
        const double scale = (block % 4 == 3) ? 0.02 : 1.0;
        in.left[size_t(i)] = scale * noise(rng);
        in.right[size_t(i)] = scale * noise(rng);
      }
      const Stereo out = plug.Run(in, blockSize);
      for (int i = 0; i < blockSize; ++i)
      {
        const double l = out.left[size_t(i)], r = out.right[size_t(i)];
        const double candidates[] = {in.left[size_t(i)], in.right[size_t(i)], l, r,
                                     (l + r) * 0.5,      (l - r) * 0.5};
        reference.Sample(candidates[mode], calibrations[calibration]);
      }
      ASSERT_NEAR(plug.MeterLevel(), reference.level, 1e-12 * reference.level) << "block " << block;
    }
  }
}

TEST(Meter, HandOffKeepsOnlyTheLatestLevelUntilTheTickTakesIt)
{
  Flarn plug{Unhosted{}};
  plug.Set(ParamVuMode, 0.0);

  plug.RunConstant(4800, 0.0, 0.0, 480);
  EXPECT_EQ(plug.MeterLevel(), 0.0) << "silence from construction measures exactly 0";
  EXPECT_EQ(plug.Handoff(), 0.0) << "and publishes nothing";

  for (double input : {1.0, 0.3, 0.6})
    plug.RunConstant(480, input, 0.0, 480);
  const double latest = plug.MeterLevel();
  ASSERT_GT(latest, 0.0);
  EXPECT_EQ(plug.Handoff(), latest);

  plug->OnIdleTick();
  EXPECT_EQ(plug.Handoff(), 0.0);
  plug->OnIdleTick();  // nothing fresh: nothing taken, nothing sent
  EXPECT_EQ(plug.Handoff(), 0.0);

  // A block of no frames measures nothing but publishes the unchanged level.
  double* none[2] = {nullptr, nullptr};
  plug->RenderBlock(none, none, 0);
  EXPECT_EQ(plug.Handoff(), latest);
  EXPECT_EQ(plug.MeterLevel(), latest);
}

}  // namespace
