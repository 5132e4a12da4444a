// Parameter texts and values from the host, taken from the fuzz input as a
// sequence of calls. Each call starts with a selector byte (ParamTextInput.h):
//   bits 0-4  the ID: the slots 0..ParamCount-1, then the bypass, the preset
//             selector, a MIDI controller ID, the first ID past the slots;
//             above: 4 input bytes
//   bits 5-6  0: typed text (up to 128 UTF-16 units, not necessarily terminated)
//             1: value text of a fuzz double; 2: plain/normalised conversions
// Texts are read and written in buffers of exactly 128 units, so that any
// access past them is caught. A typed text a slot reads as a number must give
// what the C library's strtod reads in the "C" locale, constrained and
// normalised by the slot's parameter.

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzHost.h"
#include "ParamTextInput.h"
#include "vst3/base/ustring.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

class Input
{
public:
  Input(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
  bool Empty() const { return mPos >= mSize; }
  uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }
  double Double()
  {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
      bits |= static_cast<uint64_t>(Byte()) << (8 * i);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  uint32_t Word()
  {
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i)
      w |= static_cast<uint32_t>(Byte()) << (8 * i);
    return w;
  }

private:
  const uint8_t* mData;
  size_t mSize;
  size_t mPos = 0;
};

constexpr ParamID kBypassId = iplug::IPlugVST3BypassParameter::kBypassParamID;

ParamID PickId(uint8_t selector, Input& in)
{
  using namespace flarn_fuzz;
  const int pick = selector & kPickMask;
  if (pick < ParamCount)
    return static_cast<ParamID>(pick);
  switch (pick)
  {
  case kPickBypass:
    return kBypassId;
  case kPickPreset:
    return iplug::IPlugVST3ControllerBase::kPresetParamID;
  case kPickMidiController:
    return iplug::IPlugVST3ControllerBase::kMIDICCParamStartIdx + in.Byte();
  case kPickPastSlots:
    return ParamCount;
  default:
    return in.Word();
  }
}

// The text the glue hands the parser, narrowed the way the glue narrows it.
std::string Narrowed(const std::vector<TChar>& units)
{
  char text[128];
  copyString128ToAscii(units.data(), text, sizeof text);
  return text;
}

// Whether the slot's answer to a typed text is a number read from it: list
// and on/off slots take only their entries' texts, and an entry's text gives
// its value on any slot.
bool ReadsNumber(const iplug::IParam& param, const std::string& text)
{
  if (param.Type() == iplug::IParam::kTypeEnum || param.Type() == iplug::IParam::kTypeBool)
    return false;
  for (int i = 0; i < param.NDisplayTexts(); ++i)
    if (text == param.DisplayTextAtIndex(i))
      return false;
  return true;
}

// The normalised value the slot must give for a number text: strtod's reading
// in the "C" locale (the host's locale must not matter), then the slot's own
// display negation, constraining and normalising. On purpose unlike strtod:
// a NaN ("nan", "-nan(1)") reads as 0, and a zero reads as +0, so the host
// never gets a NaN or a normalised -0.
double ExpectedNormalized(const iplug::IParam& param, const std::string& text)
{
  static const locale_t sC = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  double v = strtod_l(text.c_str(), nullptr, sC);
  if (std::isnan(v))
    v = 0.0;
  if (param.NegateDisplay())
    v = -v;
  v = param.ParamConstrain(v);
  return param.ParamToNormalised(v == 0.0 ? 0.0 : v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  using flarn_fuzz::Require;
  static Zarvo_Flarn* const sPlug = flarn_fuzz::LongLivedEffect("Flarn Fuzz Host");
  auto* controller = static_cast<IEditController*>(sPlug);

  Input in(data, size);
  for (int calls = 0; calls < 64 && !in.Empty(); ++calls)
  {
    const uint8_t selector = in.Byte();
    const ParamID id = PickId(selector, in);
    const bool isSlot = id < static_cast<ParamID>(ParamCount);
    const bool isBypass = id == kBypassId;
    const iplug::IParam* param = isSlot ? sPlug->ParamAt(static_cast<int>(id)) : nullptr;

    switch (selector & flarn_fuzz::kCallMask)
    {
    case flarn_fuzz::kCallTypedText:
    {
      const int units = in.Byte() % 129;  // 128: no terminator inside the buffer
      std::vector<TChar> text(128, 0);
      for (int i = 0; i < units; ++i)
        text[static_cast<size_t>(i)] = static_cast<TChar>(in.Byte() | (in.Byte() << 8));
      ParamValue out = -7.0;
      const tresult result = controller->getParamValueByString(id, text.data(), out);
      if (isSlot)
        Require(result == kResultTrue);
      if (!isSlot && !isBypass)
        Require(result == kResultFalse);
      if (result == kResultTrue)  // never a normalised -0 either
        Require(!std::isnan(out) && !std::signbit(out) && out <= 1.0);
      else
        Require(out == -7.0);
      // The bypass and the list slots take entry texts, no numbers (the
      // state tests hold those answers); numbers are compared bit for bit.
      const std::string narrowed = Narrowed(text);
      if (param && ReadsNumber(*param, narrowed))
      {
        const double expected = ExpectedNormalized(*param, narrowed);
        Require(std::memcmp(&out, &expected, sizeof out) == 0);
      }
      break;
    }
    case flarn_fuzz::kCallValueText:
    {
      const double v = in.Double();
      std::vector<TChar> text(128, 0x2323);
      const tresult result = controller->getParamStringByValue(id, v, text.data());
      Require(result == ((isSlot || isBypass) ? kResultTrue : kResultFalse));
      if (result == kResultTrue)
      {
        size_t length = 0;
        while (length < text.size() && text[length] != 0)
          ++length;
        Require(length < text.size());
      }
      break;
    }
    default:
    {
      const double v = in.Double();
      const double plain = controller->normalizedParamToPlain(id, v);
      const double normalized = controller->plainParamToNormalized(id, v);
      if (param)
      {
        Require(!std::isnan(plain) && plain >= param->Min() && plain <= param->Max());
        Require(!std::isnan(normalized) && normalized >= 0.0 && normalized <= 1.0);
      }
      break;
    }
    }
  }
  return 0;
}
