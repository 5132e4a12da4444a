// Platform-independent part of Module: bundle resolution, factory call, teardown.
#include <filesystem>
#include <system_error>

#include "vst3_test_host/module.h"

namespace vst3_test_host {

namespace {
namespace fs = std::filesystem;

// Paths travel as UTF-8 in std::string; the path class holds them as char8_t text.
fs::path PathFromUtf8(const std::string& text)
{
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8FromPath(const fs::path& path)
{
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
}  // namespace

std::string Module::resolveBundle(const std::string& path)
{
  std::error_code ec;
  const fs::path bundle = PathFromUtf8(path);
  if (!fs::is_directory(bundle, ec))
    return path;

  fs::path name = bundle.filename();
  if (name.empty())
    name = bundle.parent_path().filename();  // trailing separator
  const std::string stem = Utf8FromPath(name.stem());
#if defined(_WIN32)
  const fs::path file = bundle / "Contents" / "x86_64-win" / PathFromUtf8(stem + ".vst3");
#else
  const fs::path file = bundle / "Contents" / "x86_64-linux" / PathFromUtf8(stem + ".so");
#endif
  return Utf8FromPath(file);
}

Module::~Module()
{
  unload();
}

Steinberg::IPluginFactory* Module::getPluginFactory()
{
  return mGetFactory ? mGetFactory() : nullptr;
}

}  // namespace vst3_test_host
