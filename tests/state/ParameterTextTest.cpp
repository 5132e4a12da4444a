// Value texts, typed-text parsing and the plain/normalised conversions as the
// host calls them, including texts and values no sane host would send.

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "FlarnInstance.h"
#include "StateBytes.h"

using namespace flarn_test;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST(ParameterText, ValueTexts)
{
  struct Case
  {
    ParamID id;
    double normalized;
    const char* text;
  };
  const Case cases[] = {
      // The text of every default.
      {65536, 0.0, "off"},
      {0, 1.0, "100.0"},
      {1, 0.5, "0.0"},
      {2, 0.5, "0.0"},
      {3, 0.5, "100.0"},
      {4, 650.0 / 850.0, "800"},
      {5, 0.0, "0"},
      {6, 0.9 / 11.9, "1.0"},
      {7, 0.0, "0"},
      {8, 0.4, "Left Out"},
      {9, 4.0 / 7.0, "-11 dB"},
      {10, 1.0, "100.0"},
      {11, 1.0, "1"},
      {12, 0.5, "80%"},
      {13, 0.0, "0"},
      // Numbers: the decimal count of the step, no label, sign only when negative.
      {0, 0.5, "50.0"},
      {1, 0.0, "-6.0"},
      {1, 1.0, "6.0"},
      {1, 0.4999, "-0.0"},  // real -0.0012
      {4, 0.5, "575"},
      {6, 1.0, "12.0"},
      {5, 0.7, "1"},
      {5, 0.4, "0"},
      {5, 0.5, "1"},
      // List texts after the value is rounded to its step.
      {8, 0.3, "Left Out"},
      {8, 1.0, "Side"},
      {9, 0.0, "0 dB"},
      {12, 0.125, "90%"},
      {12, 0.1, "100%"},
      {65536, 0.49, "off"},
      {65536, 0.5, "on"},
      // Values outside [0, 1] are constrained first; a NaN counts as the minimum.
      {0, 7.0, "100.0"},
      {0, -kInf, "0.0"},
      {4, kNaN, "150"},
      {12, kInf, "60%"},
      {65536, kInf, "on"},
      {65536, kNaN, "off"},
  };
  Flarn f;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "id " << c.id << " at " << c.normalized);
    EXPECT_EQ(f.text(c.id, c.normalized), c.text);
  }
}

TEST(ParameterText, TypedTexts)
{
  struct Case
  {
    ParamID id;
    const char16_t* text;
    tresult result;
    double normalized;
  };
  const Case cases[] = {
      {0, u"50", kResultTrue, 0.5},
      {0, u"50 %", kResultTrue, 0.5},
      {0, u"  50.0abc", kResultTrue, 0.5},
      {0, u"150", kResultTrue, 1.0},
      {0, u"5e1", kResultTrue, 0.5},
      {0, u"x50", kResultTrue, 0.0},
      {0, u"", kResultTrue, 0.0},
      {0, u"nan", kResultTrue, 0.0},
      {0, u"1e999", kResultTrue, 1.0},
      {0, u"-abc", kResultTrue, 0.0},  // a sign without a number reads as +0
      {0, u"- 5", kResultTrue, 0.0},
      {0, u"-", kResultTrue, 0.0},
      {0, u"-0", kResultTrue, 0.0},  // the host never gets a normalised -0
      {0, u"0", kResultTrue, 0.0},
      {0, u"1e-400", kResultTrue, 0.0},  // too small for a double: 0, as strtod reads it
      {0, u"-1e-400", kResultTrue, 0.0},
      {0, u"-0x1p-2000", kResultTrue, 0.0},
      {0, u"-1e999", kResultTrue, 0.0},
      // A sign after a sign is no exponent: the number ends before the "p" or "e".
      {0, u"0x32p+-1", kResultTrue, 0.5},
      {0, u"0x1p+-2000", kResultTrue, 0.01},
      {1, u"0x1.8p+-1", kResultTrue, 7.5 / 12.0},
      {1, u"-0x1.8p+-1", kResultTrue, 4.5 / 12.0},
      {0, u"5e+-1", kResultTrue, 0.05},
      {11, u"-0.1", kResultTrue, 0.0},  // stepped to zero
      {4, u"abc", kResultTrue, 0.0},    // 150 Hz
      {1, u"-3", kResultTrue, 0.25},
      {11, u"0.4", kResultTrue, 0.0},
      {11, u"0.5", kResultTrue, 1.0},
      {8, u"Mid", kResultTrue, 0.8},
      {8, u"mid", kResultTrue, 0.0},
      {8, u"4", kResultTrue, 0.0},  // a list takes only its item texts
      {12, u"60%", kResultTrue, 1.0},
      {65536, u"on", kResultTrue, 1.0},
      {65536, u"off", kResultTrue, 0.0},
      {65536, u"On", kResultFalse, -1.0},
      {65536, u"1", kResultFalse, -1.0},
      {14, u"1", kResultFalse, -1.0},
      {65538, u"1", kResultFalse, -1.0},
  };
  Flarn f;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "id " << c.id << " text '" << vst3_test_host::toUtf8(c.text) << "'");
    String128 text = {};
    vst3_test_host::copyToString128(c.text, text);
    ParamValue out = -1.0;  // untouched unless the text is taken
    EXPECT_EQ(f.controller()->getParamValueByString(c.id, text, out), c.result);
    EXPECT_DOUBLE_EQ(out, c.normalized);
    EXPECT_EQ(std::signbit(out), std::signbit(c.normalized));
  }
}

