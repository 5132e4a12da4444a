// Linux module entry. Hosts may call ModuleEntry/ModuleExit more than once, so the
// calls are counted: only the first entry initialises and only the matching last
// exit de-initialises. InitDll/ExitDll share the same count.
#include <mutex>

#include "vst3/base/module.h"

void* moduleHandle = nullptr;

void* Steinberg::GetModuleHandleFromEntry()
{
  return moduleHandle;
}

namespace {
std::mutex gEntryLock;
int gEntryCount = 0;

bool enterModule(void* handle, bool keepHandle)
{
  std::lock_guard<std::mutex> guard(gEntryLock);
  if (gEntryCount == 0)
  {
    if (!keepHandle)
      moduleHandle = handle;
    if (!InitModule())
    {
      if (!keepHandle)
        moduleHandle = nullptr;
      return false;
    }
  }
  ++gEntryCount;
  return true;
}

bool exitModule()
{
  std::lock_guard<std::mutex> guard(gEntryLock);
  if (gEntryCount == 0)
    return false;  // an exit without a matching entry
  if (--gEntryCount == 0)
  {
    const bool ok = DeinitModule();
    moduleHandle = nullptr;
    return ok;
  }
  return true;
}
}  // namespace

extern "C" SMTG_EXPORT_SYMBOL bool ModuleEntry(void* sharedLibraryHandle)
{
  return enterModule(sharedLibraryHandle, false);
}

extern "C" SMTG_EXPORT_SYMBOL bool ModuleExit()
{
  return exitModule();
}

extern "C" SMTG_EXPORT_SYMBOL bool InitDll()
{
  return enterModule(nullptr, true);
}

// Like the Windows entry pair, ExitDll never reports failure, even unmatched.
extern "C" SMTG_EXPORT_SYMBOL bool ExitDll()
{
  exitModule();
  return true;
}
