#pragma once

// The meter's arithmetic, shared by the block routine (which runs it per
// sample) and kept here so that the per-sample pass and the end-of-block
// working values use the very same operations.

#include <cmath>
#include <limits>

#include "FastLog.h"

namespace flarn {

// Samples the block routine measures in one go; a stack array of this many
// doubles holds the selected meter source per frame. In-place host buffers
// lose their input samples once the outputs are written, so the selection is
// taken while the frame is processed.
constexpr int kMeterChunk = 256;

constexpr double kMeterDbPerNeper = 8.685889638065037;

// An index from a list parameter's real value, truncated toward zero; -1 for
// anything that does not fit an int (never produced by a constrained value).
inline int ListIndex(double value)
{
  return (value > -2147483648.0 && value < 2147483648.0) ? static_cast<int>(value) : -1;
}

// dB offset for a "Calibration" index; an invalid index keeps the previous one.
double MeterCalibrationDb(int index, double previousDb);

// Per-sample steps after the logarithm: boost, normalisation and clamp.
struct MeterSample
{
  double db;
  double boost;
  double norm;
  double clamped;
};

inline MeterSample MeterFromDb(double db, double ceiling)
{
  MeterSample m;
  m.db = db;
  m.boost = db > 0.0 ? db * 1.8 : 0.0;
  m.norm = ((db + 20.0) + m.boost) / 23.3;
  // max(norm, 0) then min(., ceiling); a NaN reads as 0.
  const double floored = m.norm > 0.0 ? m.norm : 0.0;
  m.clamped = floored < ceiling ? floored : ceiling;
  return m;
}

// All per-sample values for one selected source sample (0 gives -infinity dB).
inline MeterSample MeterFromSource(double source, double calibrationDb, double ceiling)
{
  return MeterFromDb(kMeterDbPerNeper * LnAbs(source) + calibrationDb, ceiling);
}

// The clamped meter value of one selected source sample, computed with the
// very operations of MeterClampedValues (so both give the same bits).
inline double MeterClampedValue(double source, double calibrationDb, double ceiling)
{
  constexpr double kMinNormal = std::numeric_limits<double>::min();
  constexpr double kMaxFinite = std::numeric_limits<double>::max();
  const double a = DoubleOf(BitsOf(source) & 0x7fffffffffffffffULL);
  const double low = a > kMinNormal ? a : kMinNormal;
  const double safe = low < kMaxFinite ? low : kMaxFinite;
  const double db = kMeterDbPerNeper * LnNormal(safe) + calibrationDb;
  const double boost = ((db + std::fabs(db)) * 0.5) * 1.8;
  const double norm = ((db + 20.0) + boost) / 23.3;
  const double floored = norm > 0.0 ? norm : 0.0;
  return floored < ceiling ? floored : ceiling;
}

// Replaces each selected source sample by its clamped meter value, equal to
// MeterFromSource(...).clamped for every input. Vectorised.
void MeterClampedValues(double* values, int count, double calibrationDb, double ceiling);

} // namespace flarn
