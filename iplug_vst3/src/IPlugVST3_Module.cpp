// The module entry hands the loader's module handle to the framework.

#include "iplug/IPlugModule.h"
#include "vst3/base/module.h"

bool InitModule()
{
  iplug::gHINSTANCE = Steinberg::GetModuleHandleFromEntry();
  return true;
}

bool DeinitModule()
{
  return true;
}
