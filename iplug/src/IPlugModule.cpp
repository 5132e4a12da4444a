#include "iplug/IPlugModule.h"

namespace iplug {
void* gHINSTANCE = nullptr;
}  // namespace iplug
