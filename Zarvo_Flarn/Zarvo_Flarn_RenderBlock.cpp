// The block routine: input gain, width, output gain, trim, low-frequency
// tilt, automatic compensation and solo, with the meter measured alongside.
//
// The frame loop runs on locals and writes the member working values once, at
// the end of the block, with the last frame's values. The meter's logarithm
// depends only on the block's samples, so it is taken in batches off the
// serial recursion (see Zarvo_Flarn_Meter.h).

#include "Zarvo_Flarn.h"
#include "Zarvo_Flarn_Meter.h"

#include <algorithm>
#include <cmath>

#include "iplug/IPlugUtilities.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <xmmintrin.h>
#define FLARN_HAVE_MXCSR 1
#endif

using namespace iplug;

namespace {

// Flush-to-zero and denormals-are-zero while the block runs, restored
// afterwards. Decaying glides, filter states and the meter level would
// otherwise sink into subnormal numbers after silence and stay there, costing
// slow arithmetic on every sample forever (and a level that never reaches 0).
class ScopedFlushDenormals
{
public:
  ScopedFlushDenormals()
  {
#ifdef FLARN_HAVE_MXCSR
    mSaved = _mm_getcsr();
    if ((mSaved & kFlushBits) != kFlushBits)
      _mm_setcsr(mSaved | kFlushBits);
#endif
  }
  ~ScopedFlushDenormals()
  {
#ifdef FLARN_HAVE_MXCSR
    if ((mSaved & kFlushBits) != kFlushBits)
      _mm_setcsr(mSaved);
#endif
  }
  ScopedFlushDenormals(const ScopedFlushDenormals&) = delete;
  ScopedFlushDenormals& operator=(const ScopedFlushDenormals&) = delete;

private:
#ifdef FLARN_HAVE_MXCSR
  static constexpr unsigned kFlushBits = 0x8040; // FTZ (bit 15) | DAZ (bit 6)
  unsigned mSaved = 0;
#endif
};

// One-pole glide: both products first, then their sum.
inline double Glide(double target, double smoothed, double step, double coef)
{
  return target * step + smoothed * coef;
}

// The low-pass output is held to the range of 16-bit integers.
inline double ClampLow(double y)
{
  if (y > 32767.0)
    return 32767.0;
  if (y < -32768.0)
    return -32768.0;
  return y;
}

// A non-finite sample reaching a state would otherwise stay there for the
// life of the instance; the next block starts from 0 instead.
inline void ResetIfNotFinite(double& state)
{
  if (!std::isfinite(state))
    state = 0.0;
}

enum EMeterSourceIndex
{
  kMeterLeftIn = 0,
  kMeterRightIn,
  kMeterLeftOut,
  kMeterRightOut,
  kMeterMid,
  kMeterSide
};

} // namespace

