// The meter outside the sample loop: calibration table, the batched
// per-sample values and the UI side of the level hand-off.

#include "Zarvo_Flarn.h"
#include "Zarvo_Flarn_Meter.h"

#include <cmath>
#include <limits>

namespace flarn {

double MeterCalibrationDb(int index, double previousDb)
{
  static constexpr double kOffsets[] = {0.0, 4.0, 6.0, 9.0, 11.0, 14.0, 16.0, 18.0};
  if (index < 0 || index >= static_cast<int>(sizeof kOffsets / sizeof kOffsets[0]))
    return previousDb;
  return kOffsets[index];
}

void MeterClampedValues(double* values, int count, double calibrationDb, double ceiling)
{
  constexpr double kMinNormal = std::numeric_limits<double>::min();
  constexpr double kMaxFinite = std::numeric_limits<double>::max();
  // Two plain passes: GCC refuses to vectorise one loop with these selects
  // around the logarithm under strict IEEE flags.
  //
  // 1. Magnitudes kept within the normal finite range. Below it the exact
  //    level is under -6000 dB and clamps to 0 just as -infinity does;
  //    infinity clamps to the ceiling either way; NaN fails the first
  //    comparison and so reads as 0, as in MeterFromDb.
  for (int i = 0; i < count; ++i)
  {
    const double a = DoubleOf(BitsOf(values[i]) & 0x7fffffffffffffffULL);
    const double floored = a > kMinNormal ? a : kMinNormal;
    values[i] = floored < kMaxFinite ? floored : kMaxFinite;
  }
  // 2. MeterFromDb for a finite dB: (db + |db|) / 2 is exactly max(db, 0).
  for (int i = 0; i < count; ++i)
  {
    const double db = kMeterDbPerNeper * LnNormal(values[i]) + calibrationDb;
    const double boost = ((db + std::fabs(db)) * 0.5) * 1.8;
    const double norm = ((db + 20.0) + boost) / 23.3;
    const double floored = norm > 0.0 ? norm : 0.0;
    values[i] = floored < ceiling ? floored : ceiling;
  }
}

} // namespace flarn

void Zarvo_Flarn::OnIdleTick()
{
  // Levels published since the last tick are not queued: the latest wins,
  // and 0.0 marks an empty slot.
  const double level = mMeterHandoff.exchange(0.0, std::memory_order_acquire);
  if (level != 0.0)
    SendValueToEditor(ParamMeter, level, true);
}
