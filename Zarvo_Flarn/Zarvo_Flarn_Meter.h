#pragma once

// The meter's per-sample arithmetic, shared by the block routine's batched
// pass and the end-of-block working values so that both use the very same
// operations.

#include <cmath>

#include "dsp/AlwaysInline.h"
#include "dsp/FastLog.h"

namespace flarn {

constexpr double kMeterDbPerNeper = 8.685889638065037;

// dB offset for a "Calibration" index; an invalid index keeps the previous one.
double MeterCalibrationDb(int index, double previousDb);

// The clamped meter value from the logarithm of a sample's magnitude: its
// calibrated dB, boosted above 0 dB, normalised and clamped to [0, ceiling].
// Branch-free, written once for single samples and for pairs.
template <class T> inline T MeterClampedFromLn(T ln, double calibrationDb, double ceiling)
{
  const auto b = [](double x) { return Broadcast<T>(x); };
  const T db = b(kMeterDbPerNeper) * ln + b(calibrationDb);
  // db * 1.8 above 0 dB, else 0 (max gives +0 for -0 too).
  const T boost = Max(db, b(0.0)) * b(1.8);
  // Times the rounded 1/23.3 rather than divided by 23.3: at most an ulp
  // apart, and the division's latency is the longest link of the batch.
  const T norm = ((db + b(20.0)) + boost) * b(1.0 / 23.3);
  return Min(Max(norm, b(0.0)), b(ceiling));
}

// The clamped meter value of one selected sample. Silence and subnormals read
// as 0 (their logarithm stand-ins lie far below the -20 dB floor), infinity
// and NaN as the ceiling.
inline double MeterClampedValue(double source, double calibrationDb, double ceiling)
{
  return MeterClampedFromLn(LnNormal(Abs(source)), calibrationDb, ceiling);
}

// MeterClampedValue of two consecutive samples, bit for bit the same.
inline DoublePair MeterClampedPair(const double* sources, double calibrationDb, double ceiling)
{
  return MeterClampedFromLn(LnNormalPair(Abs(sources[0]), Abs(sources[1])), calibrationDb, ceiling);
}

// MeterClampedValue of four consecutive samples, bit for bit the same.
inline DoubleQuad MeterClampedQuad(const double* sources, double calibrationDb, double ceiling)
{
  constexpr std::uint64_t kMagnitude = 0x7fffffffffffffffULL;
  const std::uint64_t bits[4] = {BitsOf(sources[0]) & kMagnitude, BitsOf(sources[1]) & kMagnitude,
                                 BitsOf(sources[2]) & kMagnitude, BitsOf(sources[3]) & kMagnitude};
  return MeterClampedFromLn(LnNormalQuad(bits), calibrationDb, ceiling);
}

// The meter's per-block settings and its ballistic state, carried through the
// frame loop in registers.
struct MeterRun
{
  double step, coef, calibrationDb, ceiling;
  // The selected source: the previous block's on entry, the last frame's after the loop.
  double kept;
  double level;

  FLARN_ALWAYS_INLINE void Ballistics(double clamped) { level = clamped * step + level * coef; }
};

// Replaces each selected sample by MeterClampedValue of it, four at a time.
void MeterClampedValues(double* values, int count, double calibrationDb, double ceiling);

// The per-sample working values of one sample, as kept after a block.
struct MeterSample
{
  double db;
  double boost;
  double norm;
  double clamped;
};

inline MeterSample MeterFromSource(double source, double calibrationDb, double ceiling)
{
  MeterSample m;
  m.db = kMeterDbPerNeper * LnAbs(source) + calibrationDb;  // 0 gives -infinity
  m.boost = m.db > 0.0 ? m.db * 1.8 : 0.0;
  m.norm = ((m.db + 20.0) + m.boost) / 23.3;
  m.clamped = MeterClampedValue(source, calibrationDb, ceiling);
  return m;
}

}  // namespace flarn
