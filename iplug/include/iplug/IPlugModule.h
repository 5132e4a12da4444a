#pragma once

namespace iplug {
// The module handle the host's loader gave us, handed over at module entry.
// Used to register the editor's window class and to find embedded resources.
// Null until the module entry has run.
extern void* gHINSTANCE;
}  // namespace iplug
