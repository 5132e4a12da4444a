#include "igraphics/IGEditorDelegate.h"

namespace iplug {
namespace igraphics {

IGEditorDelegate::IGEditorDelegate(int nParams)
  : IEditorDelegate(nParams)
{
}

IGEditorDelegate::~IGEditorDelegate()
{
  // The graphics context goes first: its controls may still call back into
  // the functions below or read the parameters.
  CloseWindow();
  // graphics context lands here: destroy mGraphics if one still exists.
  mLayoutBuilder = nullptr;
  mGraphicsFactory = nullptr;
}

void* IGEditorDelegate::OpenWindow(void* parent)
{
  // graphics context lands here: create it through mGraphicsFactory unless
  // one exists, restore the remembered size and scale, open it inside
  // `parent`, run mLayoutBuilder, then SendAllValuesToEditor(); return the
  // platform window.
  return nullptr;
}

void IGEditorDelegate::CloseWindow()
{
  // graphics context lands here: remember width, height and scale, close
  // the window and destroy the context with its controls.
}

void IGEditorDelegate::SendControlValueFromDelegate(int paramIdx, double normalizedValue)
{
  // graphics context lands here: every control bound to paramIdx receives
  // the value (ReceiveValue) while an editor is open.
}

} // namespace igraphics
} // namespace iplug
