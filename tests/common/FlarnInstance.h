#pragma once

// One effect instance as the plug-in tests hold it: created the way the factory
// creates it, optionally initialised with a host context of the given name, and
// released at the end of the scope. It reaches the instance through its three
// VST3 interfaces, through the framework's parameter table, and straight
// through the block routine with read access to the processing state.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "FlarnTestPeer.h"
#include "Zarvo_Flarn.h"
#include "iplug/vst3/IPlugVST3ControllerBase.h"
#include "iplug/vst3/IPlugVST3Parameter.h"
#include "vst3/ivstaudioprocessor.h"
#include "vst3/ivstcomponent.h"
#include "vst3/ivsteditcontroller.h"
#include "vst3_test_host/com_ptr.h"
#include "vst3_test_host/host_application.h"
#include "vst3_test_host/memory_stream.h"
#include "vst3_test_host/strings.h"

namespace flarn_test {

using Bytes = std::vector<std::uint8_t>;

// The host-visible IDs besides the slots.
constexpr Steinberg::Vst::ParamID kBypassId = iplug::IPlugVST3BypassParameter::kBypassParamID;
constexpr Steinberg::Vst::ParamID kPresetId = iplug::IPlugVST3ControllerBase::kPresetParamID;
constexpr Steinberg::Vst::ParamID kFirstMidiCcId = iplug::IPlugVST3ControllerBase::kMIDICCParamStartIdx;

// A parameter as a failure message names it: "Output" (id 10). A bare number
// reads like any other parameter's id or a table's row.
inline std::string ParamLabel(const std::string& name, Steinberg::Vst::ParamID id)
{
  return "\"" + name + "\" (id " + std::to_string(id) + ")";
}

// Builds an instance that no host has initialised, at the given sample rate:
// the block routine driven directly.
struct Unhosted
{
  double sampleRate = 48000.0;
};

struct Stereo
{
  explicit Stereo(int frames = 0, double l = 0.0, double r = 0.0) : left(frames, l), right(frames, r) {}
  int Frames() const { return static_cast<int>(left.size()); }
  std::vector<double> left, right;
};

class Flarn
{
public:
  explicit Flarn(const char16_t* hostName = u"Flarn Test Host", bool initialize = true)
    : plug(new Zarvo_Flarn(iplug::InstanceArgs())),
      host(vst3_test_host::makeHostObject<vst3_test_host::HostApplication>(hostName))
  {
    if (initialize)
    {
      EXPECT_EQ(component()->initialize(host->unknown()), Steinberg::kResultOk);
    }
  }
  explicit Flarn(Unhosted unhosted) : plug(new Zarvo_Flarn(iplug::InstanceArgs()))
  {
    plug->SetSampleRate(unhosted.sampleRate);
  }
  virtual ~Flarn()
  {
    if (host)
      component()->terminate();
    plug->release();
  }
  Flarn(const Flarn&) = delete;
  Flarn& operator=(const Flarn&) = delete;

  Zarvo_Flarn& operator*() { return *plug; }
  Zarvo_Flarn* operator->() { return plug; }

  Steinberg::Vst::IComponent* component() { return static_cast<Steinberg::Vst::IComponent*>(plug); }
  Steinberg::Vst::IEditController* controller()
  {
    return static_cast<Steinberg::Vst::IEditController*>(plug);
  }
  Steinberg::Vst::IAudioProcessor* processor() { return static_cast<Steinberg::Vst::IAudioProcessor*>(plug); }

  // --- the parameter table ---------------------------------------------------
  double value(int slot) const { return plug->ParamAt(slot)->ParamCurrentValue(); }
  void Set(int slot, double v) { plug->ParamAt(slot)->ParamSetValue(v); }

  std::array<double, ParamCount> values() const
  {
    std::array<double, ParamCount> out{};
    for (int i = 0; i < ParamCount; ++i)
      out[static_cast<size_t>(i)] = value(i);
    return out;
  }

  // ParamLabel with the instance's own name for the slot.
  std::string label(Steinberg::Vst::ParamID id) const
  {
    const iplug::IParam* p = id < ParamCount ? plug->ParamAt(static_cast<int>(id)) : nullptr;
    return ParamLabel(p ? p->Name() : id == kBypassId ? "Bypass" : "no parameter", id);
  }

  // --- the host's calls ------------------------------------------------------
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

  // --- the block routine -----------------------------------------------------
  // Processes the whole signal in blocks of blockSize frames (the last may be
  // shorter), separate input and output buffers.
  Stereo Run(const Stereo& in, int blockSize)
  {
    Stereo out(in.Frames());
    for (int start = 0; start < in.Frames(); start += blockSize)
    {
      const int n = in.Frames() - start < blockSize ? in.Frames() - start : blockSize;
      double* ins[2] = {const_cast<double*>(in.left.data()) + start,
                        const_cast<double*>(in.right.data()) + start};
      double* outs[2] = {out.left.data() + start, out.right.data() + start};
      plug->RenderBlock(ins, outs, n);
    }
    return out;
  }

  // Processes frames of constant input, discarding the output.
  void RunConstant(long long frames, double left, double right, int blockSize = 1024)
  {
    std::vector<double> l(static_cast<size_t>(blockSize)), r(static_cast<size_t>(blockSize));
    while (frames > 0)
    {
      const int n = frames < blockSize ? static_cast<int>(frames) : blockSize;
      std::fill(l.begin(), l.begin() + n, left);
      std::fill(r.begin(), r.begin() + n, right);
      double* io[2] = {l.data(), r.data()};
      plug->RenderBlock(io, io, n);
      frames -= n;
    }
  }

  State Snapshot() const { return FlarnTestPeer::Snapshot(*plug); }
  double MeterLevel() const { return Snapshot().mMeterLevel; }
  double Handoff() const { return FlarnTestPeer::Handoff(*plug); }

  Zarvo_Flarn* plug;
  vst3_test_host::ComPtr<vst3_test_host::HostApplication> host;
};

}  // namespace flarn_test
