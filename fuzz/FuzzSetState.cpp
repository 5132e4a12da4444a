// IComponent::setState with hostile streams. Input layout:
//   byte 0  flags: bit 0 host is WaveLab; bit 1 the stream over-reports its
//           counts; bit 2 it reports negative counts on empty reads
//   byte 1  most bytes one read delivers (0: all it is asked for)
//   byte 2  index of the read that reports an error (0xFF: none)
//   byte 3  index of the read that reports a count of 0 (0xFF: none)
//   rest    the stream's content
// After every call the effect's values must be in range and never NaN, and an
// honest, fault-free stream of a whole state must be restored exactly as
// the parameters constrain its values. The controller's setState on the same
// stream then reads, seeks and writes nothing and leaves every value as it was.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzHost.h"
#include "vst3_test_host/com_ptr.h"
#include "vst3_test_host/memory_stream.h"

using namespace Steinberg;

namespace {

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

// A host stream over the script's content that misbehaves as the script says.
vst3_test_host::ComPtr<vst3_test_host::MemoryStream> ScriptedStream(const Script& script)
{
  auto stream = vst3_test_host::makeHostObject<vst3_test_host::MemoryStream>(
      std::vector<uint8_t>(script.data, script.data + script.size));
  vst3_test_host::MemoryStream::ReadScript reads;
  reads.result = [failing = script.failingRead](int n) { return n == failing ? kResultFalse : kResultOk; };
  reads.reportedCount = [script](int n, int32 count) {
    if (n == script.zeroCountRead)
      return int32{0};
    if (script.overReport && count > 0)
      return count + 1000;
    if (script.negativeWhenEmpty && count == 0)
      return int32{-1};
    return count;
  };
  reads.maxPerRead = script.maxPerRead;
  stream->scriptReads(std::move(reads));
  return stream;
}

// What getState writes: every slot's value as a double, then the bypass word.
constexpr size_t kStateSize = 8 * ParamCount + 4;

// Every parameter's value, compared bit for bit.
std::array<double, ParamCount> Values(const Zarvo_Flarn* plug)
{
  std::array<double, ParamCount> values;
  for (int i = 0; i < ParamCount; ++i)
    values[i] = plug->ParamAt(i)->ParamCurrentValue();
  return values;
}

double ReadDouble(const uint8_t* p)
{
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i)
    bits |= static_cast<uint64_t>(p[i]) << (8 * i);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

}  // namespace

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
  const std::array<double, ParamCount> before = Values(plug);

  const auto stream = ScriptedStream(script);
  const tresult result = static_cast<Vst::IComponent*>(plug)->setState(stream.get());
  Require(result == kResultOk || result == kResultFalse);

  for (int i = 0; i < ParamCount; ++i)
  {
    const iplug::IParam* param = plug->ParamAt(i);
    const double v = param->ParamCurrentValue();
    Require(!std::isnan(v) && v >= param->Min() && v <= param->Max());
  }

  // Nothing lost: an honest stream without faults gives every stored value.
  const bool honest = !script.overReport && script.failingRead < 0 && script.zeroCountRead < 0;
  if (honest && script.size >= kStateSize)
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
  const std::array<double, ParamCount> settled = Values(plug);
  const auto untouched = ScriptedStream(script);
  Require(static_cast<Vst::IEditController*>(plug)->setState(untouched.get()) == kResultOk);
  Require(untouched->reads().empty() && untouched->seeks().empty() && untouched->writeCalls() == 0);
  Require(std::memcmp(Values(plug).data(), settled.data(), sizeof settled) == 0);

  const auto out = vst3_test_host::makeHostObject<vst3_test_host::MemoryStream>();
  Require(static_cast<Vst::IComponent*>(plug)->getState(out.get()) == kResultOk);
  const std::vector<uint8_t> state = out->bytes();
  Require(state.size() == kStateSize);
  for (int i = 0; i < ParamCount; ++i)
  {
    const double saved = ReadDouble(state.data() + 8 * i);
    const double v = plug->ParamAt(i)->ParamCurrentValue();
    Require(std::memcmp(&saved, &v, sizeof v) == 0);
  }
  return 0;
}
