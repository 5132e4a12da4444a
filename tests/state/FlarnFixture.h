#pragma once

// Shared helpers for the host-facing tests: one effect instance as a host holds
// it, its three interfaces, and the state and text conversions the tests use.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Zarvo_Flarn.h"
#include "vst3/ivstaudioprocessor.h"
#include "vst3/ivstcomponent.h"
#include "vst3/ivsteditcontroller.h"
#include "vst3_test_host/com_ptr.h"
#include "vst3_test_host/host_application.h"
#include "vst3_test_host/memory_stream.h"
#include "vst3_test_host/strings.h"

namespace flarn_test
{

using Bytes = std::vector<std::uint8_t>;

// The effect's own IDs besides the slots.
constexpr Steinberg::Vst::ParamID kBypassId = 65536;
constexpr Steinberg::Vst::ParamID kPresetId = 65537;
constexpr Steinberg::Vst::ParamID kFirstMidiCcId = 65538;

// One instance, created the way the factory creates it, optionally initialised
// with a host context of the given name. Released at the end of the scope.
class Flarn
{
public:
  explicit Flarn(const char16_t* hostName = u"Flarn Test Host", bool initialize = true)
    : plug(new Zarvo_Flarn(iplug::InstanceArgs()))
    , host(vst3_test_host::makeHostObject<vst3_test_host::HostApplication>(hostName))
  {
    if (initialize)
    {
      EXPECT_EQ(component()->initialize(host->unknown()), Steinberg::kResultOk);
    }
  }
  ~Flarn()
  {
    component()->terminate();
    plug->release();
  }
  Flarn(const Flarn&) = delete;
  Flarn& operator=(const Flarn&) = delete;

  Steinberg::Vst::IComponent* component() { return static_cast<Steinberg::Vst::IComponent*>(plug); }
  Steinberg::Vst::IEditController* controller() { return static_cast<Steinberg::Vst::IEditController*>(plug); }
  Steinberg::Vst::IAudioProcessor* processor() { return static_cast<Steinberg::Vst::IAudioProcessor*>(plug); }

  double value(int slot) const { return plug->ParamAt(slot)->ParamCurrentValue(); }
  void setValue(int slot, double v) { plug->ParamAt(slot)->ParamSetValue(v); }

  std::array<double, ParamCount> values() const
  {
    std::array<double, ParamCount> out{};
    for (int i = 0; i < ParamCount; ++i)
      out[static_cast<size_t>(i)] = value(i);
    return out;
  }

  // IComponent::getState into a fresh memory stream.
  Bytes getState()
  {
    auto stream = vst3_test_host::makeHostObject<vst3_test_host::MemoryStream>();
    EXPECT_EQ(component()->getState(stream.get()), Steinberg::kResultOk);
    return stream->bytes();
  }

  Steinberg::tresult setState(const Bytes& bytes)
  {
    auto stream = vst3_test_host::makeHostObject<vst3_test_host::MemoryStream>(bytes);
    return component()->setState(stream.get());
  }

  std::string text(Steinberg::Vst::ParamID id, double normalized)
  {
    Steinberg::Vst::String128 out = {};
    if (controller()->getParamStringByValue(id, normalized, out) != Steinberg::kResultTrue)
      return "<refused>";
    return vst3_test_host::toUtf8(out);
  }

  Zarvo_Flarn* plug;
  vst3_test_host::ComPtr<vst3_test_host::HostApplication> host;
};

// Bit-exact comparison, so that -0.0 and 0.0 or two NaNs are told apart.
inline bool SameBits(double a, double b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

inline void AppendDouble(Bytes& bytes, double v)
{
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i)
    bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

inline void AppendInt32(Bytes& bytes, std::int32_t v)
{
  const auto bits = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i)
    bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// A chunk in the saved-state layout: fourteen values, then the bypass word.
inline Bytes MakeChunk(const std::array<double, ParamCount>& values, std::int32_t bypassWord)
{
  Bytes bytes;
  for (double v : values)
    AppendDouble(bytes, v);
  AppendInt32(bytes, bypassWord);
  return bytes;
}

inline double ChunkValue(const Bytes& bytes, int slot)
{
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i)
    bits |= static_cast<std::uint64_t>(bytes.at(static_cast<size_t>(slot * 8 + i))) << (8 * i);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

inline std::int32_t ChunkBypassWord(const Bytes& bytes)
{
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i)
    bits |= static_cast<std::uint32_t>(bytes.at(static_cast<size_t>(112 + i))) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

// Every slot's value of a fresh instance, in slot order.
constexpr std::array<double, ParamCount> kDefaults = {100, 0, 0, 100, 800, 0, 1, 0, 2, 4, 100, 1, 2, 0};

// Values that differ from the defaults in every slot, each already on its
// parameter's grid, with bit patterns that a lossy conversion would change.
constexpr std::array<double, ParamCount> kDistinct = {
  12.345678901234567, -5.999999999999, 0.1, 199.99, 150.5, 0.7, 11.111, 0.3, 5, 7, 0.0001, 0, 4, 1};

} // namespace flarn_test
