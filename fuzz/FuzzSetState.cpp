// IComponent::setState with hostile streams. Input layout:
//   byte 0  flags: bit 0 host is WaveLab; bit 1 the stream over-reports its
//           counts; bit 2 it reports negative counts on empty reads
//   byte 1  most bytes one read delivers (0: all it is asked for)
//   byte 2  index of the read that reports an error (0xFF: none)
//   byte 3  index of the read that reports a count of 0 (0xFF: none)
//   rest    the stream's content
// After every call the effect's values must be in range and never NaN, and an
// honest, fault-free stream of at least 116 bytes must be restored exactly as
// the parameters constrain its values.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzHost.h"
#include "vst3/ibstream.h"

using namespace Steinberg;

namespace
{

struct Script
{
  bool waveLab = false;
  bool overReport = false;
  bool negativeWhenEmpty = false;
  int maxPerRead = 0;
  int failingRead = -1;
  int zeroCountRead = -1;
  const uint8_t* data = nullptr;
  size_t size = 0;
};

class FuzzStream final : public IBStream
{
public:
  explicit FuzzStream(const Script& script) : mScript(script) {}

  tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
  {
    const int n = mReads++;
    int32 count = 0;
    if (buffer && numBytes > 0 && mPosition < mScript.size)
    {
      count = static_cast<int32>(std::min<size_t>(static_cast<size_t>(numBytes), mScript.size - mPosition));
      if (mScript.maxPerRead > 0 && count > mScript.maxPerRead)
        count = mScript.maxPerRead;
      std::memcpy(buffer, mScript.data + mPosition, static_cast<size_t>(count));
      mPosition += static_cast<size_t>(count);
    }
    if (numBytesRead)
    {
      int32 reported = count;
      if (n == mScript.zeroCountRead)
        reported = 0;
      else if (mScript.overReport && count > 0)
        reported = count + 1000;
      else if (mScript.negativeWhenEmpty && count == 0)
        reported = -1;
      *numBytesRead = reported;
    }
    return n == mScript.failingRead ? kResultFalse : kResultOk;
  }
  tresult PLUGIN_API write(void*, int32, int32* written) override
  {
    if (written)
      *written = 0;
    return kResultFalse;
  }
  tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) override
  {
    if (mode != kIBSeekSet || pos < 0 || static_cast<uint64_t>(pos) > mScript.size)
      return kResultFalse;
    mPosition = static_cast<size_t>(pos);
    if (result)
      *result = pos;
    return kResultOk;
  }
  tresult PLUGIN_API tell(int64* pos) override
  {
    if (pos)
      *pos = static_cast<int64>(mPosition);
    return kResultOk;
  }
  tresult PLUGIN_API queryInterface(const TUID, void** obj) override
  {
    if (obj)
      *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return 1; }
  uint32 PLUGIN_API release() override { return 1; }

private:
  Script mScript;
  size_t mPosition = 0;
  int mReads = 0;
};

// Collects what getState writes.
class SinkStream final : public IBStream
{
public:
  tresult PLUGIN_API read(void*, int32, int32* n) override
  {
    if (n)
      *n = 0;
    return kResultFalse;
  }
  tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* written) override
  {
    if (!buffer || numBytes < 0)
      return kInvalidArgument;
    const auto* b = static_cast<const uint8_t*>(buffer);
    bytes.insert(bytes.end(), b, b + numBytes);
    if (written)
      *written = numBytes;
    return kResultOk;
  }
  tresult PLUGIN_API seek(int64, int32, int64*) override { return kResultFalse; }
  tresult PLUGIN_API tell(int64* pos) override
  {
    if (pos)
      *pos = static_cast<int64>(bytes.size());
    return kResultOk;
  }
  tresult PLUGIN_API queryInterface(const TUID, void** obj) override
  {
    if (obj)
      *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return 1; }
  uint32 PLUGIN_API release() override { return 1; }

  std::vector<uint8_t> bytes;
};

double ReadDouble(const uint8_t* p)
{
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i)
    bits |= static_cast<uint64_t>(p[i]) << (8 * i);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  using flarn_fuzz::Require;
  static Zarvo_Flarn* const sOther = flarn_fuzz::LongLivedEffect("Flarn Fuzz Host");
  static Zarvo_Flarn* const sWaveLab = flarn_fuzz::LongLivedEffect("WaveLab Pro");
  if (size < 4)
    return 0;

  Script script;
  script.waveLab = data[0] & 1;
  script.overReport = data[0] & 2;
  script.negativeWhenEmpty = data[0] & 4;
  script.maxPerRead = data[1];
  script.failingRead = data[2] == 0xFF ? -1 : data[2];
  script.zeroCountRead = data[3] == 0xFF ? -1 : data[3];
  script.data = data + 4;
  script.size = size - 4;

  Zarvo_Flarn* plug = script.waveLab ? sWaveLab : sOther;
  double before[ParamCount];
  for (int i = 0; i < ParamCount; ++i)
    before[i] = plug->ParamAt(i)->ParamCurrentValue();

  FuzzStream stream(script);
  const tresult result = static_cast<Vst::IComponent*>(plug)->setState(&stream);
  Require(result == kResultOk || result == kResultFalse);

  for (int i = 0; i < ParamCount; ++i)
  {
    const iplug::IParam* param = plug->ParamAt(i);
    const double v = param->ParamCurrentValue();
    Require(!std::isnan(v) && v >= param->Min() && v <= param->Max());
  }

  // Nothing lost: an honest stream without faults gives every stored value.
  const bool honest = !script.overReport && script.failingRead < 0 && script.zeroCountRead < 0;
  if (honest && script.size >= 116)
  {
    Require(result == kResultOk);
    for (int i = 0; i < ParamCount; ++i)
    {
      const double stored = ReadDouble(script.data + 8 * i);
      const iplug::IParam* param = plug->ParamAt(i);
      const double expected = std::isnan(stored) ? before[i] : param->ParamConstrain(stored);
      const double v = param->ParamCurrentValue();
      Require(std::memcmp(&v, &expected, sizeof v) == 0);
    }
  }

  // The controller's state calls never touch the stream or a value.
  FuzzStream untouched(script);
  Require(static_cast<Vst::IEditController*>(plug)->setState(&untouched) == kResultOk);

  SinkStream out;
  Require(static_cast<Vst::IComponent*>(plug)->getState(&out) == kResultOk);
  Require(out.bytes.size() == 116);
  for (int i = 0; i < ParamCount; ++i)
  {
    const double saved = ReadDouble(out.bytes.data() + 8 * i);
    const double v = plug->ParamAt(i)->ParamCurrentValue();
    Require(std::memcmp(&saved, &v, sizeof v) == 0);
  }
  return 0;
}
