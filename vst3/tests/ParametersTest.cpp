// Parameter texts, parsing, clamping, and the container's ownership and lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "test_objects.h"
#include "vst3/base/ustring.h"
#include "vst3/base/vstparameters.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {
// Formats v through the parameter's own toString into a String128; the return converts the buffer
// to a u16string up to its terminator.
std::u16string textOf(const Parameter& p, ParamValue v)
{
  String128 s;
  p.toString(v, s);
  return s;
}

// Each literal is copied into a full String128 first, because appendString takes that fixed-size
// buffer.
void appendAll(StringListParameter& p, std::initializer_list<const char16_t*> items)
{
  for (const char16_t* item : items)
  {
    String128 s;
    copyString16(item, s);
    p.appendString(s);
  }
}
}  // namespace

TEST(ParameterTest, TextOfPlainAndToggleParameters)
{
  // The arguments are title, id, units and the default normalized value; the default precision
  // shows four decimals, and after setPrecision(1) the value 0.75 rounds to "0.8".
  Parameter plain(u"Input", 0, u"%", 0.25);
  EXPECT_EQ(textOf(plain, 0.25), u"0.2500");
  plain.setPrecision(1);
  EXPECT_EQ(textOf(plain, 0.75), u"0.8");

  // A step count of 1 makes this a toggle: 0.5 still reads "Off" and only values above it read
  // "On".
  Parameter toggle(u"Solo", 5, nullptr, 0., 1);
  EXPECT_EQ(textOf(toggle, 0.5), u"Off");
  EXPECT_EQ(textOf(toggle, 0.51), u"On");

  ParamValue v = -1;
  // Leading spaces are skipped and trailing text after the number is ignored.
  EXPECT_TRUE(plain.fromString(u"  0.375xyz", v));
  EXPECT_DOUBLE_EQ(v, 0.375);
  EXPECT_TRUE(plain.fromString(u"2.5", v));  // read as given, not clamped
  EXPECT_DOUBLE_EQ(v, 2.5);
  v = -1;
  // Failed parses, including a null string, leave the output value untouched.
  EXPECT_FALSE(plain.fromString(u"abc", v));
  EXPECT_FALSE(plain.fromString(nullptr, v));
  EXPECT_EQ(v, -1);
}

