// Our logarithm and the meter's batched per-sample values.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "Zarvo_Flarn_ListIndex.h"
#include "Zarvo_Flarn_Meter.h"
#include "dsp/FastLog.h"

namespace {

// Measures the distance in representable doubles. ordered() lays the bit patterns on one
// increasing integer line: non-negative values keep their bits, and negative ones become INT64_MIN
// minus their bits. So -0.0 (bits INT64_MIN) maps to 0 like +0.0, the smallest negative subnormal
// maps to -1, and adjacent doubles differ by 1.
std::int64_t UlpDistance(double a, double b)
{
  const auto ordered = [](double x) {
    const std::int64_t i = static_cast<std::int64_t>(flarn::BitsOf(x));
    return i < 0 ? std::numeric_limits<std::int64_t>::min() - i : i;
  };
  const std::int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

TEST(FastLog, WithinOneUlpOfTheLibraryLogarithm)
{
  // A fixed seed makes the two million samples identical on every run.
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> mantissa(0.5, 1.0);
  // In the first branch, rng() % 2098 - 1074 spans exponents from -1074 to 1023.
  for (int i = 0; i < 2000000; ++i)
  {
    // Every exponent, subnormals included, a band over several binades, and
    // values within 2^-8 of 1, where the result is the small r alone.
    const double x = (i % 3 == 0) ? std::ldexp(mantissa(rng), static_cast<int>(rng() % 2098) - 1074)
                     : (i % 3 == 1)
                         ? std::ldexp(mantissa(rng), static_cast<int>(rng() % 4))
                         : 1.0 + std::ldexp(mantissa(rng) - 0.75, -6 - static_cast<int>(rng() % 48));
    ASSERT_LE(UlpDistance(flarn::LnAbs(x), std::log(x)), 1) << x;
    // Only the magnitude matters: a negated input must give the same bits.
    ASSERT_EQ(flarn::LnAbs(-x), flarn::LnAbs(x));
  }
  EXPECT_EQ(flarn::LnAbs(1.0), 0.0);
  EXPECT_EQ(flarn::LnAbs(0.1), std::log(0.1)) << "-20 dB must measure exactly -20";
}

TEST(FastLog, TableEntriesKeepTheirExactnessAndValues)
{
  // A damaged entry would cost accuracy only in its own interval, which
  // random sampling could miss; every entry is checked here. The extended
  // precision logarithm is good to about 2^-63.
  for (int j = 0; j < (1 << flarn::kLnTableBits); ++j)
  {
    // Tags every failure inside this iteration with its table index.
    SCOPED_TRACE(j);
    const flarn::LnTableEntry& e = flarn::kLnTable[j];
    // The low 32 bits of the stored pattern must be zero.
    EXPECT_EQ(flarn::BitsOf(e.invC) & 0xffffffffULL, 0u) << "invC has at most 20 significant bits";
    EXPECT_EQ(std::ldexp(e.lnCHi, 33), std::trunc(std::ldexp(e.lnCHi, 33))) << "lnCHi is a multiple of 2^-33";
    const long double exact = -std::log(static_cast<long double>(e.invC));
    // Together, the high and low parts must match the long double -ln(invC) to within 2^-62.
    EXPECT_LE(std::fabs(static_cast<long double>(e.lnCHi) + e.lnCLo - exact), std::ldexp(1.0L, -62));
  }
  EXPECT_EQ(flarn::kLnTable[149].invC, 1.0) << "the interval around 1 has c = 1";
}

TEST(FastLog, PairsAndQuadsGiveTheBitsOfSingleValues)
{
  std::mt19937_64 rng(5);
  // Edge inputs first: both zero and the smallest subnormal, the smallest normal, one, 0.1, the
  // largest finite value, infinity and NaN.
  std::vector<double> values = {0.0,
                                4.9e-324,
                                std::numeric_limits<double>::min(),
                                1.0,
                                0.1,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  for (int i = 0; i < 4000; ++i)
    values.push_back(flarn::DoubleOf(rng() & 0x7fffffffffffffffULL));  // any bits, NaNs included
  // Works in groups of four. The 8 fixed plus 4000 random values make 1002 full groups, so the i +
  // 3 < size bound skips nothing.
  for (size_t i = 0; i + 3 < values.size(); i += 4)
  {
    const double* v = &values[i];
    const flarn::DoublePair pair = flarn::LnNormalPair(v[0], v[1]);
    std::uint64_t bits[4];
    for (int k = 0; k < 4; ++k)
      bits[k] = flarn::BitsOf(v[k]);
    const flarn::DoubleQuad quad = flarn::LnNormalQuad(bits);
    const double expected[4] = {flarn::LnNormal(v[0]), flarn::LnNormal(v[1]), flarn::LnNormal(v[2]),
                                flarn::LnNormal(v[3])};
    // got[0] and got[1] come from the pair and match expected[0] and expected[1]; got[2] to got[5]
    // come from the quad and match expected[0] to expected[3], hence the k - 2.
    const double got[6] = {flarn::Lo(pair),   flarn::Hi(pair),   flarn::Lo(quad.a),
                           flarn::Hi(quad.a), flarn::Lo(quad.b), flarn::Hi(quad.b)};
    for (int k = 0; k < 6; ++k)
      ASSERT_EQ(flarn::BitsOf(got[k]), flarn::BitsOf(expected[k < 2 ? k : k - 2])) << v[k < 2 ? k : k - 2];
    for (int k = 0; k < 4; ++k)
      ASSERT_TRUE(std::isfinite(expected[k])) << "a finite stand-in for every input";
  }
}

TEST(FastLog, SpecialValues)
{
  const double inf = std::numeric_limits<double>::infinity();
  // Zero of either sign gives minus infinity; infinity of either sign gives plus infinity.
  EXPECT_EQ(flarn::LnAbs(0.0), -inf);
  EXPECT_EQ(flarn::LnAbs(-0.0), -inf);
  EXPECT_EQ(flarn::LnAbs(inf), inf);
  EXPECT_EQ(flarn::LnAbs(-inf), inf);
  EXPECT_TRUE(std::isnan(flarn::LnAbs(std::numeric_limits<double>::quiet_NaN())));
}

TEST(MeterValues, BatchedPassEqualsTheScalarStepsForEverySample)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double ceiling = 1.7782794100389026;
  const struct
  {
    double source;
    double expected;  // with calibration 0; NaN: any value, checked for equality only
  } cases[] = {
      {0.0, 0.0},          {-0.0, 0.0},
      {4.9e-324, 0.0},     {std::numeric_limits<double>::min(), 0.0},
      {0.1, 0.0},          {1.0, 20.0 / 23.3},
      {-1.0, 20.0 / 23.3}, {0.5, 0.5999742526489431},
      {2.5, ceiling},      {std::numeric_limits<double>::max(), ceiling},
      {inf, ceiling},      {-inf, ceiling},
      {nan, ceiling},  // an undefined sample reads as full scale
  };
  std::vector<double> batch;
  for (const auto& c : cases)
    batch.push_back(c.source);
  // Converts in place, overwriting each source with its clamped value. That is why the scalar
  // calls below read cases[i].source rather than batch[i].
  flarn::MeterClampedValues(batch.data(), static_cast<int>(batch.size()), 0.0, ceiling);
  for (size_t i = 0; i < batch.size(); ++i)
  {
    SCOPED_TRACE(cases[i].source);
    // Each batched value must equal the scalar step exactly, the table value to within 1e-15, and
    // the clamped field of MeterFromSource exactly.
    EXPECT_EQ(batch[i], flarn::MeterClampedValue(cases[i].source, 0.0, ceiling));
    EXPECT_NEAR(batch[i], cases[i].expected, 1e-15);
    EXPECT_EQ(flarn::MeterFromSource(cases[i].source, 0.0, ceiling).clamped, batch[i]);
  }
}

TEST(MeterValues, BatchesOfEveryLengthEqualTheScalarSteps)
{
  std::mt19937_64 rng(3);
  // Levels from -40 dB to +10 dB give magnitudes from 0.01 to about 3.16, each with a random sign.
  std::uniform_real_distribution<double> level(-40.0, 10.0);  // dB around the floor and the ceiling
  for (int count = 1; count <= 9; ++count)
  {
    for (double calibration : {0.0, 11.0, 18.0})
    {
      // The extra last slot holds 123.0 as a sentinel, so any write past count shows up.
      std::vector<double> batch(static_cast<size_t>(count) + 1, 123.0);
      std::vector<double> sources(static_cast<size_t>(count));
      for (int i = 0; i < count; ++i)
        sources[size_t(i)] = batch[size_t(i)] =
            ((rng() & 1) ? -1.0 : 1.0) * std::pow(10.0, level(rng) / 20.0);
      flarn::MeterClampedValues(batch.data(), count, calibration, 1.7782794100389026);
      for (int i = 0; i < count; ++i)
        ASSERT_EQ(batch[size_t(i)],
                  flarn::MeterClampedValue(sources[size_t(i)], calibration, 1.7782794100389026))
            << "count " << count << " index " << i;
      EXPECT_EQ(batch[size_t(count)], 123.0) << "nothing past the batch is written";
    }
  }
}

TEST(MeterValues, CalibrationTableAndInvalidIndexes)
{
  const double offsets[] = {0, 4, 6, 9, 11, 14, 16, 18};
  // Each index from 0 to 7 maps to its own offset, and the second argument is ignored for them.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(flarn::MeterCalibrationDb(i, -1.0), offsets[i]);
  // An index outside 0 to 7 returns the second argument unchanged.
  for (int bad : {-1, 8, 1000})
    EXPECT_EQ(flarn::MeterCalibrationDb(bad, 9.0), 9.0) << "keeps the previous offset";
  // ListIndex truncates toward zero, so 7.9 gives 7 and -0.5 gives 0; NaN and an out-of-range
  // 1e300 give -1.
  EXPECT_EQ(flarn::ListIndex(7.9), 7);
  EXPECT_EQ(flarn::ListIndex(-0.5), 0);
  EXPECT_EQ(flarn::ListIndex(std::numeric_limits<double>::quiet_NaN()), -1);
  EXPECT_EQ(flarn::ListIndex(1e300), -1);
}

}  // namespace
