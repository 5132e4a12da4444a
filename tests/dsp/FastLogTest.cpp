// Our logarithm and the meter's batched per-sample values.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "FastLog.h"
#include "Zarvo_Flarn_Meter.h"

namespace {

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
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> mantissa(0.5, 1.0);
  for (int i = 0; i < 2000000; ++i)
  {
    // Every exponent, subnormals included, and a dense band around 1.
    const double x = (i % 2) ? std::ldexp(mantissa(rng), static_cast<int>(rng() % 2098) - 1074)
                             : std::ldexp(mantissa(rng), static_cast<int>(rng() % 4));
    ASSERT_LE(UlpDistance(flarn::LnAbs(x), std::log(x)), 1) << x;
    ASSERT_EQ(flarn::LnAbs(-x), flarn::LnAbs(x));
  }
  EXPECT_EQ(flarn::LnAbs(1.0), 0.0);
  EXPECT_EQ(flarn::LnAbs(0.1), std::log(0.1)) << "-20 dB must measure exactly -20";
}

TEST(FastLog, SpecialValues)
{
  const double inf = std::numeric_limits<double>::infinity();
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
    double expected; // with calibration 0; NaN: any value, checked for equality only
  } cases[] = {
    {0.0, 0.0},
    {-0.0, 0.0},
    {4.9e-324, 0.0},
    {std::numeric_limits<double>::min(), 0.0},
    {0.1, 0.0},
    {1.0, 20.0 / 23.3},
    {-1.0, 20.0 / 23.3},
    {0.5, 0.5999742526489431},
    {2.5, ceiling},
    {std::numeric_limits<double>::max(), ceiling},
    {inf, ceiling},
    {-inf, ceiling},
    {nan, ceiling}, // an undefined sample reads as full scale
  };
  std::vector<double> batch;
  for (const auto& c : cases)
    batch.push_back(c.source);
  flarn::MeterClampedValues(batch.data(), static_cast<int>(batch.size()), 0.0, ceiling);
  for (size_t i = 0; i < batch.size(); ++i)
  {
    SCOPED_TRACE(cases[i].source);
    EXPECT_EQ(batch[i], flarn::MeterClampedValue(cases[i].source, 0.0, ceiling));
    EXPECT_NEAR(batch[i], cases[i].expected, 1e-15);
    EXPECT_EQ(flarn::MeterFromSource(cases[i].source, 0.0, ceiling).clamped, batch[i]);
  }
}

TEST(MeterValues, CalibrationTableAndInvalidIndexes)
{
  const double offsets[] = {0, 4, 6, 9, 11, 14, 16, 18};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(flarn::MeterCalibrationDb(i, -1.0), offsets[i]);
  for (int bad : {-1, 8, 1000})
    EXPECT_EQ(flarn::MeterCalibrationDb(bad, 9.0), 9.0) << "keeps the previous offset";
  EXPECT_EQ(flarn::ListIndex(7.9), 7);
  EXPECT_EQ(flarn::ListIndex(-0.5), 0);
  EXPECT_EQ(flarn::ListIndex(std::numeric_limits<double>::quiet_NaN()), -1);
  EXPECT_EQ(flarn::ListIndex(1e300), -1);
}

} // namespace
