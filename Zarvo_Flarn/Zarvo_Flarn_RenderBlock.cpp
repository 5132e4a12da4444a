// The block routine: input gain, width, output gain, trim, low-frequency
// tilt, automatic compensation and solo, with the meter measured alongside.
//
// The frame loop runs on locals and writes the member working values once, at
// the end of the block, with the last frame's values. Both channels go
// through the signal path together, two lanes of one register. The meter's
// logarithm depends only on the block's samples, so it is taken in batches
// off the serial recursion (see RenderAndMeasure).

#include "Zarvo_Flarn.h"
#include "Zarvo_Flarn_Meter.h"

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

#if defined(__GNUC__)
#define FLARN_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define FLARN_ALWAYS_INLINE inline
#endif

using flarn::DoublePair;
using flarn::MakePair;
using flarn::Splat;

// A non-finite sample reaching a state would otherwise stay there for the
// life of the instance; the next block starts from 0 instead.
inline void ResetIfNotFinite(double& state)
{
  if (!std::isfinite(state))
    state = 0.0;
}

// The signal path runs on both channels at once: each pair holds the left
// value in its first lane and the right value in its second. A glide that
// serves both channels is held in both lanes. Every lane sees the very
// operations, in the very order, of the one-channel formulas.

// Targets and coefficients, fixed for the block. A glide's target * step is
// the same product in every frame, so it is taken once.
struct SignalConstants
{
  DoublePair coef;
  DoublePair inGainStep, widthStep, trimStep, outGainStep, tiltStep, passStep, autoGainStep;
  DoublePair filterGain, poleSq;
};

// What carries from frame to frame: the glides and the low-pass states.
struct SignalState
{
  DoublePair inGain, width, trim, outGain, tilt, pass, autoGain;
  DoublePair low, vel;
};

// One frame's intermediate values; only the last frame's are kept.
struct FrameValues
{
  DoublePair in, work, mid, side, pre, out;
};

// One-pole glide: both products first, then their sum.
FLARN_ALWAYS_INLINE DoublePair Glide(DoublePair targetStep, DoublePair smoothed, DoublePair coef)
{
  return targetStep + smoothed * coef;
}

// One frame of the signal path. Inlined into the frame loop, the state stays
// in registers and the intermediate values the caller drops cost nothing.
FLARN_ALWAYS_INLINE FrameValues RenderFrame(SignalState& s, const SignalConstants& c, DoublePair in)
{
  s.inGain = Glide(c.inGainStep, s.inGain, c.coef);
  s.width = Glide(c.widthStep, s.width, c.coef);
  s.trim = Glide(c.trimStep, s.trim, c.coef);
  s.outGain = Glide(c.outGainStep, s.outGain, c.coef);
  s.tilt = Glide(c.tiltStep, s.tilt, c.coef);
  s.pass = Glide(c.passStep, s.pass, c.coef);

  FrameValues f;
  f.in = in;
  const DoublePair work = f.in * s.inGain;
  // (left + right) / 2 in both lanes; halving is exact, so * 0.5 is / 2.
  f.mid = (work + flarn::Swapped(work)) * Splat(0.5);
  f.side = (work - f.mid) * s.width;
  f.work = work + f.side;
  f.pre = f.work * s.outGain * s.trim;

  s.vel = s.vel + (f.pre - s.low) * c.filterGain;
  s.low = s.low + s.vel;
  s.vel = s.vel * c.poleSq;
  // Held to the range of 16-bit integers: above 32767 it becomes 32767, else
  // below -32768 it becomes -32768; NaN passes (see Max and Min).
  s.low = flarn::Min(Splat(32767.0), flarn::Max(Splat(-32768.0), s.low));

  s.autoGain = Glide(c.autoGainStep, s.autoGain, c.coef);

  f.out = (f.pre - s.low * s.tilt) * s.autoGain * s.pass;
  return f;
}

enum EMeterSourceIndex
{
  kMeterLeftIn = 0,
  kMeterRightIn,
  kMeterLeftOut,
  kMeterRightOut,
  kMeterMid,
  kMeterSide,
  kMeterKept // any other index: the last selection stays
};

int MeterSourceKind(int index)
{
  return index >= kMeterLeftIn && index <= kMeterSide ? index : kMeterKept;
}

