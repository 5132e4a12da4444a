// Module loading on Linux: dlopen, ModuleEntry/ModuleExit, dlclose.
#include <dlfcn.h>

#include "vst3_test_host/module.h"

namespace vst3_test_host {

namespace {
using EntryFunction = bool (*)(void*);
}

std::unique_ptr<Module> Module::load(const std::string& path, std::string& error)
{
  std::unique_ptr<Module> module(new Module());
  module->mFilePath = resolveBundle(path);

  // Local symbols: two modules exporting the same names must not see each other.
  module->mHandle = dlopen(module->mFilePath.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!module->mHandle)
  {
    const char* why = dlerror();
    error = "dlopen failed: " + std::string(why ? why : "unknown error");
    return nullptr;
  }

  auto entry = reinterpret_cast<EntryFunction>(module->symbol("ModuleEntry"));
  module->mExit = reinterpret_cast<ExitFunction>(module->symbol("ModuleExit"));
  module->mGetFactory = reinterpret_cast<FactoryFunction>(module->symbol("GetPluginFactory"));
  // Linux hosts refuse modules without the entry/exit pair.
  if (!entry || !module->mExit || !module->mGetFactory)
  {
    error = std::string("missing export:") + (entry ? "" : " ModuleEntry") +
            (module->mExit ? "" : " ModuleExit") + (module->mGetFactory ? "" : " GetPluginFactory");
    module->mExit = nullptr;  // the entry never ran, so the exit must not either
    return nullptr;
  }
  if (!entry(module->mHandle))
  {
    error = "ModuleEntry returned false";
    module->mExit = nullptr;
    return nullptr;
  }
  return module;
}

void* Module::symbol(const char* name) const
{
  return mHandle ? dlsym(mHandle, name) : nullptr;
}

bool Module::unload()
{
  bool result = true;
  if (ExitFunction exitFunction = mExit)
  {
    mExit = nullptr;
    result = exitFunction();
  }
  mGetFactory = nullptr;
  if (mHandle)
  {
    dlclose(mHandle);
    mHandle = nullptr;
  }
  return result;
}

}  // namespace vst3_test_host