// The host process may switch the C library's locale to one that writes a
// comma; the texts and their parsing keep "." as the decimal point.
TEST(ParameterText, DecimalPointIsAPointWhateverTheHostsLocale)
{
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  const char* commaLocale = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"})
    if (std::setlocale(LC_NUMERIC, name) && std::string(std::localeconv()->decimal_point) == ",")
    {
      commaLocale = name;
      break;
    }
  if (!commaLocale)
  {
    std::setlocale(LC_NUMERIC, before.c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }

  Flarn f;
  EXPECT_EQ(f.text(ParamInput, 0.5), "50.0");
  EXPECT_EQ(f.text(ParamAngleX, 0.4999), "-0.0");
  for (const char16_t* typed : {u"50.5", u" +50.5 %", u"0.505e2"})
  {
    String128 text = {};
    vst3_test_host::copyToString128(typed, text);
    ParamValue out = -1.0;
    EXPECT_EQ(f.controller()->getParamValueByString(ParamInput, text, out), kResultTrue);
    EXPECT_DOUBLE_EQ(out, 0.505) << vst3_test_host::toUtf8(typed);
  }
  std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(ParameterText, HostileBuffersStayWithin128Units)
{
  Flarn f;
  // A text filling all 128 units without a terminator, inside a larger
  // buffer whose tail must not be read as part of it.
  std::vector<TChar> typed(256, u'7');
  typed[0] = u'5';
  for (size_t i = 128; i < typed.size(); ++i)
    typed[i] = u'x';
  ParamValue out = -1;
  EXPECT_EQ(f.controller()->getParamValueByString(ParamInput, typed.data(), out), kResultTrue);
  EXPECT_EQ(out, 1.0);

  // Non-ASCII units do not crash the parser and give a value in range.
  const char16_t odd[] = {u'\u00e9', u'\u4e2d', u'\xd800', u'5', 0};
  EXPECT_EQ(f.controller()->getParamValueByString(ParamFlarn, const_cast<TChar*>(odd), out), kResultTrue);
  EXPECT_GE(out, 0.0);
  EXPECT_LE(out, 1.0);
  EXPECT_NE(f.controller()->getParamValueByString(ParamFlarn, nullptr, out), kResultTrue);

  // Written texts are terminated within the host's 128 units.
  for (ParamID id = 0; id < 14; ++id)
  {
    for (double v : {0.0, 0.5, 1.0, kInf, -kInf, kNaN, 1e300})
    {
      std::vector<TChar> buffer(160, u'#');
      ASSERT_EQ(f.controller()->getParamStringByValue(id, v, buffer.data()), kResultTrue);
      size_t length = 0;
      while (length < 128 && buffer[length] != 0)
        ++length;
      EXPECT_LT(length, 128u) << "id " << id;
      for (size_t i = 128; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], u'#') << "id " << id << " wrote past 128 units";
    }
  }
  EXPECT_NE(f.controller()->getParamStringByValue(ParamInput, 0.5, nullptr), kResultTrue);
}

TEST(ParameterText, PlainAndNormalisedConversions)
{
  struct Case
  {
    ParamID id;
    double normalized;
    double plain;
  };
  // normalizedParamToPlain(normalized) == plain
  const Case toPlain[] = {
      {4, 0.0, 150},   {4, 1.0, 1000}, {1, 0.5, 0},       {12, 0.125, 1},    {12, 0.1, 0},
      {11, 0.49, 0},   {11, 0.5, 1},   {0, 1.5, 100},     {65536, 0.49, 0},  {65536, 0.5, 1},
      {65536, 7.0, 1}, {14, 0.3, 0.3}, {65537, 0.3, 0.3}, {65545, 0.3, 0.3}, {4, kNaN, 150},
  };
  // plainParamToNormalized(plain) == normalized
  const Case toNormalized[] = {
      {4, 825.0 / 850.0, 975}, {1, 0.0, -6},    {0, 1.0, 150},  {0, 0.0, -1},
      {7, 0.3, 0.3},           {65536, 1.0, 1}, {14, 42.0, 42}, {0, 0.0, kNaN},
  };
  Flarn f;
  for (const Case& c : toPlain)
    EXPECT_DOUBLE_EQ(f.controller()->normalizedParamToPlain(c.id, c.normalized), c.plain)
        << "id " << c.id << " at " << c.normalized;
  for (const Case& c : toNormalized)
    EXPECT_DOUBLE_EQ(f.controller()->plainParamToNormalized(c.id, c.plain), c.normalized)
        << "id " << c.id << " at " << c.plain;
}
