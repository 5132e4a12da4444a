// Parameter texts and values from the host, taken from the fuzz input as a
// sequence of calls. Each call starts with a selector byte:
//   bits 0-4  the ID: 0..13, 14 the bypass, 15 the preset selector, 16 a MIDI
//             controller ID, 17 the first ID past the slots, above: 8 input bytes
//   bits 5-6  0: typed text (up to 128 UTF-16 units, not necessarily terminated)
//             1: value text of a fuzz double; 2: plain/normalised conversions
// Texts are read and written in buffers of exactly 128 units, so that any
// access past them is caught.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzHost.h"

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

ParamID PickId(uint8_t selector, Input& in)
{
  const int pick = selector & 0x1F;
  if (pick < ParamCount)
    return static_cast<ParamID>(pick);
  switch (pick)
  {
  case 14:
    return 65536;
  case 15:
    return 65537;
  case 16:
    return 65538 + in.Byte();
  case 17:
    return ParamCount;
  default:
    return in.Word();
  }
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
    const bool isBypass = id == 65536;
    const iplug::IParam* param = isSlot ? sPlug->ParamAt(static_cast<int>(id)) : nullptr;

    switch ((selector >> 5) & 3)
    {
    case 0:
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
      break;
    }
    case 1:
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
