// The product's editor window: no diagnostic door, every private message
// goes to DefWindowProc, and the vertical-blank thread waits for the display.
#include "IGraphicsWin.h"
#include "VBlankShared.h"

namespace iplug {
namespace igraphics {

bool IGraphicsWin::HandleDiagnosticMessage(UINT, WPARAM, LPARAM, LRESULT&)
{
  return false;
}

win::VBlankThread::WaitFn IGraphicsWin::VBlankWait()
{
  return win::WaitForVBlank;
}

}  // namespace igraphics
}  // namespace iplug
