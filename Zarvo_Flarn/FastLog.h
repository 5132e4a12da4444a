#pragma once

// Our own natural logarithm. The meter needs one per sample; a libm call per
// sample would dominate the block routine, and glibc and msvcrt round
// differently, so the meter would read differently on Linux and Windows.
// This one is plain IEEE arithmetic (the classic fdlibm reduction and
// polynomial, below 1 ulp), gives the same bits on every build, and its
// branch-free core vectorises.

#include <cstdint>
#include <cstring>
#include <limits>

namespace flarn {

inline std::uint64_t BitsOf(double x)
{
  std::uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

inline double DoubleOf(std::uint64_t u)
{
  double x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}

// ln(x) for a positive, normal, finite x. No branch: safe to call in loops
// the compiler should vectorise. Other non-negative inputs give finite
// stand-ins: zero and subnormals about -709 to -745, infinity about 709.8,
// NaN about 710.
inline double LnNormal(double x)
{
  constexpr double kLn2Hi = 6.93147180369123816490e-01;
  constexpr double kLn2Lo = 1.90821492927058770002e-10;
  constexpr double kLg1 = 6.666666666666735130e-01;
  constexpr double kLg2 = 3.999999999940941908e-01;
  constexpr double kLg3 = 2.857142874366239149e-01;
  constexpr double kLg4 = 2.222219843214978396e-01;
  constexpr double kLg5 = 1.818357216161805012e-01;
  constexpr double kLg6 = 1.531383769920937332e-01;
  constexpr double kLg7 = 1.479819860511658591e-01;
  // Shifts the exponent so that the mantissa lands in [sqrt(2)/2, sqrt(2)).
  constexpr std::uint64_t kShift = std::uint64_t(0x3ff00000 - 0x3fe6a09e) << 32;
  constexpr std::uint64_t kMantissa = 0x000fffffffffffffULL;
  constexpr std::uint64_t kSqrtHalfExp = std::uint64_t(0x3fe6a09e) << 32;
  // Exponent to double without an int64 conversion (none in SSE2):
  // 2^52 + e as bits, minus 2^52 and the bias.
  constexpr std::uint64_t kTwo52Bits = 0x4330000000000000ULL;
  constexpr double kTwo52PlusBias = 4503599627370496.0 + 1023.0;

  const std::uint64_t u = BitsOf(x) + kShift;
  const double k = DoubleOf(kTwo52Bits | (u >> 52)) - kTwo52PlusBias;
  const double m = DoubleOf((u & kMantissa) + kSqrtHalfExp);

  const double f = m - 1.0;
  const double hfsq = 0.5 * f * f;
  const double s = f / (2.0 + f);
  const double z = s * s;
  const double w = z * z;
  // R(z) = Lg1 z + Lg2 z^2 + ... + Lg7 z^7, in Estrin's order: a shorter
  // dependency chain than Horner's, which matters in the batched pass.
  const double w2 = w * w;
  const double p12 = kLg1 + z * kLg2;
  const double p34 = kLg3 + z * kLg4;
  const double p56 = kLg5 + z * kLg6;
  const double r = z * ((p12 + w * p34) + w2 * (p56 + w * kLg7));
  return s * (hfsq + r) + k * kLn2Lo - hfsq + f + k * kLn2Hi;
}

// ln|x| for any x: 0 gives -infinity, infinities +infinity, NaN stays NaN,
// subnormals are scaled into the normal range first.
inline double LnAbs(double x)
{
  constexpr double kMinNormal = std::numeric_limits<double>::min();
  constexpr double kTwo54 = 18014398509481984.0;
  constexpr double kLnTwo54 = 37.42994775023704; // 54 * ln 2
  const double a = DoubleOf(BitsOf(x) & 0x7fffffffffffffffULL);
  if (a != a)
    return a;
  if (a == 0.0)
    return -std::numeric_limits<double>::infinity();
  if (a > std::numeric_limits<double>::max())
    return a;
  if (a < kMinNormal)
    return LnNormal(a * kTwo54) - kLnTwo54;
  return LnNormal(a);
}

} // namespace flarn