// The sample "Vu Mode" measures.
template <int Kind>
FLARN_ALWAYS_INLINE double SelectMeterSource(const FrameValues& f, double kept)
{
  switch (Kind)
  {
    case kMeterLeftIn: return flarn::Lo(f.in);
    case kMeterRightIn: return flarn::Hi(f.in);
    case kMeterLeftOut: return flarn::Lo(f.out);
    case kMeterRightOut: return flarn::Hi(f.out);
    case kMeterMid: return flarn::Lo((f.out + flarn::Swapped(f.out)) * Splat(0.5));
    case kMeterSide: return flarn::Lo((f.out - flarn::Swapped(f.out)) * Splat(0.5));
    default: return kept;
  }
}

double SelectMeterSource(int kind, const FrameValues& f, double kept)
{
  switch (kind)
  {
    case kMeterLeftIn: return SelectMeterSource<kMeterLeftIn>(f, kept);
    case kMeterRightIn: return SelectMeterSource<kMeterRightIn>(f, kept);
    case kMeterLeftOut: return SelectMeterSource<kMeterLeftOut>(f, kept);
    case kMeterRightOut: return SelectMeterSource<kMeterRightOut>(f, kept);
    case kMeterMid: return SelectMeterSource<kMeterMid>(f, kept);
    case kMeterSide: return SelectMeterSource<kMeterSide>(f, kept);
    default: return kept;
  }
}

// The meter's per-block settings and its ballistic state.
struct MeterRun
{
  double step, coef, calibrationDb, ceiling, kept;
  double level;

  FLARN_ALWAYS_INLINE void Ballistics(double clamped) { level = clamped * step + level * coef; }
};

// Samples measured per batch. A chunk's selected samples are kept in a stack
// array while it is rendered (in-place host buffers lose their inputs to the
// outputs), then their clamped values are taken in one pass, four samples
// side by side. Their ballistic steps, a serial chain of their own, run
// inside the next chunk's frame loop in the slack of its serial recursion;
// the last chunk's run after the loop. The steps keep the samples' order.
constexpr int kMeterChunk = 64;

// One frame rendered and written; returns its meter source.
template <int Kind>
FLARN_ALWAYS_INLINE double RenderAndSelect(SignalState& s, const SignalConstants& c, double kept, const double* inL,
                                           const double* inR, double* outL, double* outR, int i)
{
  // All reads of a frame come before its writes: in-place safe.
  const FrameValues f = RenderFrame(s, c, MakePair(inL[i], inR[i]));
  outL[i] = flarn::Lo(f.out);
  outR[i] = flarn::Hi(f.out);
  return SelectMeterSource<Kind>(f, kept);
}

