#pragma once

// Two doubles handled as one value: the left and right channel of a frame, or
// two consecutive meter samples. With SSE2 (every x86-64 build) each operation
// is one packed instruction; elsewhere it is two scalar ones. Every operation
// is a plain IEEE operation per lane, so both forms, and scalar code written
// with the same operations, give the same bits.

#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define FLARN_PAIR_SSE2 1
#endif

namespace flarn {

#ifdef FLARN_PAIR_SSE2

struct DoublePair
{
  __m128d v;
};

inline DoublePair Splat(double x)
{
  return {_mm_set1_pd(x)};
}
inline DoublePair MakePair(double lo, double hi)
{
  return {_mm_set_pd(hi, lo)};
}
inline void StorePair(double* p, DoublePair a)
{
  _mm_storeu_pd(p, a.v);
}
inline double Lo(DoublePair a)
{
  return _mm_cvtsd_f64(a.v);
}
inline double Hi(DoublePair a)
{
  return _mm_cvtsd_f64(_mm_unpackhi_pd(a.v, a.v));
}
// Both lanes: the other lane's value.
inline DoublePair Swapped(DoublePair a)
{
  return {_mm_shuffle_pd(a.v, a.v, 1)};
}

inline DoublePair operator+(DoublePair a, DoublePair b)
{
  return {_mm_add_pd(a.v, b.v)};
}
inline DoublePair operator-(DoublePair a, DoublePair b)
{
  return {_mm_sub_pd(a.v, b.v)};
}
inline DoublePair operator*(DoublePair a, DoublePair b)
{
  return {_mm_mul_pd(a.v, b.v)};
}
// a > b ? a : b and a < b ? a : b per lane, exactly as the instructions define
// them (the second operand when either is NaN or both are zero).
inline DoublePair Max(DoublePair a, DoublePair b)
{
  return {_mm_max_pd(a.v, b.v)};
}
inline DoublePair Min(DoublePair a, DoublePair b)
{
  return {_mm_min_pd(a.v, b.v)};
}

#else

struct DoublePair
{
  double lo, hi;
};

inline DoublePair Splat(double x)
{
  return {x, x};
}
inline DoublePair MakePair(double lo, double hi)
{
  return {lo, hi};
}
inline void StorePair(double* p, DoublePair a)
{
  p[0] = a.lo;
  p[1] = a.hi;
}
inline double Lo(DoublePair a)
{
  return a.lo;
}
inline double Hi(DoublePair a)
{
  return a.hi;
}
inline DoublePair Swapped(DoublePair a)
{
  return {a.hi, a.lo};
}

inline DoublePair operator+(DoublePair a, DoublePair b)
{
  return {a.lo + b.lo, a.hi + b.hi};
}
inline DoublePair operator-(DoublePair a, DoublePair b)
{
  return {a.lo - b.lo, a.hi - b.hi};
}
inline DoublePair operator*(DoublePair a, DoublePair b)
{
  return {a.lo * b.lo, a.hi * b.hi};
}
inline DoublePair Max(DoublePair a, DoublePair b)
{
  return {a.lo > b.lo ? a.lo : b.lo, a.hi > b.hi ? a.hi : b.hi};
}
inline DoublePair Min(DoublePair a, DoublePair b)
{
  return {a.lo < b.lo ? a.lo : b.lo, a.hi < b.hi ? a.hi : b.hi};
}

#endif

// The same operations on single doubles, for code written once for both.
inline double Max(double a, double b)
{
  return a > b ? a : b;
}
inline double Min(double a, double b)
{
  return a < b ? a : b;
}
inline double Abs(double a)
{
  return std::fabs(a);
}

// Four doubles as two pairs, every operation applied to both in turn. Two
// independent dependency chains side by side let a long computation (the
// meter's logarithm) overlap with itself inside the processor's small
// scheduling window.
struct DoubleQuad
{
  DoublePair a, b;
};

inline DoubleQuad operator+(DoubleQuad x, DoubleQuad y)
{
  return {x.a + y.a, x.b + y.b};
}
inline DoubleQuad operator-(DoubleQuad x, DoubleQuad y)
{
  return {x.a - y.a, x.b - y.b};
}
inline DoubleQuad operator*(DoubleQuad x, DoubleQuad y)
{
  return {x.a * y.a, x.b * y.b};
}
inline DoubleQuad Max(DoubleQuad x, DoubleQuad y)
{
  return {Max(x.a, y.a), Max(x.b, y.b)};
}
inline DoubleQuad Min(DoubleQuad x, DoubleQuad y)
{
  return {Min(x.a, y.a), Min(x.b, y.b)};
}

// A constant in the form that T-generic arithmetic needs.
template <class T> T Broadcast(double x);
template <> inline double Broadcast<double>(double x)
{
  return x;
}
template <> inline DoublePair Broadcast<DoublePair>(double x)
{
  return Splat(x);
}
template <> inline DoubleQuad Broadcast<DoubleQuad>(double x)
{
  return {Splat(x), Splat(x)};
}

}  // namespace flarn
