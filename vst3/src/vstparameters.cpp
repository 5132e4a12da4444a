/*
 * Parameters keep a normalized value clamped to 0..1 and render or parse it as text. The
 * string-list subclass instead maps the value onto item indices and their names.
 * ParameterContainer keeps parameters in insertion order, with an id-to-index map for lookup by
 * tag. It takes over the caller's reference on add and releases every parameter on removeAll or on
 * destruction.
 */
#include "vst3/base/vstparameters.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vst3/base/ustring.h"

namespace Steinberg {
namespace Vst {

namespace {
void clearInfo(ParameterInfo& info)
{
  // Zeroes every field, text arrays included, so names stay empty until copied in.
  std::memset(static_cast<void*>(&info), 0, sizeof(info));
}
}  // namespace

Parameter::Parameter()
{
  clearInfo(info);
}

Parameter::Parameter(const ParameterInfo& paramInfo) : info(paramInfo)
{
  // The starting value is taken from the info's default without clamping.
  valueNormalized = info.defaultNormalizedValue;
}

Parameter::Parameter(const TChar* title, ParamID tag, const TChar* units, ParamValue defaultValueNormalized,
                     int32 stepCount, int32 flags, UnitID unitID, const TChar* shortTitle)
{
  clearInfo(info);
  copyString16(title, info.title);
  copyString16(shortTitle, info.shortTitle);
  copyString16(units, info.units);
  info.id = tag;
  info.stepCount = stepCount;
  info.defaultNormalizedValue = defaultValueNormalized;
  info.flags = flags;
  info.unitId = unitID;
  valueNormalized = defaultValueNormalized;
}

// Returns whether the stored value changed. NaN is rejected and out-of-range values are clamped,
// so 1.5 stores 1.0 and -2 stores 0. A value equal to the current one reports false.
bool Parameter::setNormalized(ParamValue v)
{
  if (std::isnan(v))
    return false;
  if (v < 0.)
    v = 0.;
  if (v > 1.)
    v = 1.;
  if (v == valueNormalized)
    return false;
  valueNormalized = v;
  return true;
}

void Parameter::toString(ParamValue normValue, String128 string) const
{
  if (!string)
    return;
  char text[128];
  // A stepCount of 1 marks an on/off parameter: values above 0.5 read On, and 0.5 itself reads
  // Off.
  if (info.stepCount == 1)
  {
    std::snprintf(text, sizeof(text), "%s", normValue > 0.5 ? "On" : "Off");
  }
  else
  {
    // precision is clamped to 0..16 digits before formatting; with 4 digits, 0.5 renders as
    // 0.5000.
    const int32 decimals = precision < 0 ? 0 : (precision > 16 ? 16 : precision);
    std::snprintf(text, sizeof(text), "%.*f", static_cast<int>(decimals), normValue);
  }
  copyAsciiToString128(text, string);
}

bool Parameter::fromString(const TChar* string, ParamValue& normValue) const
{
  if (!string)
    return false;
  // 129 chars, because copyString128ToAscii stops after 128 source units and needs room for the
  // terminator.
  char text[129];
  copyString128ToAscii(string, text, sizeof(text));
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // If nothing parses, normValue is left untouched. Trailing text after a number is ignored, and
  // the value is not range-checked.
  if (end == text)
    return false;
  normValue = value;
  return true;
}

StringListParameter::StringListParameter(const TChar* title, ParamID tag, const TChar* units, int32 flags,
                                         UnitID unitID, const TChar* shortTitle)
  : Parameter(title, tag, units, 0., -1, flags, unitID, shortTitle)
{}

void StringListParameter::appendString(const String128 string)
{
  mStrings.emplace_back(string ? string : u"", static_cast<size_t>(stringLength16(string)));
  // n strings give n-1 steps; three strings give stepCount 2.
  info.stepCount = static_cast<int32>(mStrings.size()) - 1;
}

void StringListParameter::toString(ParamValue normValue, String128 string) const
{
  if (!string)
    return;
  string[0] = 0;
  if (mStrings.empty())
    return;
  // toPlain keeps the index within 0..stepCount, so the lookup stays inside the vector.
  const int32 index = static_cast<int32>(toPlain(normValue));
  copyString16(mStrings[static_cast<size_t>(index)].c_str(), string);
}

bool StringListParameter::fromString(const TChar* string, ParamValue& normValue) const
{
  if (!string)
    return false;
  for (size_t i = 0; i < mStrings.size(); ++i)
  {
    // Only exact matches count. The first equal entry wins and is mapped back through
    // toNormalized.
    if (equalStrings16(mStrings[i].c_str(), string))
    {
      normValue = toNormalized(static_cast<ParamValue>(i));
      return true;
    }
  }
  return false;
}

ParamValue StringListParameter::toPlain(ParamValue normValue) const
{
  const int32 steps = info.stepCount;
  // The range 0..1 is split into stepCount+1 equal bins. With 3 items, 0.5 scales to 1.5 and
  // floors to index 1, while 1.0 scales to 3 and is capped at 2.
  if (steps <= 0 || !(normValue > 0.))
    return 0.;  // also maps NaN to the first item
  const double scaled = normValue * (steps + 1);
  return scaled >= steps ? steps : std::floor(scaled);
}

ParamValue StringListParameter::toNormalized(ParamValue plainValue) const
{
  if (info.stepCount <= 0)
    return 0.;
  // Index 1 of 3 items gives 1/2 = 0.5, which toPlain maps back to index 1.
  return plainValue / info.stepCount;
}

ParameterContainer::~ParameterContainer()
{
  removeAll();
}

Parameter* ParameterContainer::addParameter(Parameter* p)
{
  if (!p)
    return nullptr;
  const ParamID id = p->getInfo().id;
  // A duplicate id releases the new parameter and returns null, so the caller's pointer is no
  // longer usable.
  if (mIdToIndex.count(id))
  {
    p->release();
    return nullptr;
  }
  mParams.push_back(p);
  // The map stores the vector position, which stays valid only while parameters are appended or
  // all cleared together.
  mIdToIndex[id] = mParams.size() - 1;
  return p;
}

Parameter* ParameterContainer::addParameter(const ParameterInfo& info)
{
  return addParameter(new Parameter(info));
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const
{
  if (index < 0 || static_cast<size_t>(index) >= mParams.size())
    return nullptr;
  return mParams[static_cast<size_t>(index)];
}

Parameter* ParameterContainer::getParameter(ParamID tag) const
{
  auto it = mIdToIndex.find(tag);
  return it == mIdToIndex.end() ? nullptr : mParams[it->second];
}

void ParameterContainer::removeAll()
{
  std::vector<Parameter*> old;
  old.swap(mParams);
  // The map is cleared along with the vector, so lookups by tag fail once removal starts.
  mIdToIndex.clear();
  for (Parameter* p : old)
    p->release();
}

}  // namespace Vst
}  // namespace Steinberg
