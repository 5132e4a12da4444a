#pragma once

// The meter's per-sample arithmetic, shared by the block routine's batched
// pass and the end-of-block working values so that both use the very same
// operations.

#include <cmath>

#include "FastLog.h"

namespace flarn {

// Samples measured per batch; a stack array of this many doubles holds the
// selected meter source per frame. In-place host buffers lose their input
// samples once the outputs are written, so the selection is kept while the
// frame is rendered.
constexpr int kMeterChunk = 64;

constexpr double kMeterDbPerNeper = 8.685889638065037;

// An index from a list parameter's real value, truncated toward zero; -1 for
// anything that does not fit an int (never produced by a constrained value).
inline int ListIndex(double value)
{
  return (value > -2147483648.0 && value < 2147483648.0) ? static_cast<int>(value) : -1;
}

// dB offset for a "Calibration" index; an invalid index keeps the previous one.
double MeterCalibrationDb(int index, double previousDb);

// The clamped meter value of one selected sample: its calibrated dB, boosted
// above 0 dB, normalised and clamped to [0, ceiling]. Branch-free so that
// MeterClampedValues vectorises. Silence and subnormals read as 0 (their
// logarithm stand-ins lie far below the -20 dB floor), infinity and NaN as
// the ceiling.
inline double MeterClampedValue(double source, double calibrationDb, double ceiling)
{
  const double magnitude = DoubleOf(BitsOf(source) & 0x7fffffffffffffffULL);
  const double db = kMeterDbPerNeper * LnNormal(magnitude) + calibrationDb;
  // (db + |db|) / 2 is exactly max(db, 0), so this is db * 1.8 above 0 dB and
  // 0 otherwise, without a select the vectoriser would refuse.
  const double boost = ((db + std::fabs(db)) * 0.5) * 1.8;
  const double norm = ((db + 20.0) + boost) / 23.3;
  const double floored = norm > 0.0 ? norm : 0.0;
  return floored < ceiling ? floored : ceiling;
}

// Replaces each selected sample by MeterClampedValue of it. Vectorised.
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
  m.db = kMeterDbPerNeper * LnAbs(source) + calibrationDb; // 0 gives -infinity
  m.boost = m.db > 0.0 ? m.db * 1.8 : 0.0;
  m.norm = ((m.db + 20.0) + m.boost) / 23.3;
  m.clamped = MeterClampedValue(source, calibrationDb, ceiling);
  return m;
}

} // namespace flarn
