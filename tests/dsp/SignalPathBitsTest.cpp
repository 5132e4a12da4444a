// The block routine computes both channels in one pass; its output must
// still be, bit for bit, that of the plain one-channel-at-a-time formulas,
// in their order, with parameters changing between blocks of every size.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "PlugFixture.h"
#include "iplug/IPlugUtilities.h"

using namespace flarn_test;
using iplug::DecibelsToGain;

namespace {

// The signal path written out plainly, one frame and one channel at a time.
struct PlainSignalPath
{
  double inGain = 0, width = 0, trimL = 0, trimR = 0, outGain = 0, tilt = 0, passL = 0, passR = 0, autoGain = 0;
  double lowL = 0, lowR = 0, velL = 0, velR = 0;

  void Block(Plug& plug, double sampleRate, const Stereo& in, int start, int n, Stereo& out)
  {
    const auto value = [&](int slot) { return plug->ParamAt(slot)->ParamCurrentValue(); };
    const double angleY = value(ParamAngleY);
    const double tiltTarget = angleY != 0.0 ? angleY * 0.1666667 : 0.0;
    const double tiltTrimDb = angleY < 0.0 ? angleY : (angleY > 0.0 ? angleY - angleY * 1.413 : 0.0);
    const double inGainTarget = (value(ParamInput) / 100.0) * DecibelsToGain(tiltTrimDb);
    double widthTarget = value(ParamFlarn) / 100.0 - 1.0;
    const double outGainTarget = value(ParamOutput) / 100.0;
    const double angleX = value(ParamAngleX);
    if (widthTarget > 0.0)
      widthTarget = widthTarget * 2.0;
    const double autoTarget =
      (value(ParamAuto) == 1.0 && widthTarget > 0.0) ? DecibelsToGain(widthTarget * -3.2) : 1.0;
    const double trimGain = DecibelsToGain(-std::fabs(angleX) * 3.0);
    const double trimTargetL = angleX > 0.0 ? trimGain : 1.0;
    const double trimTargetR = angleX < 0.0 ? trimGain : 1.0;
    const double w0 = 6.283185307179586 * value(ParamFilter) / sampleRate;
    const double pole = 1.0 - w0 / (2.0 * (1.0 + 0.5 / (1.0 + w0)) + w0 - 2.0);
    const double poleSq = pole * pole;
    const double gain = (pole * pole + 1.0) - 2.0 * std::cos(w0) * pole;
    const double coef = std::exp(-6.283185307179586 / (0.02 * sampleRate));
    const double step = 1.0 - coef;
    const double passTargetR = static_cast<int>(value(ParamSoloL)) == 1 ? 0.0 : 1.0;
    const double passTargetL = static_cast<int>(value(ParamSoloR)) == 1 ? 0.0 : 1.0;
    const auto glide = [&](double target, double& s) { s = target * step + s * coef; };
    const auto clamp = [](double y) { return y > 32767.0 ? 32767.0 : (y < -32768.0 ? -32768.0 : y); };

    for (int i = start; i < start + n; ++i)
    {
      glide(inGainTarget, inGain);
      glide(widthTarget, width);
      glide(trimTargetL, trimL);
      glide(trimTargetR, trimR);
      glide(outGainTarget, outGain);
      glide(tiltTarget, tilt);
      glide(passTargetL, passL);
      glide(passTargetR, passR);
      double workL = in.left[size_t(i)] * inGain;
      double workR = in.right[size_t(i)] * inGain;
      const double mid = (workL + workR) / 2.0;
      const double sideL = (workL - mid) * width;
      const double sideR = (workR - mid) * width;
      workL = workL + sideL;
      workR = workR + sideR;
      const double preL = workL * outGain * trimL;
      const double preR = workR * outGain * trimR;
      velL = velL + (preL - lowL) * gain;
      velR = velR + (preR - lowR) * gain;
      lowL = lowL + velL;
      lowR = lowR + velR;
      velL = velL * poleSq;
      velR = velR * poleSq;
      lowL = clamp(lowL);
      lowR = clamp(lowR);
      glide(autoTarget, autoGain);
      out.left[size_t(i)] = (preL - lowL * tilt) * autoGain * passL;
      out.right[size_t(i)] = (preR - lowR * tilt) * autoGain * passR;
    }
  }
};

std::uint64_t Bits(double x)
{
  std::uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

struct BlockSetting
{
  int frames;
  double input, flarn, angleX, angleY, filter, output, autoOn, soloL, soloR;
};

TEST(SignalPathBits, BothChannelsAtOnceEqualThePlainFormulasBitForBit)
{
  // Sizes around the loop's pairing and the meter's batches; settings that
  // move every glide, widen and narrow, trim both sides, tilt both ways, and
  // drive the low-pass into its clamp.
  const BlockSetting blocks[] = {
    {1, 100, 100, 0, 0, 800, 100, 1, 0, 0},       {2, 90, 160, 1.5, 3.2, 650, 95, 1, 0, 0},
    {3, 90, 160, -2.5, -4, 650, 95, 0, 1, 0},     {5, 50, 0, 6, 6, 150, 100, 1, 0, 1},
    {63, 100, 200, -6, -6, 1000, 70, 1, 1, 1},    {64, 100, 200, 0, -6, 1000, 100, 1, 0, 0},
    {65, 75, 130, 0.1, 0.1, 321, 100, 0, 0, 1},   {130, 100, 100, -0.1, 0, 800, 100, 1, 1, 0},
    {257, 100, 180, 2, -3, 900, 60, 1, 0, 0},     {1000, 100, 120, -1, 2, 400, 100, 1, 0, 0},
  };
  constexpr double sr = 44100.0;
  int total = 0;
  for (const BlockSetting& b : blocks)
    total += b.frames;
  Stereo in(total);
  for (int i = 0; i < total; ++i)
  {
    // Loud enough in places for the low-pass to reach its clamp.
    const double loud = (i / 97) % 3 == 0 ? 200000.0 : 0.7;
    in.left[size_t(i)] = loud * std::sin(0.031 * i) + 0.1 * std::sin(0.9 * i);
    in.right[size_t(i)] = -loud * std::cos(0.017 * i);
  }

  Plug plug(sr);
  PlainSignalPath plain;
  Stereo expected(total), actual(total);
  int start = 0;
  for (const BlockSetting& b : blocks)
  {
    plug.Set(ParamInput, b.input);
    plug.Set(ParamFlarn, b.flarn);
    plug.Set(ParamAngleX, b.angleX);
    plug.Set(ParamAngleY, b.angleY);
    plug.Set(ParamFilter, b.filter);
    plug.Set(ParamOutput, b.output);
    plug.Set(ParamAuto, b.autoOn);
    plug.Set(ParamSoloL, b.soloL);
    plug.Set(ParamSoloR, b.soloR);
    plain.Block(plug, sr, in, start, b.frames, expected);
    double* ins[2] = {in.left.data() + start, in.right.data() + start};
    double* outs[2] = {actual.left.data() + start, actual.right.data() + start};
    plug->RenderBlock(ins, outs, b.frames);
    start += b.frames;
  }
  ASSERT_EQ(plug.Get<LowLTag>(), plain.lowL);
  EXPECT_EQ(plug.Get<VelLTag>(), plain.velL);
  for (int i = 0; i < total; ++i)
  {
    ASSERT_EQ(Bits(actual.left[size_t(i)]), Bits(expected.left[size_t(i)])) << "frame " << i;
    ASSERT_EQ(Bits(actual.right[size_t(i)]), Bits(expected.right[size_t(i)])) << "frame " << i;
  }
}

} // namespace
