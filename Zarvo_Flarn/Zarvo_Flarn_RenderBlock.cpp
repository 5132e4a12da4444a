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

#if defined(__GNUC__)
#define FLARN_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define FLARN_ALWAYS_INLINE inline
#endif

// Targets and coefficients, fixed for the block.
struct SignalConstants
{
  double step, coef;
  double inGainTarget, widthTarget, trimTargetL, trimTargetR, outGainTarget, tiltTarget;
  double passTargetL, passTargetR, autoGainTarget;
  double filterGain, poleSq;
};

// What carries from frame to frame: the glides and the low-pass states.
struct SignalState
{
  double inGain, width, trimL, trimR, outGain, tilt, passL, passR, autoGain;
  double lowL, lowR, velL, velR;
};

// One frame's intermediate values; only the last frame's are kept.
struct FrameValues
{
  double inL, inR, workL, workR, mid, sideL, sideR, preL, preR, outL, outR;
};

// One frame of the signal path. Kept as locals in the loop, the state stays
// in registers; the intermediate values die unless the caller keeps them.
FLARN_ALWAYS_INLINE FrameValues RenderFrame(SignalState& s, const SignalConstants& c, double inL, double inR)
{
  s.inGain = Glide(c.inGainTarget, s.inGain, c.step, c.coef);
  s.width = Glide(c.widthTarget, s.width, c.step, c.coef);
  s.trimL = Glide(c.trimTargetL, s.trimL, c.step, c.coef);
  s.trimR = Glide(c.trimTargetR, s.trimR, c.step, c.coef);
  s.outGain = Glide(c.outGainTarget, s.outGain, c.step, c.coef);
  s.tilt = Glide(c.tiltTarget, s.tilt, c.step, c.coef);
  s.passL = Glide(c.passTargetL, s.passL, c.step, c.coef);
  s.passR = Glide(c.passTargetR, s.passR, c.step, c.coef);

  FrameValues f;
  f.inL = inL;
  f.inR = inR;
  f.workL = f.inL * s.inGain;
  f.workR = f.inR * s.inGain;
  f.mid = (f.workL + f.workR) / 2.0;
  f.sideL = (f.workL - f.mid) * s.width;
  f.sideR = (f.workR - f.mid) * s.width;
  f.workL = f.workL + f.sideL;
  f.workR = f.workR + f.sideR;
  f.preL = f.workL * s.outGain * s.trimL;
  f.preR = f.workR * s.outGain * s.trimR;

  s.velL = s.velL + (f.preL - s.lowL) * c.filterGain;
  s.velR = s.velR + (f.preR - s.lowR) * c.filterGain;
  s.lowL = s.lowL + s.velL;
  s.lowR = s.lowR + s.velR;
  s.velL = s.velL * c.poleSq;
  s.velR = s.velR * c.poleSq;
  s.lowL = ClampLow(s.lowL);
  s.lowR = ClampLow(s.lowR);

  s.autoGain = Glide(c.autoGainTarget, s.autoGain, c.step, c.coef);

  f.outL = (f.preL - s.lowL * s.tilt) * s.autoGain * s.passL;
  f.outR = (f.preR - s.lowR * s.tilt) * s.autoGain * s.passR;
  return f;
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

// The sample "Vu Mode" measures; an invalid index keeps the last selection.
FLARN_ALWAYS_INLINE double SelectMeterSource(int mode, const FrameValues& f, double kept)
{
  switch (mode)
  {
    case kMeterLeftIn: return f.inL;
    case kMeterRightIn: return f.inR;
    case kMeterLeftOut: return f.outL;
    case kMeterRightOut: return f.outR;
    case kMeterMid: return (f.outL + f.outR) * 0.5;
    case kMeterSide: return (f.outL - f.outR) * 0.5;
    default: return kept;
  }
}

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
    const SignalConstants c{mSmoothStep,   mSmoothCoef,  inGainTarget, widthTarget,    mTrimTargetL,
                            mTrimTargetR,  mOutGainTarget, mTiltTarget, passTargetL,   passTargetR,
                            autoGainTarget, mFilterGain,  mFilterPoleSq};
    SignalState s{mInGainSmoothed, mWidthSmoothed, mTrimLSmoothed, mTrimRSmoothed, mOutGainSmoothed,
                  mTiltSmoothed,   mPassLSmoothed, mPassRSmoothed, mAutoGainSmoothed, mLowL,
                  mLowR,           mVelL,          mVelR};
    const double meterStep = mMeterStep;
    const double meterCoef = mMeterCoef;
    const double calibrationDb = mMeterCalibrationDb;
    const double ceiling = mMeterCeiling;
    const double keptSource = mMeterSource;
    double meterLevel = mMeterLevel;

    const double* const inL = inputs[0];
    const double* const inR = inputs[1];
    double* const outL = outputs[0];
    double* const outR = outputs[1];

    // The meter trails the signal path by one chunk: a chunk's selected
    // samples get their clamped values in one vectorised pass after the
    // chunk, and their ballistic steps run inside the next chunk's frame
    // loop, in the slack of its serial recursion. The last chunk's steps run
    // after the loop. The order of the steps is the samples' order.
    double chunkA[flarn::kMeterChunk];
    double chunkB[flarn::kMeterChunk];
    double* current = chunkA;
    double* measured = chunkB; // clamped values of the previous chunk
    int measuredCount = 0;
    auto ballistics = [&](double clamped) { meterLevel = clamped * meterStep + meterLevel * meterCoef; };

    // The last frame is rendered apart so that its intermediate values can
    // be kept without holding registers across the loop.
    FrameValues last{};
    for (int start = 0; start < nFrames; start += flarn::kMeterChunk)
    {
      const int count = std::min(flarn::kMeterChunk, nFrames - start);
      const int bulk = start + count == nFrames ? count - 1 : count;
      const int paired = std::min(bulk, measuredCount);
      int j = 0;
      for (; j < paired; ++j)
      {
        const int i = start + j;
        // All reads of a frame come before its writes: in-place safe.
        const FrameValues f = RenderFrame(s, c, inL[i], inR[i]);
        outL[i] = f.outL;
        outR[i] = f.outR;
        current[j] = SelectMeterSource(meterMode, f, keptSource);
        ballistics(measured[j]);
      }
      for (; j < bulk; ++j)
      {
        const int i = start + j;
        const FrameValues f = RenderFrame(s, c, inL[i], inR[i]);
        outL[i] = f.outL;
        outR[i] = f.outR;
        current[j] = SelectMeterSource(meterMode, f, keptSource);
      }
      if (bulk < count)
      {
        const int i = nFrames - 1;
        last = RenderFrame(s, c, inL[i], inR[i]);
        outL[i] = last.outL;
        outR[i] = last.outR;
        current[bulk] = SelectMeterSource(meterMode, last, keptSource);
      }
      for (int k = paired; k < measuredCount; ++k)
        ballistics(measured[k]);

      flarn::MeterClampedValues(current, count, calibrationDb, ceiling);
      std::swap(current, measured);
      measuredCount = count;
    }
    for (int k = 0; k < measuredCount; ++k)
      ballistics(measured[k]);

    mInGainSmoothed = s.inGain;
    mWidthSmoothed = s.width;
    mTrimLSmoothed = s.trimL;
    mTrimRSmoothed = s.trimR;
    mOutGainSmoothed = s.outGain;
    mTiltSmoothed = s.tilt;
    mPassLSmoothed = s.passL;
    mPassRSmoothed = s.passR;
    mAutoGainSmoothed = s.autoGain;
    mLowL = s.lowL;
    mLowR = s.lowR;
    mVelL = s.velL;
    mVelR = s.velR;
    mAutoGainTarget = autoGainTarget;
    mMeterLevel = meterLevel;

    // Working values: the last frame's.
    mInL = last.inL;
    mInR = last.inR;
    mWorkL = last.workL;
    mWorkR = last.workR;
    mMid = last.mid;
    mSideL = last.sideL;
    mSideR = last.sideR;
    mPreFilterL = last.preL;
    mPreFilterR = last.preR;
    mOutL = last.outL;
    mOutR = last.outR;
    mMeterInL = last.inL;
    mMeterInR = last.inR;
    mMeterOutL = last.outL;
    mMeterOutR = last.outR;
    mMeterMid = (last.outL + last.outR) * 0.5;
    mMeterSide = (last.outL - last.outR) * 0.5;
    mMeterSource = SelectMeterSource(meterMode, last, keptSource);
    const flarn::MeterSample lastMeter = flarn::MeterFromSource(mMeterSource, calibrationDb, ceiling);
    mMeterDb = lastMeter.db;
    mMeterBoost = lastMeter.boost;
    mMeterNorm = lastMeter.norm;
    mMeterClamped = lastMeter.clamped;
  }

  for (double* state : {&mInGainSmoothed, &mWidthSmoothed, &mTrimLSmoothed, &mTrimRSmoothed, &mOutGainSmoothed,
                        &mTiltSmoothed, &mPassLSmoothed, &mPassRSmoothed, &mAutoGainSmoothed, &mLowL, &mLowR,
                        &mVelL, &mVelR, &mMeterLevel, &mMeterSource})
    ResetIfNotFinite(*state);

  if (mMeterLevel != 0.0)
    mMeterHandoff.store(mMeterLevel, std::memory_order_release);
}