void Zarvo_Flarn::RenderBlock(double** inputs, double** outputs, int nFrames)
{
  const ScopedFlushDenormals flushDenormals;

  // The framework always passes two channels; a direct caller without them
  // gets the per-block steps only.
  if (!inputs || !outputs || !inputs[0] || !inputs[1] || !outputs[0] || !outputs[1])
    nFrames = 0;

  // Per-block steps; every parameter is read once, in this order.
  const double angleY = ParamAt(ParamAngleY)->ParamCurrentValue();
  double tiltTrimDb = 0.0;
  if (angleY < 0.0)
  {
    mTiltTarget = angleY * 0.1666667;
    tiltTrimDb = angleY;
  }
  else if (angleY > 0.0)
  {
    mTiltTarget = angleY * 0.1666667;
    tiltTrimDb = angleY - angleY * 1.413;
  }
  else
  {
    mTiltTarget = 0.0;
  }

  const double inGainTarget = (ParamAt(ParamInput)->ParamCurrentValue() / 100.0) * DecibelsToGain(tiltTrimDb);
  double widthTarget = ParamAt(ParamFlarn)->ParamCurrentValue() / 100.0 - 1.0;
  mOutGainTarget = ParamAt(ParamOutput)->ParamCurrentValue() / 100.0;
  const double angleX = ParamAt(ParamAngleX)->ParamCurrentValue();
  const double autoOn = ParamAt(ParamAuto)->ParamCurrentValue();
  const double filterHz = ParamAt(ParamFilter)->ParamCurrentValue();

  mMeterCalibrationDb =
    flarn::MeterCalibrationDb(flarn::ListIndex(ParamAt(ParamCalibration)->ParamCurrentValue()), mMeterCalibrationDb);

  // Widening counts double: 150 % gives 1, 200 % gives 2.
  if (widthTarget > 0.0)
    widthTarget = widthTarget * 2.0;
  const double autoGain = DecibelsToGain(widthTarget * -3.2);

  const double trimGain = DecibelsToGain(-std::fabs(angleX) * 3.0);
  if (angleX < 0.0)
  {
    mTrimTargetR = trimGain;
    mTrimTargetL = 1.0;
  }
  else if (angleX > 0.0)
  {
    mTrimTargetL = trimGain;
    mTrimTargetR = 1.0;
  }
  else
  {
    mTrimTargetL = 1.0;
    mTrimTargetR = 1.0;
  }

  const double sampleRate = CurrentSampleRate();
  mFilterOmega = 6.283185307179586 * filterHz / sampleRate;
  const double w0 = mFilterOmega;
  mFilterPole = 1.0 - w0 / (2.0 * (1.0 + 0.5 / (1.0 + w0)) + w0 - 2.0);
  mFilterPoleSq = mFilterPole * mFilterPole;
  mFilterGain = (mFilterPole * mFilterPole + 1.0) - 2.0 * std::cos(w0) * mFilterPole;

  mSmoothCoef = std::exp(-6.283185307179586 / (0.02 * sampleRate));
  mSmoothStep = 1.0 - mSmoothCoef;

  const double meterWindow = 0.8 * sampleRate;
  mMeterCoef = std::exp(-6.283185307179586 / meterWindow);
  mMeterStep = 1.0 - mMeterCoef;
  const int meterMode = flarn::ListIndex(ParamAt(ParamVuMode)->ParamCurrentValue());
  mMeterCeiling = DecibelsToGain(5.0);

  const double passTargetR = flarn::ListIndex(ParamAt(ParamSoloL)->ParamCurrentValue()) == 1 ? 0.0 : 1.0;
  const double passTargetL = flarn::ListIndex(ParamAt(ParamSoloR)->ParamCurrentValue()) == 1 ? 0.0 : 1.0;

  // Same value in every frame of the block.
  const double autoGainTarget = (autoOn == 1.0 && widthTarget > 0.0) ? autoGain : 1.0;

  if (nFrames > 0)
  {
    const double step = mSmoothStep;
    const double coef = mSmoothCoef;
    const double filterGain = mFilterGain;
    const double poleSq = mFilterPoleSq;
    const double trimTargetL = mTrimTargetL;
    const double trimTargetR = mTrimTargetR;
    const double outGainTarget = mOutGainTarget;
    const double tiltTarget = mTiltTarget;
    const double meterStep = mMeterStep;
    const double meterCoef = mMeterCoef;
    const double calibrationDb = mMeterCalibrationDb;
    const double ceiling = mMeterCeiling;

    double inGain = mInGainSmoothed;
    double width = mWidthSmoothed;
    double trimL = mTrimLSmoothed;
    double trimR = mTrimRSmoothed;
    double outGain = mOutGainSmoothed;
    double tilt = mTiltSmoothed;
    double passL = mPassLSmoothed;
    double passR = mPassRSmoothed;
    double autoGainSmoothed = mAutoGainSmoothed;
    double lowL = mLowL;
    double lowR = mLowR;
    double velL = mVelL;
    double velR = mVelR;
    double meterLevel = mMeterLevel;
    double meterSource = mMeterSource;

    double inL = mInL, inR = mInR;
    double workL = mWorkL, workR = mWorkR, mid = mMid;
    double sideL = mSideL, sideR = mSideR;
    double preL = mPreFilterL, preR = mPreFilterR;
    double outL = mOutL, outR = mOutR;

    const double* const inBufL = inputs[0];
    const double* const inBufR = inputs[1];
    double* const outBufL = outputs[0];
    double* const outBufR = outputs[1];

    double meterValues[flarn::kMeterChunk];
    for (int start = 0; start < nFrames; start += flarn::kMeterChunk)
    {
      const int count = std::min(flarn::kMeterChunk, nFrames - start);
      for (int j = 0; j < count; ++j)
      {
        const int i = start + j;
        inGain = Glide(inGainTarget, inGain, step, coef);
        width = Glide(widthTarget, width, step, coef);
        trimL = Glide(trimTargetL, trimL, step, coef);
        trimR = Glide(trimTargetR, trimR, step, coef);
        outGain = Glide(outGainTarget, outGain, step, coef);
        tilt = Glide(tiltTarget, tilt, step, coef);
        passL = Glide(passTargetL, passL, step, coef);
        passR = Glide(passTargetR, passR, step, coef);

        // All reads of a frame come before its writes: in-place safe.
        inL = inBufL[i];
        inR = inBufR[i];
        workL = inL * inGain;
        workR = inR * inGain;
        mid = (workL + workR) / 2.0;
        sideL = (workL - mid) * width;
        sideR = (workR - mid) * width;
        workL = workL + sideL;
        workR = workR + sideR;
        preL = workL * outGain * trimL;
        preR = workR * outGain * trimR;

        velL = velL + (preL - lowL) * filterGain;
        velR = velR + (preR - lowR) * filterGain;
        lowL = lowL + velL;
        lowR = lowR + velR;
        velL = velL * poleSq;
        velR = velR * poleSq;
        lowL = ClampLow(lowL);
        lowR = ClampLow(lowR);

        autoGainSmoothed = Glide(autoGainTarget, autoGainSmoothed, step, coef);

        outL = (preL - lowL * tilt) * autoGainSmoothed * passL;
        outR = (preR - lowR * tilt) * autoGainSmoothed * passR;
        outBufL[i] = outL;
        outBufR[i] = outR;

        switch (meterMode)
        {
          case kMeterLeftIn: meterSource = inL; break;
          case kMeterRightIn: meterSource = inR; break;
          case kMeterLeftOut: meterSource = outL; break;
          case kMeterRightOut: meterSource = outR; break;
          case kMeterMid: meterSource = (outL + outR) * 0.5; break;
          case kMeterSide: meterSource = (outL - outR) * 0.5; break;
          default: break; // keeps the last valid selection
        }
        meterValues[j] = meterSource;
      }

      flarn::MeterClampedValues(meterValues, count, calibrationDb, ceiling);
      for (int j = 0; j < count; ++j)
        meterLevel = meterValues[j] * meterStep + meterLevel * meterCoef;
    }

    mInGainSmoothed = inGain;
    mWidthSmoothed = width;
    mTrimLSmoothed = trimL;
    mTrimRSmoothed = trimR;
    mOutGainSmoothed = outGain;
    mTiltSmoothed = tilt;
    mPassLSmoothed = passL;
    mPassRSmoothed = passR;
    mAutoGainSmoothed = autoGainSmoothed;
    mAutoGainTarget = autoGainTarget;
    mLowL = lowL;
    mLowR = lowR;
    mVelL = velL;
    mVelR = velR;
    mMeterLevel = meterLevel;

    // Working values: the last frame's.
    mInL = inL;
    mInR = inR;
    mWorkL = workL;
    mWorkR = workR;
    mMid = mid;
    mSideL = sideL;
    mSideR = sideR;
    mPreFilterL = preL;
    mPreFilterR = preR;
    mOutL = outL;
    mOutR = outR;
    mMeterInL = inL;
    mMeterInR = inR;
    mMeterOutL = outL;
    mMeterOutR = outR;
    mMeterMid = (outL + outR) * 0.5;
    mMeterSide = (outL - outR) * 0.5;
    mMeterSource = meterSource; // unchanged while the index is invalid
    const flarn::MeterSample last = flarn::MeterFromSource(mMeterSource, calibrationDb, ceiling);
    mMeterDb = last.db;
    mMeterBoost = last.boost;
    mMeterNorm = last.norm;
    mMeterClamped = last.clamped;
  }

  for (double* state : {&mInGainSmoothed, &mWidthSmoothed, &mTrimLSmoothed, &mTrimRSmoothed, &mOutGainSmoothed,
                        &mTiltSmoothed, &mPassLSmoothed, &mPassRSmoothed, &mAutoGainSmoothed, &mLowL, &mLowR,
                        &mVelL, &mVelR, &mMeterLevel, &mMeterSource})
    ResetIfNotFinite(*state);

  if (mMeterLevel != 0.0)
    mMeterHandoff.store(mMeterLevel, std::memory_order_release);
}
