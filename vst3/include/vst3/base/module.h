// Module entry points. InitModule/DeinitModule are defined by the plug-in framework;
// the platform entry functions (InitDll/ExitDll, ModuleEntry/ModuleExit) call them.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#endif

#include "vst3/ftypes.h"

// Called once when the host starts using the module; false makes loading fail.
bool InitModule();
// Called when the host is done with the module.
bool DeinitModule();

#if defined(_WIN32)
// The module's instance handle, recorded by DllMain at process attach.
extern HINSTANCE ghInst;
#else
// The handle the host passed to ModuleEntry (its dlopen handle), null before.
extern void* moduleHandle;
#endif

namespace Steinberg {
// The handle the loader gave this module (Windows: the DllMain instance handle;
// Linux: the handle passed to ModuleEntry), for InitModule to hand on.
void* GetModuleHandleFromEntry();
}  // namespace Steinberg

extern "C" {
SMTG_EXPORT_SYMBOL bool InitDll();
SMTG_EXPORT_SYMBOL bool ExitDll();
#if !defined(_WIN32)
SMTG_EXPORT_SYMBOL bool ModuleEntry(void* sharedLibraryHandle);
SMTG_EXPORT_SYMBOL bool ModuleExit();
#endif
}
