#pragma once

// The entries of every list parameter, each text beside the value it stands
// for, in index order. The parameter table takes its texts and its entry
// count from here and the code that acts on the index takes the values, so
// an entry is added, removed or reordered in one place. An entry needs both
// its text and its value: one without the other does not compile.

#include <cstddef>

namespace flarn {

template <class Value> struct ListEntry
{
  constexpr ListEntry(const char* entryText, Value entryValue) : text(entryText), value(entryValue) {}
  const char* text;
  Value value;
};

template <class Value, std::size_t N> constexpr int ListCount(const ListEntry<Value> (&)[N])
{
  return static_cast<int>(N);
}

// Whether a list index (ListIndex of the parameter's value) names an entry.
template <class Value, std::size_t N> constexpr bool ListHas(const ListEntry<Value> (&)[N], int index)
{
  return index >= 0 && index < static_cast<int>(N);
}

// "Size": the editor's draw scale.
inline constexpr ListEntry<float> kSizeList[] = {
    {"100%", 1.0f}, {"90%", 0.9f}, {"80%", 0.8f}, {"70%", 0.7f}, {"60%", 0.6f},
};

// The samples the meter can measure. Each one has its selection in the block
// routine, which does not compile without it.
enum EMeterSource
{
  kMeterLeftIn,
  kMeterRightIn,
  kMeterLeftOut,
  kMeterRightOut,
  kMeterMid,
  kMeterSide,
  kNumMeterSources
};

// "Vu Mode": the sample the meter measures.
inline constexpr ListEntry<EMeterSource> kVuModeList[] = {
    {"Left In", kMeterLeftIn},     {"Right In", kMeterRightIn}, {"Left Out", kMeterLeftOut},
    {"Right Out", kMeterRightOut}, {"Mid", kMeterMid},          {"Side", kMeterSide},
};

// "Calibration": the dB added to the measured level (the text names the
// reference level that reads as 0 dB).
inline constexpr ListEntry<double> kCalibrationList[] = {
    {"0 dB", 0.0},    {"-4 dB", 4.0},   {"-6 dB", 6.0},   {"-9 dB", 9.0},
    {"-11 dB", 11.0}, {"-14 dB", 14.0}, {"-16 dB", 16.0}, {"-18 dB", 18.0},
};

}  // namespace flarn
