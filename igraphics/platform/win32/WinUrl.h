#pragma once
// Web pages through the system's default handler, only when online.

namespace iplug {
namespace igraphics {
namespace win {

// InternetGetConnectedState: true when the machine reports a connection.
bool IsOnline();

// ShellExecuteW "open": true when the system accepted the address. Null or
// empty addresses are refused without asking the system.
bool OpenURL(const char* url);

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
