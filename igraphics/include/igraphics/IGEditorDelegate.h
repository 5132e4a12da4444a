#pragma once
// Editor delegate for editors drawn by an IGraphics context. The plug-in
// installs two functions: one that makes the graphics context and one that
// lays out its controls. The context exists only while the editor is open.

#include <functional>

#include "iplug/IEditorDelegate.h"

namespace iplug {
namespace igraphics {

class IGraphics;

class IGEditorDelegate : public IEditorDelegate
{
public:
  explicit IGEditorDelegate(int nParams);
  // Destroys the graphics context if one exists, then mLayoutBuilder, then
  // mGraphicsFactory; the base then deletes the parameters.
  ~IGEditorDelegate() override;

  void* OpenWindow(void* parent) override;
  void CloseWindow() override;
  void SendControlValueFromDelegate(int paramIdx, double normalizedValue) override;

  // The open editor's graphics context, or nullptr when no editor is open.
  IGraphics* EditorGraphics() const { return mGraphics; }

  // Size and scale remembered from the last close (0 before any).
  int GetRememberedWidth() const { return mRememberedWidth; }
  int GetRememberedHeight() const { return mRememberedHeight; }
  float GetRememberedScale() const { return mRememberedScale; }

  std::function<IGraphics*()> mGraphicsFactory;
  std::function<void(IGraphics*)> mLayoutBuilder;

protected:
  IGraphics* mGraphics = nullptr;
  int mRememberedWidth = 0;
  int mRememberedHeight = 0;
  float mRememberedScale = 0.f;
};

} // namespace igraphics
} // namespace iplug
