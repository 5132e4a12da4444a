#pragma once

// The block routine's per-block steps: every parameter read once, in a fixed
// order, before the first frame; the targets, coefficients and meter
// settings that hold for the whole block. Included by the block routine
// alone, so that the steps compile into it.

#include <cmath>

#include "Zarvo_Flarn.h"
#include "Zarvo_Flarn_ListIndex.h"
#include "Zarvo_Flarn_Meter.h"
#include "Zarvo_Flarn_SignalPath.h"
#include "iplug/IPlugUtilities.h"

namespace flarn {
namespace block {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPercentPerUnit = 100.0;

// Tilt amount per unit of "Angle Y": the decimal 0.1666667, deliberately not 1/6.
constexpr double kTiltPerAngleY = 0.1666667;
// Input-gain correction of a positive "Angle Y", as a - a * 1.413 dB: two
// roundings, which a * -0.413 would not reproduce.
constexpr double kTiltUpTrimFactor = 1.413;
// Trim of one side per unit of "Angle X".
constexpr double kTrimPerAngleX_dB = 3.0;
// Widening counts double: 150 % gives a width of 1, 200 % gives 2.
constexpr double kWideningFactor = 2.0;
// "Auto" compensation per unit of (doubled) width: -3.2 dB at 150 %, -6.4 dB at 200 %.
constexpr double kAutoGainPerWidth_dB = -3.2;
// Glide time: the exponent's 2 pi makes the time constant 0.02 / (2 pi) s,
// about 3.18 ms, at every sample rate.
constexpr double kSmoothingTime_s = 0.02;
// Meter ballistics time: time constant 0.8 / (2 pi) s, about 0.127 s.
constexpr double kMeterTime_s = 0.8;
// The meter's upper clamp, +5 dB through the framework's own conversion
// (1.7782794100389026, not the exactly rounded 10^0.25).
constexpr double kMeterCeiling_dB = 5.0;

// The switch position of a solo that is on.
constexpr int kSoloOn = 1;

// "Angle Y" exactly 0 (either sign) or NaN: no tilt and no correction.
inline bool HasTilt(double angleY)
{
  return angleY < 0.0 || angleY > 0.0;
}

inline double TiltTarget(double angleY)
{
  return HasTilt(angleY) ? angleY * kTiltPerAngleY : 0.0;
}

// The input-gain correction in dB: a negative "Angle Y" lowers the input by its
// own amount, a positive one by 0.413 dB per unit.
inline double TiltTrimDb(double angleY)
{
  if (angleY < 0.0)
    return angleY;
  if (angleY > 0.0)
    return angleY - angleY * kTiltUpTrimFactor;
  return 0.0;
}

inline double WidthTarget(double flarnPercent)
{
  const double width = flarnPercent / kPercentPerUnit - 1.0;
  return width > 0.0 ? width * kWideningFactor : width;
}

// A solo silences the other side.
inline double PassTarget(double otherSoloValue)
{
  return ListIndex(otherSoloValue) == kSoloOn ? 0.0 : 1.0;
}

}  // namespace block
}  // namespace flarn

inline flarn::BlockTargets Zarvo_Flarn::SetBlockTargets()
{
  using namespace flarn::block;
  const auto value = [this](int slot) { return ParamAt(slot)->ParamCurrentValue(); };
  flarn::BlockTargets t;

  const double angleY = value(ParamAngleY);
  mTiltTarget = TiltTarget(angleY);
  t.inGain = (value(ParamInput) / kPercentPerUnit) * iplug::DecibelsToGain(TiltTrimDb(angleY));
  t.width = WidthTarget(value(ParamFlarn));
  mOutGainTarget = value(ParamOutput) / kPercentPerUnit;
  const double angleX = value(ParamAngleX);
  const double autoOn = value(ParamAuto);
  const double filterHz = value(ParamFilter);
  mMeterCalibrationDb =
      flarn::MeterCalibrationDb(flarn::ListIndex(value(ParamCalibration)), mMeterCalibrationDb);

  SetTrimTargets(angleX);
  const double sampleRate = CurrentSampleRate();
  SetFilterCoefficients(filterHz, sampleRate);
  SetGlideAndMeterCoefficients(sampleRate);
  t.meterIndex = flarn::ListIndex(value(ParamVuMode));
  mMeterCeiling = iplug::DecibelsToGain(kMeterCeiling_dB);

  t.passR = PassTarget(value(ParamSoloL));
  t.passL = PassTarget(value(ParamSoloR));
  // The same value in every frame of the block.
  t.autoGain = (autoOn == 1.0 && t.width > 0.0) ? iplug::DecibelsToGain(t.width * kAutoGainPerWidth_dB) : 1.0;
  return t;
}

// Every block sets both targets from the current value alone: the right side
// is trimmed for a negative value, the left side for a positive one.
inline void Zarvo_Flarn::SetTrimTargets(double angleX)
{
  using namespace flarn::block;
  const double trimGain = iplug::DecibelsToGain(-std::fabs(angleX) * kTrimPerAngleX_dB);
  mTrimTargetL = angleX > 0.0 ? trimGain : 1.0;
  mTrimTargetR = angleX < 0.0 ? trimGain : 1.0;
}

// The two-pole low-pass: pole angle w0, radius G and input gain k, with unity
// gain at DC. G is written as the product below, which in exact arithmetic is
// 1 / (1 + w0 + w0^2); its roundings are part of the sound.
inline void Zarvo_Flarn::SetFilterCoefficients(double filterHz, double sampleRate)
{
  using namespace flarn::block;
  mFilterOmega = kTwoPi * filterHz / sampleRate;
  const double w0 = mFilterOmega;
  mFilterPole = 1.0 - w0 / (2.0 * (1.0 + 0.5 / (1.0 + w0)) + w0 - 2.0);
  mFilterPoleSq = mFilterPole * mFilterPole;
  mFilterGain = (mFilterPole * mFilterPole + 1.0) - 2.0 * std::cos(w0) * mFilterPole;
}

inline void Zarvo_Flarn::SetGlideAndMeterCoefficients(double sampleRate)
{
  using namespace flarn::block;
  mSmoothCoef = std::exp(-kTwoPi / (kSmoothingTime_s * sampleRate));
  mSmoothStep = 1.0 - mSmoothCoef;
  const double meterWindow = kMeterTime_s * sampleRate;
  mMeterCoef = std::exp(-kTwoPi / meterWindow);
  mMeterStep = 1.0 - mMeterCoef;
}
