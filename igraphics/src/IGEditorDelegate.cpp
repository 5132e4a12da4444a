#include "igraphics/IGEditorDelegate.h"

#include <algorithm>
#include <cmath>

#include "igraphics/IGraphics.h"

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
  DestroyGraphics();
  mLayoutBuilder = nullptr;
  mGraphicsFactory = nullptr;
}

void* IGEditorDelegate::OpenWindow(void* parent)
{
  if (!mGraphics)
  {
    if (!mGraphicsFactory)
      return nullptr;
    mGraphics = mGraphicsFactory();
    if (!mGraphics)
      return nullptr;
    // Reopen at the size the editor had when it was last closed.
    if (mRememberedWidth != 0 && mRememberedHeight != 0 && mRememberedScale != 0.f)
      mGraphics->GraphicsResize(mRememberedWidth, mRememberedHeight, mRememberedScale);
  }

  void* window = mGraphics->OpenWindow(parent);
  if (!window)
  {
    DestroyGraphics();
    return nullptr;
  }
  if (mLayoutBuilder)
    mLayoutBuilder(mGraphics);
  SendAllValuesToEditor();
  return window;
}

void IGEditorDelegate::CloseWindow()
{
  if (!mGraphics || mClosing)
    return;
  mClosing = true;
  mRememberedWidth = mGraphics->Width();
  mRememberedHeight = mGraphics->Height();
  mRememberedScale = mGraphics->GetDrawScale();
  mGraphics->CloseWindow();
  DestroyGraphics();
  mClosing = false;
}

void IGEditorDelegate::DestroyGraphics()
{
  // Nobody may reach the context through EditorGraphics() while it dies.
  IGraphics* graphics = mGraphics;
  mGraphics = nullptr;
  delete graphics;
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

} // namespace igraphics
} // namespace iplug
