// The class factory handed to the host, and the module's single-factory lifetime.
#pragma once

#include <atomic>
#include <vector>

#include "vst3/ipluginbase.h"

namespace Steinberg {

class CPluginFactory : public IPluginFactory3
{
public:
  using CreateFunc = FUnknown* (*)(void* context);

  explicit CPluginFactory(const PFactoryInfo& info);
  virtual ~CPluginFactory();
  CPluginFactory(const CPluginFactory&) = delete;
  CPluginFactory& operator=(const CPluginFactory&) = delete;

  // Copies the record. Returns false when the class list cannot grow (or on null input).
  bool registerClass(const PClassInfo2* info, CreateFunc createFunc, void* context = nullptr);
  bool registerClass(const PClassInfoW* info, CreateFunc createFunc, void* context = nullptr);
  bool isRegistered(const FUID& cid);

  // FUnknown. release() takes the module factory lock (see AcquirePluginFactory).
  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;
  uint32 PLUGIN_API addRef() override;
  uint32 PLUGIN_API release() override;

  // IPluginFactory
  tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override;
  int32 PLUGIN_API countClasses() override;
  tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override;
  tresult PLUGIN_API createInstance(FIDString cid, FIDString _iid, void** obj) override;
  // IPluginFactory2
  tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override;
  // IPluginFactory3
  tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) override;
  tresult PLUGIN_API setHostContext(FUnknown* context) override;

private:
  struct ClassEntry
  {
    PClassInfo2 info8;
    PClassInfoW infoW;
    bool unicodeOnly;
    CreateFunc createFunc;
    void* context;
  };
  const ClassEntry* entryAt(int32 index) const;

  std::atomic<int32> mRefCount{1};
  PFactoryInfo mFactoryInfo;
  std::vector<ClassEntry> mClasses;
};

// Returns the module's factory with one reference for the caller. While a factory
// lives every call adds a reference to it; otherwise `build` makes a new one (count 1,
// classes registered) which becomes the module's factory. Runs under the module-wide
// factory lock that CPluginFactory::release also takes, so concurrent callers never
// get two factories nor one whose count already reached 0. `build` must not release
// a factory (the lock is not recursive). Returns null if build is null or fails.
IPluginFactory* AcquirePluginFactory(CPluginFactory* (*build)());

}  // namespace Steinberg

// The module's factory pointer; emptied by the release that destroys that factory.
// Read it only under the factory lock (or when no other thread can touch it).
extern Steinberg::CPluginFactory* gPluginFactory;

namespace Steinberg {
using ::gPluginFactory;
}
