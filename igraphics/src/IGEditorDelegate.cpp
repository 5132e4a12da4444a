#include "igraphics/IGEditorDelegate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "igraphics/IGraphics.h"

namespace iplug {
namespace igraphics {

IGEditorDelegate::IGEditorDelegate(int nParams) : IEditorDelegate(nParams) {}

IGEditorDelegate::~IGEditorDelegate()
{
  // The graphics context goes first: its controls may still call back into
  // the functions below or read the parameters.
  CloseWindow();
  DestroyGraphics();
  FreeClosedGraphics(true);
  mLayoutBuilder = nullptr;
  mGraphicsFactory = nullptr;
}

void* IGEditorDelegate::OpenWindow(void* parent)
{
  FreeClosedGraphics(false);
  if (!mGraphics)
  {
    if (!mGraphicsFactory)
      return nullptr;
    mGraphics = mGraphicsFactory();
    if (!mGraphics)
      return nullptr;
    // The parent's screen scale first: every size asked of the host while
    // opening is then one at the scale the window opens at.
    mGraphics->SetScreenScaleFromParent(parent);
    // Reopen at the size the editor had when it was last closed.
    if (mRememberedWidth != 0 && mRememberedHeight != 0 && mRememberedScale != 0.f)
      mGraphics->GraphicsResize(mRememberedWidth, mRememberedHeight, mRememberedScale);
  }
  IGraphics* graphics = mGraphics;
  if (!graphics)
    return nullptr;  // the host closed it from inside that resize request

  void* window = graphics->OpenWindow(parent);
  if (!window)
  {
    DestroyGraphics();
    return nullptr;
  }
  if (mLayoutBuilder)
    mLayoutBuilder(graphics);
  SendAllValuesToEditor();
  // A window that its screen scale made larger than the size the host knows,
  // and that "Size" left as it was: the host learns its size now. Asks
  // nothing when the sizes agree.
  if (mGraphics == graphics)
    EditorResizeFromUI(graphics->WindowWidth(), graphics->WindowHeight(), true);
  // Both resizes ask the host, and a host may close the editor from inside
  // such a request: then it did not open.
  return mGraphics == graphics ? window : nullptr;
}

void IGEditorDelegate::CloseWindow()
{
  FreeClosedGraphics(false);
  if (!mGraphics || mClosing)
    return;
  mClosing = true;
  mRememberedWidth = mGraphics->Width();
  mRememberedHeight = mGraphics->Height();
  mRememberedScale = mGraphics->GetDrawScale();
  DestroyGraphics();
  mClosing = false;
}

void IGEditorDelegate::DestroyGraphics()
{
  // Nobody may reach the context through EditorGraphics() while it closes.
  IGraphics* graphics = mGraphics;
  mGraphics = nullptr;
  if (!graphics)
    return;
  graphics->Close();
  // A host may close the editor from inside one of the context's own calls
  // to it; the context is then still on the stack, and so may be plug-in
  // code that holds it across that call (the hook's resize). It is freed
  // at the next opening or closing, or with this delegate.
  mClosedGraphics.push_back(graphics);
  FreeClosedGraphics(false);
}

void IGEditorDelegate::FreeClosedGraphics(bool delegateGoes)
{
  std::vector<IGraphics*> closed;
  closed.swap(mClosedGraphics);
  for (IGraphics* graphics : closed)
  {
    // Freed at once when no dispatch is inside it; when the delegate goes,
    // nobody is left to free it later, so it frees itself as it unwinds.
    if (delegateGoes || graphics->DispatchDepth() == 0)
      IGraphics::DestroyWhenUnwound(graphics);
    else
      mClosedGraphics.push_back(graphics);
  }
}

void IGEditorDelegate::SendControlValueFromDelegate(int paramIdx, double normalizedValue)
{
  if (mGraphics)
    mGraphics->SetControlValueFromDelegate(paramIdx, normalizedValue);
}

bool IGEditorDelegate::SetEditorContentScale(float factor)
{
  if (!mGraphics || !std::isfinite(factor) || factor <= 0.f)
    return false;
  mGraphics->SetScreenScale(static_cast<int>(std::lround(std::clamp(factor, 1.f, 8.f))));
  return true;
}

}  // namespace igraphics
}  // namespace iplug
