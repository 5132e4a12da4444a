#pragma once

// Our own natural logarithm. The meter needs one per sample; a libm call per
// sample would dominate the block routine, and glibc and msvcrt round
// differently, so the meter would read differently on Linux and Windows.
// This one is plain IEEE arithmetic (about half an ulp of error), gives the
// same bits on every build, and runs on two samples at once.
//
// Table-driven: x = 2^k * m with m in [0.708, 1.416), and ln x = k ln2 - ln(1/c)
// + ln(1 + r), r = m/c - 1, where 1/c is the table's short reciprocal for the
// top mantissa bits of x, so |r| <= 2^-9 and a degree-6 series suffices. r is
// formed exactly from a split of m (no division, no fused multiply-add), and
// the large terms are summed with their rounding error carried, which keeps
// the result within about half an ulp.

#include <cstdint>
#include <cstring>
#include <limits>

#include "DoublePair.h"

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

// One table point c: invC, 1/c with 20 significant bits (so that a 33-bit
// part of m times it is exact), and -ln(invC) split into a multiple of 2^-33
// (so that adding it to k * ln2's high part is exact) and the rest.
struct LnTableEntry
{
  double invC;
  double lnCHi;
  double lnCLo;
};

constexpr int kLnTableBits = 8;
extern const LnTableEntry kLnTable[1 << kLnTableBits];

// The integer half of the reduction, from the bits of a non-negative double.
struct LnReduction
{
  double m;        // x / 2^k, in [0.708, 1.416)
  double mHi;      // m with its low 20 mantissa bits cleared
  double kBiased;  // 2^52 + 1023 + k, exactly
  const LnTableEntry* c;
};

inline LnReduction LnReduce(std::uint64_t bits)
{
  // m's range starts at A = (1 + kRangeMantissa / 2^52) / 2, chosen so that
  // 1.0 lies in the middle of table interval 149, whose point is exactly 1:
  // near x = 1 the result is then r and its small corrections alone.
  constexpr std::uint64_t kRangeMantissa = 213ULL << 43;
  constexpr std::uint64_t kShift = (1ULL << 52) - kRangeMantissa;
  constexpr std::uint64_t kMantissa = 0x000fffffffffffffULL;
  constexpr std::uint64_t kHalfExponent = 0x3fe0000000000000ULL;
  constexpr std::uint64_t kTwo52Bits = 0x4330000000000000ULL;
  constexpr std::uint64_t kLowMantissa = 0xfffffULL;

  // Mantissas below kRangeMantissa move up one binade: the exponent field of
  // t is k + 1023 and its mantissa field is m's offset within [A, 2A).
  const std::uint64_t t = bits + kShift;
  const std::uint64_t mBits = (t & kMantissa) + (kHalfExponent + kRangeMantissa);
  LnReduction q;
  q.m = DoubleOf(mBits);
  q.mHi = DoubleOf(mBits & ~kLowMantissa);
  // Exponent to double without an int64 conversion (none in SSE2).
  q.kBiased = DoubleOf(kTwo52Bits | (t >> 52));
  q.c = &kLnTable[(t >> (52 - kLnTableBits)) & ((1u << kLnTableBits) - 1)];
  return q;
}

