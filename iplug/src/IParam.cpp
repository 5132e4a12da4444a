#include "iplug/IParam.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "iplug/IPlugUtilities.h"

namespace iplug {

namespace {

// The C library's number conversions follow the process's locale, which the
// host may have set to one with a decimal comma; these two always use ".".

// Fixed-point text with exactly `decimals` decimals, "+" first when asked for
// a sign and the value is not negative.
void FormatFixed(char* out, std::size_t size, double value, int decimals, bool withSign)
{
  char* first = out;
  char* const last = out + size - 1;
  if (withSign && !std::signbit(value))
    *first++ = '+';
  const std::to_chars_result r = std::to_chars(first, last, value, std::chars_format::fixed, decimals);
  *(r.ec == std::errc() ? r.ptr : first) = '\0';
}

// Whether a number from_chars found out of a double's range is too large
// rather than too small: the sign of its order of magnitude, from where its
// first non-zero digit stands and its exponent. [first, last) is what
// from_chars read (for hexadecimal, what follows the "0x").
bool TooLarge(const char* first, const char* last, bool hex)
{
  const char exponentMark = hex ? 'p' : 'e';
  const auto isExponentMark = [exponentMark](char c) {
    return std::tolower(static_cast<unsigned char>(c)) == exponentMark;
  };
  // The number lies below base^order and at or above base^(order - 1).
  long long order = 0;
  bool point = false, significant = false;
  const char* c = first;
  for (; c != last && !isExponentMark(*c); ++c)
  {
    if (*c == '.')
      point = true;
    else if (significant || *c != '0')
    {
      significant = true;
      if (!point)
        ++order;
    }
    else if (point)
      --order;  // a zero between the point and the first significant digit
  }
  long long exponent = 0;
  bool negativeExponent = false;
  if (c != last)
    for (++c; c != last; ++c)
    {
      if (*c == '-')
        negativeExponent = true;
      else if (*c >= '0' && *c <= '9' && exponent < 100000000000000000LL)  // saturates, far out of range
        exponent = exponent * 10 + (*c - '0');
    }
  return (hex ? 4 * order : order) + (negativeExponent ? -exponent : exponent) > 0;
}

// How far from_chars may read: strtod takes an exponent mark only when at
// most one sign and then a digit follow it, else its number ends before the
// mark; from_chars' hexadecimal reading would take "p+-1" as the exponent -1.
const char* NumberEnd(const char* first, const char* last, bool hex)
{
  const auto isDigit = [hex](char c) {
    return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : c >= '0' && c <= '9';
  };
  const char* c = first;
  while (c != last && isDigit(*c))
    ++c;
  if (c != last && *c == '.')
    for (++c; c != last && isDigit(*c);)
      ++c;
  if (c == last || std::tolower(static_cast<unsigned char>(*c)) != (hex ? 'p' : 'e'))
    return last;
  const char* exponent = c + 1;
  if (exponent != last && (*exponent == '+' || *exponent == '-'))
    ++exponent;
  return exponent != last && *exponent >= '0' && *exponent <= '9' ? last : c;
}

// The leading number of a text as strtod reads it in the "C" locale: blanks
// skipped, an optional sign, decimal or hexadecimal digits, an exponent,
// "inf" and "nan"; +0 when the text does not begin with a number, even after
// a sign.
double ParseLeadingNumber(const char* text)
{
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
    ++p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-')
    ++p;
  if (*p == '+' || *p == '-')
    return 0.0;

  const char* const end = p + std::strlen(p);
  const bool hex = p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
  const auto isHexDigit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  // strtod takes "0x" as hexadecimal only when hex digits follow; from_chars
  // would also take a sign or "inf" there.
  if (hex && !(isHexDigit(p[2]) || (p[2] == '.' && isHexDigit(p[3]))))
    return negative ? -0.0 : 0.0;  // "0x" without digits reads as its "0", sign included
  const char* const first = hex ? p + 2 : p;
  double v = 0.0;
  const std::from_chars_result r = std::from_chars(first, NumberEnd(first, end, hex), v,
                                                   hex ? std::chars_format::hex : std::chars_format::general);
  if (r.ec == std::errc::invalid_argument)
    return 0.0;  // no number: the sign is not taken
  else if (r.ec == std::errc::result_out_of_range)
    v = TooLarge(first, r.ptr, hex) ? HUGE_VAL : 0.0;  // what strtod gives
  return negative ? -v : v;
}

}  // namespace

std::unique_ptr<IParam::Shape> IParam::ShapeLinear::Clone() const
{
  return std::make_unique<ShapeLinear>(*this);
}

double IParam::ShapeLinear::NormalizedToValue(double normalized, const IParam& param) const
{
  return param.Min() + normalized * (param.Max() - param.Min());
}

double IParam::ShapeLinear::ValueToNormalized(double value, const IParam& param) const
{
  const double range = param.Max() - param.Min();
  if (!(range > 0.0))
    return 0.0;
  return (value - param.Min()) / range;
}

IParam::IParam() : mShape(std::make_unique<ShapeLinear>())
{
  mShape->Init(*this);
}

IParam::~IParam() = default;

void IParam::ParamInitContinuous(const char* name, double defaultVal, double minVal, double maxVal,
                                 double step, const char* label, int flags, const char* group,
                                 const Shape& shape, EParamUnit unit, DisplayFunc displayFunc)
{
  // Cloned first: if it throws, the parameter is left as it was.
  std::unique_ptr<Shape> newShape = shape.Clone();

  if (mType == kTypeNone)
    mType = kTypeDouble;

  CopyTruncated(mName, sizeof(mName), name);
  CopyTruncated(mLabel, sizeof(mLabel), label);
  CopyTruncated(mGroup, sizeof(mGroup), group);

  mMin = minVal;
  // Keeps max - min >= step, so the normalised mapping never divides by zero.
  mMax = std::max(maxVal, minVal + step);
  mStep = step;
  mDefault = defaultVal;
  mUnit = unit;
  mFlags = flags;
  mDisplayFunction = std::move(displayFunc);

  mShape = std::move(newShape);
  mShape->Init(*this);

  mValue.store(ParamConstrain(defaultVal));

  mDecimalCount = 0;
  double s = step;
  while (mDecimalCount < 10 && s != std::floor(s))
  {
    ++mDecimalCount;
    s *= 10.0;
  }
}

void IParam::ParamInitList(const char* name, int defaultIdx, int nItems, const char* label, int flags,
                           const char* group, std::initializer_list<const char*> itemTexts)
{
  if (mType == kTypeNone)
    mType = kTypeEnum;

  ParamInitContinuous(name, defaultIdx, 0.0, nItems - 1, 1.0, label, flags | kParamStepped, group,
                      ShapeLinear(), kDefaultUnit, nullptr);

  int i = 0;
  for (const char* text : itemTexts)
  {
    if (i >= nItems)
      break;
    if (text)
      SetDisplayText(i, text);
    ++i;
  }
}

double IParam::ParamConstrain(double value) const
{
  if (std::isnan(value))
    return mMin;
  double v = value;
  if ((mFlags & kParamStepped) && mStep > 0.0 && std::isfinite(mStep))
    v = RoundHalfAway(v / mStep) * mStep;
  v = std::max(v, mMin);
  v = std::min(v, mMax);
  return v;
}

void IParam::ParamSetValue(double value)
{
  if (std::isnan(value))
    return;
  mValue.store(ParamConstrain(value));
}

double IParam::ParamFromNormalised(double normalized) const
{
  return ParamConstrain(mShape->NormalizedToValue(normalized, *this));
}

double IParam::ParamToNormalised(double value) const
{
  const double n = mShape->ValueToNormalized(ParamConstrain(value), *this);
  // NaN, anything below the range and -0 all answer +0: a host never sees -0.
  if (std::isnan(n) || n <= 0.0)
    return 0.0;
  return std::min(n, 1.0);
}

void IParam::ParamSetNormalised(double normalized)
{
  if (std::isnan(normalized))
    return;
  ParamSetValue(ParamFromNormalised(normalized));
}

void IParam::ParamDisplayText(double value, bool normalized, std::string& out, bool withListText) const
{
  if (normalized)
    value = ParamFromNormalised(value);

  if (mDisplayFunction)
  {
    mDisplayFunction(value, out);
    return;
  }

  if (withListText)
  {
    if (const char* text = DisplayTextAtValue(value))
    {
      out = text;
      return;
    }
  }

  double shown = NegateDisplay() ? -value : value;
  if (shown == 0.0)
    shown = 0.0;  // a negative zero shows as "0"

  char text[400];  // wide enough for "%.10f" of the largest double
  if (mDecimalCount == 0)
  {
    const double rounded = RoundHalfAway(shown);
    if (rounded >= INT_MIN && rounded <= INT_MAX)
      std::snprintf(text, sizeof(text), "%d", static_cast<int>(rounded));
    else  // too large for an int, or not finite
      std::snprintf(text, sizeof(text), "%.0f", rounded);
  }
  else
  {
    FormatFixed(text, sizeof(text), shown, mDecimalCount, SignDisplay() && shown != 0.0);
  }
  out = text;
}

double IParam::ParamParseText(const char* text) const
{
  if (!text)
    return 0.0;

  for (const auto& entry : mDisplayTexts)
    if (entry.second == text)
      return entry.first;

  if (mType == kTypeEnum || mType == kTypeBool)
    return 0.0;

  double v = ParseLeadingNumber(text);
  if (std::isnan(v))  // "nan" reads as no number
    v = 0.0;
  if (NegateDisplay())
    v = -v;
  v = ParamConstrain(v);
  // A typed zero is +0 ("-0", "-1e-400", "-0.1" stepped to zero), so that
  // its normalised value never reaches the host as -0.
  return v == 0.0 ? 0.0 : v;
}

void IParam::SetDisplayText(double value, const char* text)
{
  char truncated[kMaxTextLength + 1];
  CopyTruncated(truncated, sizeof(truncated), text);
  for (auto& entry : mDisplayTexts)
  {
    if (entry.first == value)
    {
      entry.second = truncated;
      return;
    }
  }
  mDisplayTexts.emplace_back(value, truncated);
}

const char* IParam::DisplayTextAtValue(double value) const
{
  for (const auto& entry : mDisplayTexts)
    if (entry.first == value)
      return entry.second.c_str();
  return nullptr;
}

const char* IParam::DisplayTextAtIndex(int idx, double* pValue) const
{
  if (idx < 0 || idx >= NDisplayTexts())
    return nullptr;
  if (pValue)
    *pValue = mDisplayTexts[static_cast<size_t>(idx)].first;
  return mDisplayTexts[static_cast<size_t>(idx)].second.c_str();
}

}  // namespace iplug
