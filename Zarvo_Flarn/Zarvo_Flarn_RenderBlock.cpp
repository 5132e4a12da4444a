// The block routine: the per-block targets (Zarvo_Flarn_BlockTargets.h),
// the frame loops of the signal path with the meter measured alongside, and
// the write-back of the last frame's values.
//
// The frame loop runs on locals and writes the member working values once, at
// the end of the block, with the last frame's values. Both channels go
// through the signal path together, two lanes of one register. The meter's
// logarithm depends only on the block's samples, so it is taken in batches
// off the serial recursion (see RenderAndMeasure).

#include "Zarvo_Flarn.h"
#include "Zarvo_Flarn_BlockTargets.h"
#include "Zarvo_Flarn_Lists.h"
#include "Zarvo_Flarn_Meter.h"
#include "Zarvo_Flarn_SignalPath.h"

#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
#include <xmmintrin.h>
#define FLARN_HAVE_MXCSR 1
#endif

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
  static constexpr unsigned kFlushBits = 0x8040;  // FTZ (bit 15) | DAZ (bit 6)
  unsigned mSaved = 0;
#endif
};

using flarn::DoublePair;
using flarn::FrameValues;
using flarn::MakePair;
using flarn::MeterRun;
using flarn::RenderFrame;
using flarn::SignalConstants;
using flarn::SignalState;
using flarn::Splat;

// A non-finite sample reaching a state would otherwise stay there for the
// life of the instance; the next block starts from 0 instead.
inline void ResetIfNotFinite(double& state)
{
  if (!std::isfinite(state))
    state = 0.0;
}

using flarn::kMeterLeftIn;
using flarn::kMeterLeftOut;
using flarn::kMeterMid;
using flarn::kMeterRightIn;
using flarn::kMeterRightOut;
using flarn::kMeterSide;
using flarn::kNumMeterSources;

// Any "Vu Mode" index outside the list: the last selection stays.
constexpr int kMeterKept = -1;

int MeterSourceKind(int index)
{
  return flarn::ListHas(flarn::kVuModeList, index) ? flarn::kVuModeList[index].value : kMeterKept;
}

// The sample "Vu Mode" measures.
template <int Kind> FLARN_ALWAYS_INLINE double SelectMeterSource(const FrameValues& f, double kept)
{
  if constexpr (Kind == kMeterLeftIn)
    return flarn::Lo(f.in);
  else if constexpr (Kind == kMeterRightIn)
    return flarn::Hi(f.in);
  else if constexpr (Kind == kMeterLeftOut)
    return flarn::Lo(f.out);
  else if constexpr (Kind == kMeterRightOut)
    return flarn::Hi(f.out);
  else if constexpr (Kind == kMeterMid)
    return flarn::Lo((f.out + flarn::Swapped(f.out)) * Splat(0.5));
  else if constexpr (Kind == kMeterSide)
    return flarn::Lo((f.out - flarn::Swapped(f.out)) * Splat(0.5));
  else
  {
    static_assert(Kind == kMeterKept, "a meter source without its selection");
    return kept;
  }
}

// Samples measured per batch. A chunk's selected samples are kept in a stack
// array while it is rendered (in-place host buffers lose their inputs to the
// outputs), then their clamped values are taken in one pass, four samples
// side by side. Their ballistic steps, a serial chain of their own, run
// inside the next chunk's frame loop in the slack of its serial recursion;
// the last chunk's run after the loop. The steps keep the samples' order.
constexpr int kMeterChunk = 64;

// One frame rendered and written; returns its meter source.
template <int Kind>
FLARN_ALWAYS_INLINE double RenderAndSelect(SignalState& s, const SignalConstants& c, double kept,
                                           const double* inL, const double* inR, double* outL, double* outR,
                                           int i)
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
FrameValues RenderAndMeasure(SignalState& state, const SignalConstants& c, MeterRun& meterState,
                             const double* inL, const double* inR, double* outL, double* outR, int nFrames)
{
  SignalState s = state;
  MeterRun meter = meterState;
  const double kept = meter.kept;
  double chunkA[kMeterChunk];
  double chunkB[kMeterChunk];
  double* current = chunkA;
  double* measured = chunkB;  // clamped values of the previous chunk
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
      meter.kept = current[bulk];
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

// The frame loop for the block's meter source: one instance per source, each
// source tried in turn, then the kept one.
template <int Kind = 0>
FrameValues RenderAndMeasureSource(int kind, SignalState& s, const SignalConstants& c, MeterRun& meter,
                                   const double* inL, const double* inR, double* outL, double* outR,
                                   int nFrames)
{
  if constexpr (Kind == kNumMeterSources)
    return RenderAndMeasure<kMeterKept>(s, c, meter, inL, inR, outL, outR, nFrames);
  else if (kind == Kind)
    return RenderAndMeasure<Kind>(s, c, meter, inL, inR, outL, outR, nFrames);
  else
    return RenderAndMeasureSource<Kind + 1>(kind, s, c, meter, inL, inR, outL, outR, nFrames);
}

}  // namespace