TEST(ParameterTest, SetNormalizedClampsAndReportsOnlyRealChanges)
{
  // setNormalized clamps to 0..1, returns true only when the stored value actually changes, and
  // refuses NaN without changing anything.
  Parameter p(u"Flarn", 3, nullptr, 0.5);
  EXPECT_EQ(p.getNormalized(), 0.5);
  EXPECT_FALSE(p.setNormalized(0.5));
  EXPECT_TRUE(p.setNormalized(7.0));
  EXPECT_EQ(p.getNormalized(), 1.0);
  EXPECT_FALSE(p.setNormalized(2.0));  // clamps to the value already held
  EXPECT_TRUE(p.setNormalized(-3.0));
  EXPECT_EQ(p.getNormalized(), 0.0);
  EXPECT_FALSE(p.setNormalized(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(p.getNormalized(), 0.0);
}

TEST(ParameterTest, TitlesAreCutToTheFieldAndTerminated)
{
  std::u16string longTitle(300, u'x');
  // A 300-character title is cut to 127 characters so that the terminator still fits in the
  // 128-wide field.
  Parameter p(longTitle.c_str(), 1);
  EXPECT_EQ(stringLength16(p.getInfo().title, 128), 127);
  EXPECT_EQ(p.getInfo().units[0], 0);
  EXPECT_EQ(p.getInfo().flags, ParameterInfo::kCanAutomate);
  EXPECT_EQ(p.getInfo().unitId, kRootUnitId);
}

TEST(StringListParameterTest, IndexTextsAndParsing)
{
  StringListParameter p(u"Bypass", 65536);
  appendAll(p, {u"off", u"on"});
  // The step count is the item count minus one.
  EXPECT_EQ(p.getInfo().stepCount, 1);
  EXPECT_EQ(p.getInfo().flags, ParameterInfo::kCanAutomate | ParameterInfo::kIsList);

  struct Case
  {
    ParamValue v;
    const char16_t* text;
  } cases[] = {{0.0, u"off"}, {0.49, u"off"}, {0.5, u"on"}, {1.0, u"on"}, {-0.5, u"off"}, {3.0, u"on"}};
  for (const Case& c : cases)
    EXPECT_EQ(textOf(p, c.v), c.text) << c.v;
  EXPECT_EQ(textOf(p, std::numeric_limits<double>::quiet_NaN()), u"off");

  ParamValue v = -1;
  // A matched item gives its index divided by the step count, so "on" is 1 / 1 = 1.0.
  EXPECT_TRUE(p.fromString(u"on", v));
  EXPECT_EQ(v, 1.0);
  EXPECT_TRUE(p.fromString(u"off", v));
  EXPECT_EQ(v, 0.0);
  v = -1;
  EXPECT_FALSE(p.fromString(u"On", v));  // exact, case-sensitive
  EXPECT_FALSE(p.fromString(u"o", v));
  EXPECT_FALSE(p.fromString(u"onx", v));
  EXPECT_EQ(v, -1);

  StringListParameter six(u"Vu Mode", 8);
  appendAll(six, {u"a", u"b", u"c", u"d", u"e", u"f"});
  EXPECT_EQ(six.getInfo().stepCount, 5);
  EXPECT_EQ(textOf(six, 0.4), u"c");  // int(0.4 * 6) = 2
  // toPlain gives the item index, so 1.0 gives 5, the last index, and not 6; toNormalized gives 2
  // / 5 = 0.4.
  EXPECT_EQ(six.toPlain(0.4), 2.0);
  EXPECT_EQ(six.toPlain(1.0), 5.0);
  EXPECT_DOUBLE_EQ(six.toNormalized(2.0), 0.4);
}

TEST(StringListParameterTest, EmptyAndSingleItemListsStayDefined)
{
  StringListParameter empty(u"x", 1);
  // With no items the step count is -1 and every value reads as the empty string.
  EXPECT_EQ(empty.getInfo().stepCount, -1);
  EXPECT_EQ(textOf(empty, 0.5), u"");
  StringListParameter one(u"x", 2);
  appendAll(one, {u"only"});
  EXPECT_EQ(one.getInfo().stepCount, 0);
  EXPECT_EQ(textOf(one, 1.0), u"only");
  ParamValue v = -1;
  EXPECT_TRUE(one.fromString(u"only", v));
  // With one item the step count is 0, and the normalized value is reported as 0 instead of
  // dividing by that count.
  EXPECT_EQ(v, 0.0);  // not 0/0
  EXPECT_EQ(one.toPlain(1.0), 0.0);
  EXPECT_EQ(one.toNormalized(1.0), 0.0);
}

TEST(ParameterContainerTest, OrderLookupOwnershipAndDuplicateIds)
{
  std::atomic<int> live{0};
  // Each instance adds to the shared counter on construction and subtracts on destruction, so the
  // test can see exactly which parameters the container has freed.
  struct CountedParameter : Parameter
  {
    CountedParameter(std::atomic<int>& n, ParamID id) : Parameter(u"p", id), live(n) { ++live; }
    ~CountedParameter() override { --live; }
    std::atomic<int>& live;
  };
  {
    ParameterContainer c;
    ASSERT_NE(c.addParameter(new CountedParameter(live, 65536)), nullptr);
    ASSERT_NE(c.addParameter(new CountedParameter(live, 0)), nullptr);
    ASSERT_NE(c.addParameter(new CountedParameter(live, 13)), nullptr);
    // The container deletes a parameter whose id is already present, which is why live stays at 3.
    EXPECT_EQ(c.addParameter(new CountedParameter(live, 13)), nullptr);  // refused and released
    EXPECT_EQ(c.addParameter(static_cast<Parameter*>(nullptr)), nullptr);
    EXPECT_EQ(live, 3);
    EXPECT_EQ(c.getParameterCount(), 3);
    // Index order is insertion order, not id order, while getParameter searches by id.
    EXPECT_EQ(c.getParameterByIndex(0)->getInfo().id, 65536u);
    EXPECT_EQ(c.getParameterByIndex(2)->getInfo().id, 13u);
    EXPECT_EQ(c.getParameterByIndex(-1), nullptr);
    EXPECT_EQ(c.getParameterByIndex(3), nullptr);
    EXPECT_EQ(c.getParameter(0), c.getParameterByIndex(1));
    EXPECT_EQ(c.getParameter(14), nullptr);
    c.removeAll();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(c.getParameter(0), nullptr);
    // This parameter is left in place so that the container's destructor must free it.
    c.addParameter(new CountedParameter(live, 1));
  }
  EXPECT_EQ(live, 0);  // the destructor releases what is left
}

TEST(UStringTest, ConversionsStopAtTheirLimits)
{
  TChar wide[8];
  // A size of 8 allows seven characters plus the terminator.
  copyAsciiToString128("abcdefghij", wide, 8);
  EXPECT_EQ(std::u16string(wide), u"abcdefg");
  copyAsciiToString128("\xE9", wide, 8);  // widened byte by byte, no UTF-8 decoding
  EXPECT_EQ(wide[0], 0xE9);
  copyAsciiToString128(nullptr, wide, 8);
  EXPECT_EQ(wide[0], 0);

  String128 unterminated;
  for (TChar& c : unterminated)
    c = u'\x141';  // low byte 0x41 = 'A'
  char narrow[200];
  // The source has no terminator, so the conversion stops after 128 characters even though the
  // destination is larger.
  copyString128ToAscii(unterminated, narrow, sizeof(narrow));
  EXPECT_EQ(std::string(narrow), std::string(128, 'A'));
  // A size of 3 keeps two characters plus the terminator.
  copyString128ToAscii(u"xyz", narrow, 3);
  EXPECT_STREQ(narrow, "xy");
  EXPECT_TRUE(equalStrings16(unterminated, unterminated));
  EXPECT_FALSE(equalStrings16(u"ab", u"abc"));
}
