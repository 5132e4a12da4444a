// Platform-independent part of Module: bundle resolution, factory call, teardown.
#include <filesystem>
#include <system_error>

#include "vst3_test_host/module.h"

namespace vst3_test_host {

std::string Module::resolveBundle(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path bundle = fs::u8path(path);
  if (!fs::is_directory(bundle, ec)) return path;

  fs::path name = bundle.filename();
  if (name.empty()) name = bundle.parent_path().filename();  // trailing separator
  const std::string stem = name.stem().u8string();
#if defined(_WIN32)
  const fs::path file = bundle / "Contents" / "x86_64-win" / fs::u8path(stem + ".vst3");
#else
  const fs::path file = bundle / "Contents" / "x86_64-linux" / fs::u8path(stem + ".so");
#endif
  return file.u8string();
}

Module::~Module() { unload(); }

Steinberg::IPluginFactory* Module::getPluginFactory() { return mGetFactory ? mGetFactory() : nullptr; }

}  // namespace vst3_test_host
