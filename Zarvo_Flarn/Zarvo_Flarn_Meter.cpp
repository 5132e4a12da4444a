// The meter outside the sample loop: calibration table, the batched
// per-sample values and the UI side of the level hand-off.

#include "Zarvo_Flarn_Meter.h"
#include "Zarvo_Flarn.h"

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
  int i = 0;
  for (; i + 3 < count; i += 4)
  {
    const DoubleQuad clamped = MeterClampedQuad(values + i, calibrationDb, ceiling);
    StorePair(values + i, clamped.a);
    StorePair(values + i + 2, clamped.b);
  }
  for (; i + 1 < count; i += 2)
    StorePair(values + i, MeterClampedPair(values + i, calibrationDb, ceiling));
  if (i < count)
    values[i] = MeterClampedValue(values[i], calibrationDb, ceiling);
}

}  // namespace flarn

void Zarvo_Flarn::OnIdleTick()
{
  // Levels published since the last tick are not queued: the latest wins,
  // and 0.0 marks an empty slot.
  const double level = mMeterHandoff.exchange(0.0, std::memory_order_acquire);
  if (level != 0.0)
    SendValueToEditor(ParamMeter, level, true);
}
