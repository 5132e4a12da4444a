// Loading and unloading a VST3 module the way hosts do.
#pragma once

#include <memory>
#include <string>

#include "vst3/ipluginbase.h"
#include "vst3_test_host/com_ptr.h"

namespace vst3_test_host {

// One loaded module. Load order: open the library, run its entry function
// (Linux: ModuleEntry(handle), required; Windows: InitDll() if exported), then
// GetPluginFactory. Unload order: the caller releases every object and factory
// reference, then ModuleExit()/ExitDll() runs, then the library is closed.
class Module
{
public:
  // path: the module file itself, or a bundle folder "NAME.vst3" whose
  // Contents/<arch> holds it. Returns null and fills error on failure.
  static std::unique_ptr<Module> load(const std::string& path, std::string& error);

  // Runs the exit function and closes the library if unload() was not called.
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // Calls GetPluginFactory; the caller owns the returned reference.
  Steinberg::IPluginFactory* getPluginFactory();
  ComPtr<Steinberg::IPluginFactory> factory()
  {
    return ComPtr<Steinberg::IPluginFactory>::adopt(getPluginFactory());
  }

  // Address of an exported function, or null.
  void* symbol(const char* name) const;

  // Runs the exit function (if any), then closes the library. Returns the exit
  // function's result (true when there is none); later calls return true.
  bool unload();

  // The file inside a bundle folder for this platform; other paths unchanged.
  static std::string resolveBundle(const std::string& path);

private:
  Module() = default;

  void* mHandle = nullptr;
  std::string mFilePath;
  using FactoryFunction = Steinberg::IPluginFactory*(PLUGIN_API*)();
  FactoryFunction mGetFactory = nullptr;
  using ExitFunction = bool (*)();
  ExitFunction mExit = nullptr;
};

}  // namespace vst3_test_host
