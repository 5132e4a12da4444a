// Windows module entry: DllMain records the instance handle; the host calls
// InitDll after loading and ExitDll before unloading.
#include <windows.h>

#include "vst3/base/module.h"

HINSTANCE ghInst = nullptr;

void* Steinberg::GetModuleHandleFromEntry()
{
  return reinterpret_cast<void*>(ghInst);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInst, DWORD reason, LPVOID)
{
  if (reason == DLL_PROCESS_ATTACH)
    ghInst = hInst;
  return TRUE;
}

extern "C" SMTG_EXPORT_SYMBOL bool InitDll()
{
  InitModule();
  return true;
}

extern "C" SMTG_EXPORT_SYMBOL bool ExitDll()
{
  DeinitModule();
  return true;
}
