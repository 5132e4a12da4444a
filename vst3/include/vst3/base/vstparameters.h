// Controller-side parameter objects and the container an EditController keeps.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "vst3/base/fobject.h"
#include "vst3/ivsteditcontroller.h"
#include "vst3/ivstunits.h"

namespace Steinberg {
namespace Vst {

class Parameter : public FObject
{
public:
  Parameter();
  explicit Parameter(const ParameterInfo& info);
  Parameter(const TChar* title, ParamID tag, const TChar* units = nullptr,
            ParamValue defaultValueNormalized = 0., int32 stepCount = 0,
            int32 flags = ParameterInfo::kCanAutomate, UnitID unitID = kRootUnitId,
            const TChar* shortTitle = nullptr);

  virtual const ParameterInfo& getInfo() const { return info; }
  virtual ParameterInfo& getInfo() { return info; }

  UnitID getUnitID() const { return info.unitId; }

  // Clamps to [0, 1] and stores; true only if the stored value changed. NaN is ignored.
  virtual bool setNormalized(ParamValue v);
  virtual ParamValue getNormalized() const { return valueNormalized; }

  // stepCount 1: "On" above 0.5, else "Off"; otherwise the value with `precision` decimals.
  virtual void toString(ParamValue valueNormalized, String128 string) const;
  // Reads a leading number as the normalized value (not clamped); false when there is none.
  virtual bool fromString(const TChar* string, ParamValue& valueNormalized) const;
  virtual ParamValue toPlain(ParamValue valueNormalized) const { return valueNormalized; }
  virtual ParamValue toNormalized(ParamValue plainValue) const { return plainValue; }

  void setPrecision(int32 value) { precision = value; }

  ParameterInfo info;
  ParamValue valueNormalized = 0.;
  int32 precision = 4;
};

// A list of texts: n strings give stepCount n - 1; the text of a normalized value v is
// the string at index min(stepCount, int(v * (stepCount + 1))).
class StringListParameter : public Parameter
{
public:
  StringListParameter(const TChar* title, ParamID tag, const TChar* units = nullptr,
                      int32 flags = ParameterInfo::kCanAutomate | ParameterInfo::kIsList,
                      UnitID unitID = kRootUnitId, const TChar* shortTitle = nullptr);

  void appendString(const String128 string);
  int32 getStringCount() const { return static_cast<int32>(mStrings.size()); }

  void toString(ParamValue valueNormalized, String128 string) const override;
  // Exact UTF-16 match of one of the strings; false when none matches.
  bool fromString(const TChar* string, ParamValue& valueNormalized) const override;
  ParamValue toPlain(ParamValue valueNormalized) const override;
  ParamValue toNormalized(ParamValue plainValue) const override;

private:
  std::vector<std::u16string> mStrings;
};

// Owns its parameters (one reference each), keeps insertion order and maps IDs to indices.
class ParameterContainer
{
public:
  ParameterContainer() = default;
  ~ParameterContainer();
  ParameterContainer(const ParameterContainer&) = delete;
  ParameterContainer& operator=(const ParameterContainer&) = delete;

  // Takes over the caller's reference. Null, or an ID already present (which would
  // make the list ambiguous to the host), adds nothing: p is released and null returned.
  Parameter* addParameter(Parameter* p);
  // Adds a plain Parameter made from info.
  Parameter* addParameter(const ParameterInfo& info);

  int32 getParameterCount() const { return static_cast<int32>(mParams.size()); }
  Parameter* getParameterByIndex(int32 index) const;
  Parameter* getParameter(ParamID tag) const;  // nullptr if none
  void removeAll();

private:
  std::vector<Parameter*> mParams;
  std::map<ParamID, size_t> mIdToIndex;
};

}  // namespace Vst
}  // namespace Steinberg
