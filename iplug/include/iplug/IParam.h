#pragma once
// One plug-in parameter: its description (kind, name, range, step, flags,
// list texts) and its current real value, which both the audio thread and
// the UI thread read and write without a lock.

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace iplug {

class IParam
{
public:
  enum EParamType
  {
    kTypeNone,
    kTypeBool,
    kTypeInt,
    kTypeEnum,
    kTypeDouble
  };

  enum EFlags
  {
    kNoFlags = 0,
    kParamNotAutomatable = 1,
    kParamStepped = 2,
    kParamNegateDisplay = 4,
    kParamSignDisplay = 8
  };

  enum EParamUnit
  {
    kUnitPercentage,
    kUnitSeconds,
    kUnitMilliseconds,
    kUnitSamples,
    kUnitDB,
    kUnitLinearGain,
    kUnitPan,
    kUnitPhase,
    kUnitDegrees,
    kUnitFrequency,
    kUnitRatio,
    kUnitCustom
  };
  static constexpr EParamUnit kDefaultUnit = kUnitCustom;

  // Names, labels, groups and list texts keep at most this many characters.
  static constexpr int kMaxTextLength = 31;

  using DisplayFunc = std::function<void(double, std::string&)>;

  // Mapping between real and normalised values.
  struct Shape
  {
    virtual ~Shape() = default;
    virtual std::unique_ptr<Shape> Clone() const = 0;
    // Tells the shape which parameter it now belongs to.
    virtual void Init(const IParam& param) {}
    virtual double NormalizedToValue(double normalized, const IParam& param) const = 0;
    virtual double ValueToNormalized(double value, const IParam& param) const = 0;
  };

  struct ShapeLinear : Shape
  {
    std::unique_ptr<Shape> Clone() const override;
    double NormalizedToValue(double normalized, const IParam& param) const override;
    double ValueToNormalized(double value, const IParam& param) const override;
  };

  IParam();
  ~IParam();
  IParam(const IParam&) = delete;
  IParam& operator=(const IParam&) = delete;

  // Initialisers. Texts longer than kMaxTextLength are cut.
  void ParamInitContinuous(const char* name, double defaultVal, double minVal, double maxVal, double step,
                           const char* label = "", int flags = 0, const char* group = "",
                           const Shape& shape = ShapeLinear(), EParamUnit unit = kDefaultUnit,
                           DisplayFunc displayFunc = nullptr);

  void ParamInitList(const char* name, int defaultIdx, int nItems, const char* label, int flags,
                     const char* group, std::initializer_list<const char*> itemTexts);

  // Stepped: rounded to the step grid counted from zero, halves away from
  // zero; then clamped to [min, max]. NaN gives the minimum.
  double ParamConstrain(double value) const;

  // Constrained, then one sequentially consistent atomic store. NaN is ignored.
  void ParamSetValue(double value);

  // min + n * (max - min) through the shape, then constrained. n is not clamped.
  double ParamFromNormalised(double normalized) const;

  // Constrained value mapped through the shape, clamped to [0, 1].
  double ParamToNormalised(double value) const;

  // ParamSetValue(ParamFromNormalised(n)); NaN is ignored. Tells nobody.
  void ParamSetNormalised(double normalized);

  double ParamCurrentValue() const { return mValue.load(); }

  // Text of a value (normalised or real). A display function wins; then,
  // if withListText, a list text whose value equals exactly; else a number
  // with DecimalCount() decimals.
  void ParamDisplayText(double value, bool normalized, std::string& out, bool withListText = true) const;

  // Real value of a typed text: an exact list-text match, else (not for list
  // or bool kinds) the leading number, constrained. Otherwise 0.
  double ParamParseText(const char* text) const;

  // Number of decimals of the value texts, derived from the step.
  int DecimalCount() const { return mDecimalCount; }

  // Sets (or replaces) the list text shown for exactly this value.
  void SetDisplayText(double value, const char* text);

  EParamType Type() const { return mType; }
  const char* Name() const { return mName; }
  const char* Label() const { return mLabel; }
  const char* Group() const { return mGroup; }
  double Min() const { return mMin; }
  double Max() const { return mMax; }
  double Step() const { return mStep; }
  double Default() const { return mDefault; }
  double DefaultNormalised() const { return ParamToNormalised(mDefault); }
  int Flags() const { return mFlags; }
  EParamUnit Unit() const { return mUnit; }
  bool CanAutomate() const { return !(mFlags & kParamNotAutomatable); }
  bool IsStepped() const { return (mFlags & kParamStepped) != 0; }
  bool NegateDisplay() const { return (mFlags & kParamNegateDisplay) != 0; }
  bool SignDisplay() const { return (mFlags & kParamSignDisplay) != 0; }
  bool HasDisplayFunction() const { return static_cast<bool>(mDisplayFunction); }
  const Shape& GetShape() const { return *mShape; }

  int NDisplayTexts() const { return static_cast<int>(mDisplayTexts.size()); }
  // The list text of exactly this value, or nullptr.
  const char* DisplayTextAtValue(double value) const;
  // The idx-th list text in the order set (its value into *pValue), or nullptr.
  const char* DisplayTextAtIndex(int idx, double* pValue = nullptr) const;

private:
  EParamType mType = kTypeNone;
  char mName[kMaxTextLength + 1] = {};
  char mLabel[kMaxTextLength + 1] = {};
  char mGroup[kMaxTextLength + 1] = {};
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  double mDefault = 0.0;
  int mFlags = kNoFlags;
  int mDecimalCount = 0;
  EParamUnit mUnit = kDefaultUnit;
  std::unique_ptr<Shape> mShape;
  DisplayFunc mDisplayFunction;
  std::vector<std::pair<double, std::string>> mDisplayTexts;
  std::atomic<double> mValue{0.0};
};

}  // namespace iplug
