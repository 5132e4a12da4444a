// The meter outside the sample loop: calibration offset, the batched
// per-sample values and the UI side of the level hand-off.

#include "Zarvo_Flarn_Meter.h"
#include "Zarvo_Flarn.h"
#include "Zarvo_Flarn_Lists.h"

namespace flarn {

double MeterCalibrationDb(int index, double previousDb)
{
  return ListHas(kCalibrationList, index) ? kCalibrationList[index].value : previousDb;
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
