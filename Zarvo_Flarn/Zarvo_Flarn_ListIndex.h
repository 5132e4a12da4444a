#pragma once

namespace flarn {

// A list parameter's index: its real value truncated toward zero; -1 for
// anything that does not fit an int (never produced by a constrained value),
// which no list entry or switch position takes.
inline int ListIndex(double value)
{
  return (value > -2147483648.0 && value < 2147483648.0) ? static_cast<int>(value) : -1;
}

}  // namespace flarn
