#pragma once
// Small numeric and text helpers shared by the framework and the plug-in.

#include <cmath>
#include <cstddef>
#include <cstring>

namespace iplug {

// Amplitude ratio of a level in decibels. The constant is fixed (it is not
// ln(10)/20 to the last digit) because stored levels depend on it.
inline double DecibelsToGain(double dB)
{
  return std::exp(0.1151292546497 * dB);
}

// Level in decibels of an amplitude ratio; 0 gives -infinity.
inline double GainToDecibels(double x)
{
  return 8.685889638065037 * std::log(std::fabs(x));
}

// Copies at most capacity - 1 bytes of src into dst and always terminates.
// A null src gives the empty text.
inline void CopyTruncated(char* dst, std::size_t capacity, const char* src)
{
  if (!dst || capacity == 0)
    return;
  std::size_t n = 0;
  if (src)
    while (n + 1 < capacity && src[n] != '\0')
      ++n;
  if (n)
    std::memcpy(dst, src, n);
  dst[n] = '\0';
}

// Rounds halves away from zero, the rounding every stepped value uses.
inline double RoundHalfAway(double x)
{
  return std::round(x);
}

}  // namespace iplug
