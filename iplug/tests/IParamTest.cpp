/*
 * Tests parameters: the defaults of an untouched one, the table's initialisers, clamping and
 * rounding through the real and normalised setters, the shape mapping, display text and text
 * parsing. The fixture builds a delegate with kCount slots and fills it from the shared table. The
 * table-driven suites derive from that fixture, so each case starts from fresh defaults.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ParamTable.h"
#include "iplug/IEditorDelegate.h"

using namespace iplug;
using namespace testparams;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class ParamTableTest : public ::testing::Test
{
protected:
  ParamTableTest() { InitParamTable(d); }
  // Dereferences the slot without a check; only slots 0..kCount-1 are used.
  IParam& P(int slot) { return *d.ParamAt(slot); }
  // Initialised before the constructor body runs, so InitParamTable sees all kCount slots.
  IEditorDelegate d{kCount};
};

}  // namespace

TEST(IParamTest, UntouchedParameterState)
{
  IParam p;
  EXPECT_EQ(p.Type(), IParam::kTypeNone);
  EXPECT_STREQ(p.Name(), "");
  EXPECT_STREQ(p.Label(), "");
  EXPECT_STREQ(p.Group(), "");
  EXPECT_EQ(p.Min(), 0.0);
  EXPECT_EQ(p.Max(), 1.0);
  EXPECT_EQ(p.Step(), 1.0);
  EXPECT_EQ(p.Default(), 0.0);
  EXPECT_EQ(p.ParamCurrentValue(), 0.0);
  EXPECT_EQ(p.Flags(), IParam::kNoFlags);
  EXPECT_TRUE(p.CanAutomate());
  // A step of 1 with neither the stepped flag nor a list kind is not stepped.
  EXPECT_FALSE(p.IsStepped());
  EXPECT_EQ(p.Unit(), IParam::kDefaultUnit);
  EXPECT_EQ(p.DecimalCount(), 0);
  EXPECT_EQ(p.NDisplayTexts(), 0);
  EXPECT_FALSE(p.HasDisplayFunction());
}

TEST_F(ParamTableTest, InitialisersSetKindRangeFlagsAndDefaults)
{
  // In slot order: Gain, Pan, Freq, Switch, Toggle, Mode, Size, Unset. Both lists start at their
  // default index 2, and Unset stays 0.
  const double expected[kCount] = {100, 0, 800, 0, 1, 2, 2, 0};
  for (int i = 0; i < kCount; ++i)
    EXPECT_EQ(P(i).ParamCurrentValue(), expected[i]) << "slot " << i;

  EXPECT_EQ(P(kGain).Type(), IParam::kTypeDouble);
  EXPECT_EQ(P(kUnset).Type(), IParam::kTypeNone);
  EXPECT_EQ(P(kSize).Type(), IParam::kTypeEnum);
  // Five Size texts give the range 0..4.
  EXPECT_EQ(P(kSize).Max(), 4.0);
  EXPECT_EQ(P(kSize).Flags(), IParam::kParamNotAutomatable | IParam::kParamStepped);
  EXPECT_EQ(P(kMode).NDisplayTexts(), 6);
  EXPECT_STREQ(P(kMode).DisplayTextAtValue(2.0), "Saw");
  // A value between two list indices has no text.
  EXPECT_EQ(P(kMode).DisplayTextAtValue(2.5), nullptr);
  EXPECT_STREQ(P(kGain).Label(), "%");
  EXPECT_FALSE(P(kSwitch).CanAutomate());
  // A step of 1 alone does not make Switch stepped; Toggle is stepped by its flag.
  EXPECT_FALSE(P(kSwitch).IsStepped());
  EXPECT_TRUE(P(kToggle).IsStepped());

  // A kind already set stays when the parameter is initialised again.
  P(kSize).ParamInitContinuous("Size", 0, 0, 4, 1);
  EXPECT_EQ(P(kSize).Type(), IParam::kTypeEnum);
}

TEST(IParamTest, MaximumIsRaisedToMinimumPlusStep)
{
  IParam p;
  // Min and max both at 5 would leave a zero-width range, so max becomes 5 + 0.5.
  p.ParamInitContinuous("x", 5, 5, 5, 0.5);
  EXPECT_EQ(p.Max(), 5.5);
  EXPECT_EQ(p.ParamToNormalised(5.5), 1.0);  // no division by zero
}

TEST(IParamTest, TextsAreCutAt31Characters)
{
  const std::string longText(40, 'n');
  IParam p;
  // The name, label, group and every display text all go through the same 31-character cut.
  p.ParamInitList(longText.c_str(), 0, 2, longText.c_str(), 0, longText.c_str(), {longText.c_str(), "b"});
  const std::string cut(31, 'n');
  EXPECT_EQ(p.Name(), cut);
  EXPECT_EQ(p.Label(), cut);
  EXPECT_EQ(p.Group(), cut);
  EXPECT_EQ(std::string(p.DisplayTextAtValue(0)), cut);
}

TEST(IParamTest, DecimalCountFollowsTheStep)
{
  const struct
  {
    double step;
    int decimals;
  } cases[] = {{1, 0}, {0.1, 1}, {0.25, 2}, {0.001, 3}, {2, 0}, {1.0 / 3.0, 10}};
  for (const auto& c : cases)
  {
    IParam p;
    p.ParamInitContinuous("x", 0, 0, 10, c.step);
    EXPECT_EQ(p.DecimalCount(), c.decimals) << "step " << c.step;
  }
}

namespace {

enum class Op
{
  SetValue,
  SetNormalised
};
struct SetCase
{
  int slot;
  Op op;
  double input;
  double expected;
};

// Runs each SetCase on a freshly filled table, so no case sees the previous case's value.
class ParamSetTable : public ParamTableTest, public ::testing::WithParamInterface<SetCase>
{};

}  // namespace

TEST_P(ParamSetTable, ConstrainsRoundsAndClamps)
{
  const SetCase& c = GetParam();
  IParam& p = P(c.slot);
  if (c.op == Op::SetValue)
    p.ParamSetValue(c.input);
  else
    p.ParamSetNormalised(c.input);
  // DOUBLE_EQ allows a few units of rounding, since a value such as 55.55 may not come back bit
  // for bit.
  EXPECT_DOUBLE_EQ(p.ParamCurrentValue(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParamSetTable,
    ::testing::Values(SetCase{kToggle, Op::SetNormalised, 0.5, 1},
                      SetCase{kToggle, Op::SetNormalised, 0.49, 0},
                      SetCase{kSize, Op::SetNormalised, 0.125, 1}, SetCase{kSize, Op::SetNormalised, 0.1, 0},
                      SetCase{kSize, Op::SetNormalised, 1, 4}, SetCase{kSwitch, Op::SetValue, 0.7, 0.7},
                      SetCase{kSwitch, Op::SetValue, 2, 1}, SetCase{kSwitch, Op::SetValue, -1, 0},
                      SetCase{kGain, Op::SetValue, 55.55, 55.55}, SetCase{kGain, Op::SetValue, 150, 100},
                      SetCase{kGain, Op::SetNormalised, 1.5, 100}, SetCase{kFreq, Op::SetValue, 149, 150},
                      SetCase{kFreq, Op::SetNormalised, 0, 150}, SetCase{kFreq, Op::SetNormalised, 1, 1000},
                      SetCase{kPan, Op::SetNormalised, 0.5, 0}, SetCase{kUnset, Op::SetValue, 0.3, 0.3},
                      // Halves of a stepped value go away from zero.
                      SetCase{kMode, Op::SetValue, 2.5, 3}, SetCase{kMode, Op::SetValue, 1.5, 2},
                      // Infinities clamp; NaN leaves the value as it was.
                      SetCase{kFreq, Op::SetValue, kInf, 1000}, SetCase{kFreq, Op::SetValue, -kInf, 150},
                      SetCase{kFreq, Op::SetNormalised, kInf, 1000},
                      SetCase{kFreq, Op::SetNormalised, -kInf, 150}, SetCase{kFreq, Op::SetValue, kNaN, 800},
                      SetCase{kFreq, Op::SetNormalised, kNaN, 800}, SetCase{kSize, Op::SetValue, kNaN, 2}));

TEST_F(ParamTableTest, NormalisedMappingStaysInRange)
{
  // (975 - 150) / 850; Pan's -6 is its minimum and maps to 0.
  EXPECT_DOUBLE_EQ(P(kFreq).ParamToNormalised(975), 825.0 / 850.0);
  EXPECT_EQ(P(kPan).ParamToNormalised(-6), 0.0);
  EXPECT_EQ(P(kUnset).ParamToNormalised(0.3), 0.3);
  EXPECT_FALSE(std::signbit(P(kUnset).ParamToNormalised(-0.0)));  // a host's -0 answers +0
  EXPECT_EQ(P(kGain).ParamToNormalised(-50), 0.0);
  EXPECT_EQ(P(kGain).ParamToNormalised(1e9), 1.0);
  // NaN maps to the bottom of the range, 0, and ParamConstrain and ParamFromNormalised then give
  // Freq's minimum of 150.
  EXPECT_EQ(P(kGain).ParamToNormalised(kNaN), 0.0);
  EXPECT_EQ(P(kFreq).ParamConstrain(kNaN), 150.0);
  EXPECT_EQ(P(kFreq).ParamFromNormalised(kNaN), 150.0);
  EXPECT_EQ(P(kFreq).ParamFromNormalised(-3), 150.0);  // not clamped before mapping, clamped after
}

namespace {

// A non-linear mapping, to prove the shape (a clone of it) is used both ways.
struct ShapeSquare : IParam::Shape
{
  // Set by Init; mutable so the test can read which parameter a clone was bound to.
  mutable const IParam* owner = nullptr;
  std::unique_ptr<Shape> Clone() const override { return std::make_unique<ShapeSquare>(*this); }
  void Init(const IParam& param) override { owner = &param; }
  double NormalizedToValue(double n, const IParam& p) const override
  {
    // Squares n: 0.5 on 0..100 gives 0.25 * 100 = 25.
    return p.Min() + n * n * (p.Max() - p.Min());
  }
  double ValueToNormalized(double v, const IParam& p) const override
  {
    // The inverse of the square: 25 on 0..100 gives sqrt(0.25) = 0.5.
    return std::sqrt((v - p.Min()) / (p.Max() - p.Min()));
  }
};

}  // namespace

TEST(IParamTest, UsesAClonedShapeBoundToTheParameter)
{
  IParam p;
  {
    ShapeSquare shape;
    p.ParamInitContinuous("x", 0, 0, 100, 0.01, "", 0, "", shape);
    // Init was called on the parameter's own clone, not on this object.
    EXPECT_EQ(shape.owner, nullptr) << "the caller's shape stays the caller's";
  }  // the caller's shape is gone; the parameter must not depend on it
  // The clone's owner is the parameter itself, and both directions of the mapping below go through
  // that clone.
  EXPECT_EQ(static_cast<const ShapeSquare&>(p.GetShape()).owner, &p);
  EXPECT_DOUBLE_EQ(p.ParamFromNormalised(0.5), 25.0);
  EXPECT_DOUBLE_EQ(p.ParamToNormalised(25.0), 0.5);
}

namespace {

struct TextCase
{
  int slot;
  double normalized;
  const char* text;
};

class ParamDisplayTable : public ParamTableTest, public ::testing::WithParamInterface<TextCase>
{};

}  // namespace

TEST_P(ParamDisplayTable, TextOfNormalisedValue)
{
  std::string text;
  // The true flag marks the value as normalised. Pan at 0.4999 is -6 + 0.4999 * 12 = -0.0012,
  // which shows with one decimal as "-0.0".
  P(GetParam().slot).ParamDisplayText(GetParam().normalized, true, text);
  EXPECT_EQ(text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParamDisplayTable,
                         ::testing::Values(TextCase{kGain, 0.5, "50.0"}, TextCase{kPan, 0, "-6.0"},
                                           TextCase{kPan, 1, "6.0"}, TextCase{kPan, 0.4999, "-0.0"},
                                           TextCase{kPan, 0.5, "0.0"}, TextCase{kFreq, 0.5, "575"},
                                           TextCase{kGain, 1, "100.0"}, TextCase{kSwitch, 0.7, "1"},
                                           TextCase{kSwitch, 0.4, "0"}, TextCase{kSwitch, 0.5, "1"},
                                           TextCase{kMode, 0.3, "Saw"}, TextCase{kMode, 1, "Pulse"},
                                           TextCase{kSize, 0, "100%"}, TextCase{kSize, 0.125, "90%"},
                                           TextCase{kSize, 0.1, "100%"}, TextCase{kUnset, 0.3, "0"}));

TEST(IParamTest, DisplayTextOfRealValuesAndFlags)
{
  std::string text;
  IParam whole;  // decimal count 0, not stepped
  whole.ParamInitContinuous("w", 0, -10, 10, 1);
  const struct
  {
    double value;
    const char* text;
  } wholeCases[] = {{-0.5, "-1"}, {0.5, "1"}, {-0.0, "0"}, {-0.4, "0"}, {1e12, "1000000000000"}};
  for (const auto& c : wholeCases)
  {
    whole.ParamDisplayText(c.value, false, text);
    EXPECT_EQ(text, c.text) << c.value;
  }

  IParam negSigned;
  negSigned.ParamInitContinuous("n", 0, -10, 10, 0.1, "",
                                IParam::kParamNegateDisplay | IParam::kParamSignDisplay);
  negSigned.ParamDisplayText(2.5, false, text);
  EXPECT_EQ(text, "-2.5");
  negSigned.ParamDisplayText(-2.5, false, text);
  EXPECT_EQ(text, "+2.5");
  negSigned.ParamDisplayText(0.0, false, text);
  EXPECT_EQ(text, "0.0") << "zero shows without a sign";

  IParam list;
  list.ParamInitList("l", 0, 3, "", 0, "", {"a", "b", "c"});
  // The last argument, false, shows the value as a number instead of its list text "b".
  list.ParamDisplayText(1, false, text, false);
  EXPECT_EQ(text, "1") << "list texts can be left out";

  IParam custom;
  custom.ParamInitContinuous("c", 0, 0, 1, 0.1, "", 0, "", IParam::ShapeLinear(), IParam::kDefaultUnit,
                             [](double v, std::string& out) { out = v > 0.5 ? "high" : "low"; });
  custom.ParamDisplayText(1.0, true, text);
  EXPECT_EQ(text, "high");
}

TEST_F(ParamTableTest, ParsesListTextsAndLeadingNumbers)
{
  // Numbers out of a double's range, read as strtod reads them: too small is
  // 0, too large infinity, whichever the exponent's sign.
  const std::string zeros(400, '0');
  const std::string tiny = "0." + zeros + "1", negativeTiny = "-" + tiny, tinyUp = tiny + "e+5";
  const std::string hexTiny = "0x0." + zeros + "1", negativeHexTiny = "-0x0.000" + zeros + "1p-2000";
  const std::string huge = "1" + zeros, hugeDown = huge + "e-5", hexHuge = "0x1" + zeros + "p-5";
  const std::string hexHugeNoExponent = "0x1" + zeros + "p+-99999";
  // Some worked cases. Pan's "-3" is (-3 + 6) / 12 = 0.25. Mode matches its texts case-sensitively
  // and never as a number, so "Noise" is index 4 of 0..5, which is 0.8, while "noise" and "3" give
  // 0. "0x.8p3" is 0.5 * 8 = 4, which gives (4 + 6) / 12. "0x1p+-2000" reads only 0x1, so Gain
  // gets 1, which is 0.01.
  const struct
  {
    int slot;
    const char* text;
    double normalized;
  } cases[] = {
      {kGain, "50", 0.5},
      {kGain, "50 %", 0.5},
      {kGain, "150", 1.0},
      {kGain, "abc", 0.0},
      {kGain, "nan", 0.0},
      {kGain, "  25e0x", 0.25},
      {kFreq, "abc", 0.0},
      {kPan, "-3", 0.25},
      {kToggle, "0.4", 0.0},
      {kToggle, "0.5", 1.0},
      {kMode, "Noise", 0.8},
      {kMode, "noise", 0.0},
      {kMode, "3", 0.0},
      {kSize, "60%", 1.0},
      {kGain, nullptr, 0.0},
      // A sign without a number is no number: +0. A negative zero reads as +0
      // too, so that the host never gets a normalised -0.
      {kGain, "-abc", 0.0},
      {kGain, "- 5", 0.0},
      {kGain, "-", 0.0},
      {kGain, "-.", 0.0},
      {kGain, "-0", 0.0},
      {kGain, "0", 0.0},
      {kGain, "-0x", 0.0},
      {kGain, "-0e5", 0.0},
      {kToggle, "-0.1", 0.0},  // stepped to a negative zero
      {kGain, tiny.c_str(), 0.0},
      {kGain, negativeTiny.c_str(), 0.0},
      {kGain, tinyUp.c_str(), 0.0},
      {kGain, "1e-400", 0.0},
      {kGain, "-1e-400", 0.0},
      {kGain, hexTiny.c_str(), 0.0},
      {kGain, negativeHexTiny.c_str(), 0.0},
      {kGain, "0x1p-1075", 0.0},
      {kPan, tiny.c_str(), 0.5},
      {kPan, negativeTiny.c_str(), 0.5},
      {kGain, "1e400", 1.0},
      {kGain, "-1e400", 0.0},
      {kGain, huge.c_str(), 1.0},
      {kGain, hugeDown.c_str(), 1.0},
      {kGain, hexHuge.c_str(), 1.0},
      {kGain, "0x1p1024", 1.0},
      // "0x" is hexadecimal only with hex digits after it; otherwise it reads as "0".
      {kPan, "0x-5", 0.5},
      {kPan, "-0x-5", 0.5},
      {kPan, "0xinf", 0.5},
      {kPan, "0x.8p3", 10.0 / 12.0},
      // An exponent is "p" or "e", at most one sign, then a digit; otherwise
      // the number ends before the mark.
      {kGain, "0x32p+-1", 0.5},
      {kGain, "0x1p+-2000", 0.01},
      {kPan, "0x1.8p+-1", 7.5 / 12.0},
      {kPan, "-0x1.8P+-1", 4.5 / 12.0},
      {kPan, "0x1p-+1", 7.0 / 12.0},
      {kPan, "0x1p--1", 7.0 / 12.0},
      {kPan, "0x1p+", 7.0 / 12.0},
      {kPan, "0x1.p+-1", 7.0 / 12.0},
      {kPan, "0x1p+1", 8.0 / 12.0},
      {kPan, "0x1p-1", 6.5 / 12.0},
      {kGain, "5e+-1", 0.05},
      {kGain, "5E-+1", 0.05},
      {kGain, "5e+1", 0.5},
      {kGain, hexHugeNoExponent.c_str(), 1.0},  // too large: "p+-99999" is no exponent
  };
  for (const auto& c : cases)
  {
    // Parses to a real value and then maps it, so clamping to the range decides the expected
    // normalised value.
    const double normalized = P(c.slot).ParamToNormalised(P(c.slot).ParamParseText(c.text));
    EXPECT_DOUBLE_EQ(normalized, c.normalized)
        << "slot " << c.slot << " text " << (c.text ? c.text : "(null)");
    // The sign is checked separately because DOUBLE_EQ treats -0 and +0 as equal.
    EXPECT_EQ(std::signbit(normalized), std::signbit(c.normalized))
        << "slot " << c.slot << " text " << (c.text ? c.text : "(null)");
  }

  IParam negated;
  negated.ParamInitContinuous("n", 0, -10, 10, 0.1, "", IParam::kParamNegateDisplay);
  // With a negated display, typed text is read back negated, so "3" becomes -3.
  EXPECT_EQ(negated.ParamParseText("3"), -3.0);
  // Negating a typed zero makes no negative zero either.
  IParam negatedFromZero;
  negatedFromZero.ParamInitContinuous("n", 0, 0, 10, 0.1, "", IParam::kParamNegateDisplay);
  EXPECT_FALSE(std::signbit(negatedFromZero.ParamToNormalised(negatedFromZero.ParamParseText("0"))));
}