// Renders the block and measures it; returns the last frame's values. The
// state is copied into locals for the loop: kept in a caller's object, it
// would be reloaded after every output store, which may alias it.
template <int Kind>
FrameValues RenderAndMeasure(SignalState& state, const SignalConstants& c, MeterRun& meterState, const double* inL,
                             const double* inR, double* outL, double* outR, int nFrames)
{
  SignalState s = state;
  MeterRun meter = meterState;
  const double kept = meter.kept;
  double chunkA[kMeterChunk];
  double chunkB[kMeterChunk];
  double* current = chunkA;
  double* measured = chunkB; // clamped values of the previous chunk
  int measuredCount = 0;

  // The last frame is rendered apart so that its intermediate values can be
  // kept without holding registers across the loop.
  FrameValues last{};
  for (int start = 0; start < nFrames; start += kMeterChunk)
  {
    const int count = nFrames - start < kMeterChunk ? nFrames - start : kMeterChunk;
    const int bulk = start + count == nFrames ? count - 1 : count;
    const int paired = bulk < measuredCount ? bulk : measuredCount;
    int j = 0;
    for (; j < paired; ++j)
    {
      current[j] = RenderAndSelect<Kind>(s, c, kept, inL, inR, outL, outR, start + j);
      meter.Ballistics(measured[j]);
    }
    for (; j < bulk; ++j)
      current[j] = RenderAndSelect<Kind>(s, c, kept, inL, inR, outL, outR, start + j);
    if (bulk < count)
    {
      const int i = nFrames - 1;
      last = RenderFrame(s, c, MakePair(inL[i], inR[i]));
      outL[i] = flarn::Lo(last.out);
      outR[i] = flarn::Hi(last.out);
      current[bulk] = SelectMeterSource<Kind>(last, kept);
    }
    for (int k = paired; k < measuredCount; ++k)
      meter.Ballistics(measured[k]);

    flarn::MeterClampedValues(current, count, meter.calibrationDb, meter.ceiling);
    double* const swap = current;
    current = measured;
    measured = swap;
    measuredCount = count;
  }
  for (int k = 0; k < measuredCount; ++k)
    meter.Ballistics(measured[k]);

  state = s;
  meterState = meter;
  return last;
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
    const auto pair = [](double l, double r) { return MakePair(l, r); };
    const DoublePair step = Splat(mSmoothStep);
    const SignalConstants c{Splat(mSmoothCoef),
                            Splat(inGainTarget) * step,
                            Splat(widthTarget) * step,
                            pair(mTrimTargetL, mTrimTargetR) * step,
                            Splat(mOutGainTarget) * step,
                            Splat(mTiltTarget) * step,
                            pair(passTargetL, passTargetR) * step,
                            Splat(autoGainTarget) * step,
                            Splat(mFilterGain),
                            Splat(mFilterPoleSq)};
    SignalState s{Splat(mInGainSmoothed),  Splat(mWidthSmoothed), pair(mTrimLSmoothed, mTrimRSmoothed),
                  Splat(mOutGainSmoothed), Splat(mTiltSmoothed),  pair(mPassLSmoothed, mPassRSmoothed),
                  Splat(mAutoGainSmoothed), pair(mLowL, mLowR),   pair(mVelL, mVelR)};
    MeterRun meter{mMeterStep, mMeterCoef, mMeterCalibrationDb, mMeterCeiling, mMeterSource, mMeterLevel};

    const int kind = MeterSourceKind(meterMode);
    const double* const inL = inputs[0];
    const double* const inR = inputs[1];
    double* const outL = outputs[0];
    double* const outR = outputs[1];
    FrameValues last;
    switch (kind)
    {
      case kMeterLeftIn: last = RenderAndMeasure<kMeterLeftIn>(s, c, meter, inL, inR, outL, outR, nFrames); break;
      case kMeterRightIn: last = RenderAndMeasure<kMeterRightIn>(s, c, meter, inL, inR, outL, outR, nFrames); break;
      case kMeterLeftOut: last = RenderAndMeasure<kMeterLeftOut>(s, c, meter, inL, inR, outL, outR, nFrames); break;
      case kMeterRightOut: last = RenderAndMeasure<kMeterRightOut>(s, c, meter, inL, inR, outL, outR, nFrames); break;
      case kMeterMid: last = RenderAndMeasure<kMeterMid>(s, c, meter, inL, inR, outL, outR, nFrames); break;
      case kMeterSide: last = RenderAndMeasure<kMeterSide>(s, c, meter, inL, inR, outL, outR, nFrames); break;
      default: last = RenderAndMeasure<kMeterKept>(s, c, meter, inL, inR, outL, outR, nFrames); break;
    }

    // Both lanes of a shared glide hold the same value.
    mInGainSmoothed = flarn::Lo(s.inGain);
    mWidthSmoothed = flarn::Lo(s.width);
    mTrimLSmoothed = flarn::Lo(s.trim);
    mTrimRSmoothed = flarn::Hi(s.trim);
    mOutGainSmoothed = flarn::Lo(s.outGain);
    mTiltSmoothed = flarn::Lo(s.tilt);
    mPassLSmoothed = flarn::Lo(s.pass);
    mPassRSmoothed = flarn::Hi(s.pass);
    mAutoGainSmoothed = flarn::Lo(s.autoGain);
    mLowL = flarn::Lo(s.low);
    mLowR = flarn::Hi(s.low);
    mVelL = flarn::Lo(s.vel);
    mVelR = flarn::Hi(s.vel);
    mAutoGainTarget = autoGainTarget;
    mMeterLevel = meter.level;

    // Working values: the last frame's.
    mInL = flarn::Lo(last.in);
    mInR = flarn::Hi(last.in);
    mWorkL = flarn::Lo(last.work);
    mWorkR = flarn::Hi(last.work);
    mMid = flarn::Lo(last.mid);
    mSideL = flarn::Lo(last.side);
    mSideR = flarn::Hi(last.side);
    mPreFilterL = flarn::Lo(last.pre);
    mPreFilterR = flarn::Hi(last.pre);
    mOutL = flarn::Lo(last.out);
    mOutR = flarn::Hi(last.out);
    mMeterInL = mInL;
    mMeterInR = mInR;
    mMeterOutL = mOutL;
    mMeterOutR = mOutR;
    mMeterMid = (mOutL + mOutR) * 0.5;
    mMeterSide = (mOutL - mOutR) * 0.5;
    mMeterSource = SelectMeterSource(kind, last, meter.kept);
    const flarn::MeterSample lastMeter = flarn::MeterFromSource(mMeterSource, meter.calibrationDb, meter.ceiling);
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
