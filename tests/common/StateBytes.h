#pragma once

// The saved-state layout as bytes: building chunks value by value, reading them
// back, and the value sets the state tests store.

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Zarvo_Flarn.h"

namespace flarn_test {

using Bytes = std::vector<std::uint8_t>;

// Bit-exact comparison, so that -0.0 and 0.0 or two NaNs are told apart.
inline bool SameBits(double a, double b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

inline void AppendDouble(Bytes& bytes, double v)
{
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i)
    bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

inline void AppendInt32(Bytes& bytes, std::int32_t v)
{
  const auto bits = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i)
    bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// A chunk in the saved-state layout: fourteen values, then the bypass word.
inline Bytes MakeChunk(const std::array<double, ParamCount>& values, std::int32_t bypassWord)
{
  Bytes bytes;
  for (double v : values)
    AppendDouble(bytes, v);
  AppendInt32(bytes, bypassWord);
  return bytes;
}

inline double ChunkValue(const Bytes& bytes, int slot)
{
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i)
    bits |= static_cast<std::uint64_t>(bytes.at(static_cast<size_t>(slot * 8 + i))) << (8 * i);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

inline std::int32_t ChunkBypassWord(const Bytes& bytes)
{
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i)
    bits |= static_cast<std::uint32_t>(bytes.at(static_cast<size_t>(112 + i))) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

// Every slot's value of a fresh instance, in slot order.
constexpr std::array<double, ParamCount> kDefaults = {100, 0, 0, 100, 800, 0, 1, 0, 2, 4, 100, 1, 2, 0};

// Values that differ from the defaults in every slot, each already on its
// parameter's grid, with bit patterns that a lossy conversion would change.
constexpr std::array<double, ParamCount> kDistinct = {
    12.345678901234567, -5.999999999999, 0.1, 199.99, 150.5, 0.7, 11.111, 0.3, 5, 7, 0.0001, 0, 4, 1};

}  // namespace flarn_test
