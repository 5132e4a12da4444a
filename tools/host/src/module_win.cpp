// Module loading on Windows: LoadLibraryW, InitDll/ExitDll when exported, FreeLibrary.
#include <windows.h>

#include "vst3_test_host/module.h"

namespace vst3_test_host {

namespace {
using InitFunction = bool (*)();

// Converts in two passes: the first call, with no buffer, returns how many UTF-16 units are
// needed, and the second fills a string of exactly that size. Empty input returns at once, because
// a zero length makes the API report failure. A failed size query leaves an empty path, so
// LoadLibraryW then fails and load reports the error.
std::wstring widen(const std::string& utf8)
{
  if (utf8.empty())
    return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0)
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], size);
  return wide;
}

// Casting through void* turns the FARPROC into whatever function or data pointer type is asked
// for; a name the DLL does not export gives null.
template <typename F> F exported(void* module, const char* name)
{
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name)));
}
}  // namespace

std::unique_ptr<Module> Module::load(const std::string& path, std::string& error)
{
  std::unique_ptr<Module> module(new Module());
  module->mFilePath = resolveBundle(path);

  // The loader's error box would block an unattended run.
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  module->mHandle = LoadLibraryW(widen(module->mFilePath).c_str());
  // Read straight after LoadLibraryW, before any other call, so the message carries the loader's
  // own error code.
  const DWORD loadError = GetLastError();
  SetErrorMode(previousMode);
  if (!module->mHandle)
  {
    error = "LoadLibraryW failed with error " + std::to_string(loadError);
    return nullptr;
  }

  // GetPluginFactory is the only required export. Returning null destroys the module, and the
  // destructor's unload frees the library; mExit is still null, so no exit function runs.
  module->mGetFactory = exported<FactoryFunction>(module->mHandle, "GetPluginFactory");
  if (!module->mGetFactory)
  {
    error = "missing export: GetPluginFactory";
    return nullptr;
  }
  if (auto init = exported<InitFunction>(module->mHandle, "InitDll"))
  {
    if (!init())
    {
      error = "InitDll returned false";
      return nullptr;
    }
  }
  // Stored only after InitDll succeeded or was absent, so ExitDll never runs for a module whose
  // init failed; it may stay null.
  module->mExit = exported<ExitFunction>(module->mHandle, "ExitDll");
  return module;
}

void* Module::symbol(const char* name) const
{
  return mHandle ? exported<void*>(mHandle, name) : nullptr;
}

bool Module::unload()
{
  bool result = true;
  // mExit is cleared before the call, so a second unload (an explicit one, then the destructor's)
  // never runs the exit function twice. The result is true when there is no exit function.
  if (ExitFunction exitFunction = mExit)
  {
    mExit = nullptr;
    result = exitFunction();
  }
  mGetFactory = nullptr;
  if (mHandle)
  {
    FreeLibrary(static_cast<HMODULE>(mHandle));
    mHandle = nullptr;
  }
  return result;
}

}  // namespace vst3_test_host
