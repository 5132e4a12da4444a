// Module entry: the one class factory and the creation of effect instances.

#include <cstring>
#include <mutex>
#include <new>

#include "Zarvo_Flarn.h"
#include "Zarvo_Flarn_Info.h"
#include "vst3/base/pluginfactory.h"
#include "vst3/vstconstants.h"

using namespace Steinberg;

namespace {

// Copies text into a fixed-width 8-bit field that was zeroed before; a text as
// long as the field would keep no terminating zero (none of ours is).
template <size_t N> void CopyField(char8 (&field)[N], const char* text)
{
  const size_t len = std::strlen(text);
  std::memcpy(field, text, len < N ? len : N);
}

// Class ID words: two fixed words and the effect's four-character code twice.
constexpr uint32 kClassIdWord1 = 0xF2AEE70D;
constexpr uint32 kClassIdWord2 = 0x00DE4F4E;
constexpr uint32 kClassIdCode = static_cast<uint32>(kClassCode);

const PFactoryInfo& FactoryInfo()
{
  static const PFactoryInfo info = [] {
    PFactoryInfo fi;  // zero-filled
    CopyField(fi.vendor, kVendorName);
    CopyField(fi.url, kMakerURL);
    CopyField(fi.email, kMakerEmail);
    fi.flags = PFactoryInfo::kUnicode;
    return fi;
  }();
  return info;
}

const PClassInfo2& ClassInfo()
{
  static const PClassInfo2 info = [] {
    PClassInfo2 ci;  // zero-filled: a field given no text stays all zero
    FUID(kClassIdWord1, kClassIdWord2, kClassIdCode, kClassIdCode).toTUID(ci.cid);
    ci.cardinality = PClassInfo::kManyInstances;
    CopyField(ci.category, kVstAudioEffectClass);
    CopyField(ci.name, kEffectName);
    ci.classFlags = Vst::kSimpleModeSupported;
    CopyField(ci.subCategories, Vst::PlugType::kFx);
    CopyField(ci.version, kVersionText);
    CopyField(ci.sdkVersion, kVstVersionString);
    return ci;
  }();
  return info;
}

}  // namespace

// Constructs one effect under the process-wide instance-creation lock. The lock
// is a function-local static: built at the first creation, destroyed at
// process detach before the framework's timer list, whose lock is taken
// inside it while the new instance registers its idle timer.
Zarvo_Flarn* CreatePluginInstance(const iplug::InstanceArgs& args)
{
  static std::mutex sInstanceCreationLock;
  std::lock_guard<std::mutex> lock(sInstanceCreationLock);
  try
  {
    return new Zarvo_Flarn(args);
  }
  catch (...)
  {
    // A failed allocation inside the framework: the new-expression has freed
    // the object's memory; the host gets no instance.
    return nullptr;
  }
}

// The factory's create function. The context is registered as null and unused.
FUnknown* CreateVst3Instance(void* /*context*/)
{
  Zarvo_Flarn* plug = CreatePluginInstance(iplug::InstanceArgs());
  return plug ? static_cast<Vst::IAudioProcessor*>(plug) : nullptr;
}

extern "C" SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
  return AcquirePluginFactory([]() -> CPluginFactory* {
    auto* factory = new (std::nothrow) CPluginFactory(FactoryInfo());
    if (factory)
      factory->registerClass(&ClassInfo(), CreateVst3Instance, nullptr);
    return factory;
  });
}
