// The product's editor window: no diagnostic door, every private message
// goes to DefWindowProc.
#include "IGraphicsWin.h"

namespace iplug {
namespace igraphics {

bool IGraphicsWin::HandleDiagnosticMessage(UINT, WPARAM, LPARAM, LRESULT&)
{
  return false;
}

}  // namespace igraphics
}  // namespace iplug