// The floating-point half, written once for single doubles and for pairs.
template <class T> inline T LnFromReduction(T m, T mHi, T kBiased, T invC, T lnCHi, T lnCLo)
{
  const auto b = [](double x) { return Broadcast<T>(x); };
  constexpr double kTwo52PlusBias = 4503599627370496.0 + 1023.0;
  constexpr double kLn2Hi = 0x1.62e42fee00000p-1;  // 32 significant bits: k * kLn2Hi is exact
  constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;

  const T k = kBiased - b(kTwo52PlusBias);
  // r = m * invC - 1 as rHi + rLo, both exact: mHi has 33 significant bits,
  // m - mHi and invC at most 20, and mHi * invC lies within 2^-9 of 1.
  const T rHi = mHi * invC - b(1.0);
  const T rLo = (m - mHi) * invC;
  const T r = rHi + rLo;

  // ln(1 + r) - r, in Estrin's order for a short dependency chain. The first
  // term left out, r^7 / 7, is below 2^-56 of r.
  const T r2 = r * r;
  const T r4 = r2 * r2;
  const T p01 = b(-0.5) + r * b(1.0 / 3.0);
  const T p23 = b(-0.25) + r * b(0.2);
  const T tail = r2 * ((p01 + r2 * p23) + r4 * b(-1.0 / 6.0));

  // r's rounding error: exact where it matters (|rHi| >= |rLo| or rHi = 0),
  // and 0 around 1, where r = m - 1 is exact. Summing rHi and rLo separately
  // instead would cancel just below 1 and swallow the tail.
  const T rErr = (rHi - r) + rLo;
  // w is exact; |w| >= |r| unless w is 0, so (w - hi) + r is the exact
  // rounding error of hi.
  const T w = k * b(kLn2Hi) + lnCHi;
  const T hi = w + r;
  const T lo = ((((w - hi) + r) + rErr) + (k * b(kLn2Lo) + lnCLo)) + tail;
  return hi + lo;
}

// ln(x) for a positive, normal, finite x. No branch. Other inputs with the
// sign bit clear give finite stand-ins: zero and subnormals about -709 to
// -745, infinity about 709.8, NaN about 710.
inline double LnNormal(double x)
{
  const LnReduction q = LnReduce(BitsOf(x));
  return LnFromReduction<double>(q.m, q.mHi, q.kBiased, q.c->invC, q.c->lnCHi, q.c->lnCLo);
}

// LnNormal of two values at once, bit for bit the same per value.
inline DoublePair LnNormalPair(double x0, double x1)
{
  const LnReduction a = LnReduce(BitsOf(x0));
  const LnReduction b = LnReduce(BitsOf(x1));
  return LnFromReduction<DoublePair>(MakePair(a.m, b.m), MakePair(a.mHi, b.mHi),
                                     MakePair(a.kBiased, b.kBiased), MakePair(a.c->invC, b.c->invC),
                                     MakePair(a.c->lnCHi, b.c->lnCHi), MakePair(a.c->lnCLo, b.c->lnCLo));
}

// LnNormal of four values at once, bit for bit the same per value.
inline DoubleQuad LnNormalQuad(const std::uint64_t* bits)
{
  const LnReduction q0 = LnReduce(bits[0]);
  const LnReduction q1 = LnReduce(bits[1]);
  const LnReduction q2 = LnReduce(bits[2]);
  const LnReduction q3 = LnReduce(bits[3]);
  const auto quad = [](double x0, double x1, double x2, double x3) {
    return DoubleQuad{MakePair(x0, x1), MakePair(x2, x3)};
  };
  return LnFromReduction<DoubleQuad>(quad(q0.m, q1.m, q2.m, q3.m), quad(q0.mHi, q1.mHi, q2.mHi, q3.mHi),
                                     quad(q0.kBiased, q1.kBiased, q2.kBiased, q3.kBiased),
                                     quad(q0.c->invC, q1.c->invC, q2.c->invC, q3.c->invC),
                                     quad(q0.c->lnCHi, q1.c->lnCHi, q2.c->lnCHi, q3.c->lnCHi),
                                     quad(q0.c->lnCLo, q1.c->lnCLo, q2.c->lnCLo, q3.c->lnCLo));
}

// ln|x| for any x: 0 gives -infinity, infinities +infinity, NaN stays NaN,
// subnormals are scaled into the normal range first.
inline double LnAbs(double x)
{
  constexpr double kMinNormal = std::numeric_limits<double>::min();
  constexpr double kTwo54 = 18014398509481984.0;
  constexpr double kLnTwo54 = 37.42994775023704;  // 54 * ln 2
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

}  // namespace flarn