void Zarvo_Flarn::RenderBlock(double** inputs, double** outputs, int nFrames)
{
  const ScopedFlushDenormals flushDenormals;

  // The framework always passes two channels; a direct caller without them
  // gets the per-block steps only.
  if (!inputs || !outputs || !inputs[0] || !inputs[1] || !outputs[0] || !outputs[1])
    nFrames = 0;

  const flarn::BlockTargets targets = SetBlockTargets();
  if (nFrames > 0)
    RenderFrames(targets, inputs, outputs, nFrames);
  ResetNonFiniteStates();

  if (mMeterLevel != 0.0)
    mMeterHandoff.store(mMeterLevel, std::memory_order_release);
}

inline void Zarvo_Flarn::RenderFrames(const flarn::BlockTargets& targets, double** inputs, double** outputs,
                                      int nFrames)
{
  const DoublePair step = Splat(mSmoothStep);
  const SignalConstants c{Splat(mSmoothCoef),
                          Splat(targets.inGain) * step,
                          Splat(targets.width) * step,
                          MakePair(mTrimTargetL, mTrimTargetR) * step,
                          Splat(mOutGainTarget) * step,
                          Splat(mTiltTarget) * step,
                          MakePair(targets.passL, targets.passR) * step,
                          Splat(targets.autoGain) * step,
                          Splat(mFilterGain),
                          Splat(mFilterPoleSq)};
  SignalState s = LoadSignalState();
  MeterRun meter{mMeterStep, mMeterCoef, mMeterCalibrationDb, mMeterCeiling, mMeterSource, mMeterLevel};

  const int kind = MeterSourceKind(targets.meterIndex);
  const FrameValues last =
      RenderAndMeasureSource(kind, s, c, meter, inputs[0], inputs[1], outputs[0], outputs[1], nFrames);

  StoreSignalState(s);
  mAutoGainTarget = targets.autoGain;
  mMeterLevel = meter.level;
  KeepLastFrame(last, meter);
}

inline flarn::SignalState Zarvo_Flarn::LoadSignalState() const
{
  return SignalState{
      Splat(mInGainSmoothed),   Splat(mWidthSmoothed),  MakePair(mTrimLSmoothed, mTrimRSmoothed),
      Splat(mOutGainSmoothed),  Splat(mTiltSmoothed),   MakePair(mPassLSmoothed, mPassRSmoothed),
      Splat(mAutoGainSmoothed), MakePair(mLowL, mLowR), MakePair(mVelL, mVelR)};
}

inline void Zarvo_Flarn::StoreSignalState(const flarn::SignalState& s)
{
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
}

// The working values: those of the last frame, the meter's included.
inline void Zarvo_Flarn::KeepLastFrame(const flarn::FrameValues& last, const flarn::MeterRun& meter)
{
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
  mMeterSource = meter.kept;
  const flarn::MeterSample lastMeter =
      flarn::MeterFromSource(mMeterSource, meter.calibrationDb, meter.ceiling);
  mMeterDb = lastMeter.db;
  mMeterBoost = lastMeter.boost;
  mMeterNorm = lastMeter.norm;
  mMeterClamped = lastMeter.clamped;
}

inline void Zarvo_Flarn::ResetNonFiniteStates()
{
  for (double* state : {&mInGainSmoothed, &mWidthSmoothed, &mTrimLSmoothed, &mTrimRSmoothed,
                        &mOutGainSmoothed, &mTiltSmoothed, &mPassLSmoothed, &mPassRSmoothed,
                        &mAutoGainSmoothed, &mLowL, &mLowR, &mVelL, &mVelR, &mMeterLevel, &mMeterSource})
    ResetIfNotFinite(*state);
}
