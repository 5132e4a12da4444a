#pragma once

// The little a fuzz target needs of a host: a named host context for
// initialize, and one long-lived initialised effect per host name.

#include <cstdlib>

#include "Zarvo_Flarn.h"
#include "vst3/ivstcomponent.h"
#include "vst3/ivsteditcontroller.h"
#include "vst3/ivsthostapplication.h"

namespace flarn_fuzz {

class HostContext final : public Steinberg::Vst::IHostApplication
{
public:
  explicit HostContext(const char* name) : mName(name) {}

  Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) override
  {
    int i = 0;
    for (; mName[i] && i < 127; ++i)
      name[i] = static_cast<Steinberg::Vst::TChar>(mName[i]);
    name[i] = 0;
    return Steinberg::kResultOk;
  }
  Steinberg::tresult PLUGIN_API createInstance(Steinberg::TUID, Steinberg::TUID, void** obj) override
  {
    if (obj)
      *obj = nullptr;
    return Steinberg::kResultFalse;
  }
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
  {
    if (!obj)
      return Steinberg::kInvalidArgument;
    if (Steinberg::iidEqual(iid, Steinberg::FUnknown::iid.data()) ||
        Steinberg::iidEqual(iid, Steinberg::Vst::IHostApplication::iid.data()))
    {
      *obj = this;
      return Steinberg::kResultOk;
    }
    *obj = nullptr;
    return Steinberg::kNoInterface;
  }
  // Lives as long as the process: counting is not needed.
  Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
  Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
  const char* mName;
};

// An initialised effect kept for the whole run, so that each input costs only
// the calls under test.
inline Zarvo_Flarn* LongLivedEffect(const char* hostName)
{
  auto* context = new HostContext(hostName);
  auto* plug = new Zarvo_Flarn(iplug::InstanceArgs());
  if (static_cast<Steinberg::Vst::IComponent*>(plug)->initialize(context) != Steinberg::kResultOk)
    std::abort();
  return plug;
}

// Stops the run with a finding when an expectation does not hold.
inline void Require(bool condition)
{
  if (!condition)
    __builtin_trap();
}

}  // namespace flarn_fuzz
