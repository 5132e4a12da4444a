#pragma once
// Editor delegate for editors drawn by an IGraphics context. The plug-in
// installs two functions: one that makes the graphics context and one that
// lays out its controls. The context exists only while the editor is open.
// UI thread only.

#include <functional>
#include <vector>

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

  // Open: makes the context through mGraphicsFactory (unless one exists),
  // gives it the screen scale of `parent`, resizes it to the remembered size
  // and scale when all three are non-zero, opens its window in `parent`,
  // runs mLayoutBuilder, SendAllValuesToEditor(), then tells the host the
  // window's size if it still differs from the editor size. Returns the
  // platform window, nullptr on failure (no factory, no context, the window
  // did not open: the context is destroyed; or the host closed the editor
  // while it was opening).
  void* OpenWindow(void* parent) override;
  // Close: remembers width, height and draw scale, closes the window (the
  // bitmap cache is emptied) and destroys the context with its controls, at
  // once or, when the host closes from inside one of the editor's own calls,
  // at the next opening or closing once that call has unwound (or with the
  // delegate). A close while one is under way, or without a context, does
  // nothing more.
  void CloseWindow() override;
  // Every control value bound to the slot receives the value while an editor is open.
  void SendControlValueFromDelegate(int paramIdx, double normalizedValue) override;

  // The host's content-scale factor for the open editor: rounded to an
  // integer screen scale (clamped to 1..8). False when no editor is open or
  // the factor is not a finite positive number.
  bool SetEditorContentScale(float factor);

  // The open editor's graphics context, or nullptr when no editor is open.
  IGraphics* EditorGraphics() const { return mGraphics; }
  IGraphics* GetUI() const { return mGraphics; }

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

private:
  void DestroyGraphics();
  // Frees the closed contexts that no dispatch is inside any more; when the
  // delegate goes, the others free themselves as their dispatch unwinds.
  void FreeClosedGraphics(bool delegateGoes);
  std::vector<IGraphics*> mClosedGraphics;
  bool mClosing = false;
};

}  // namespace igraphics
}  // namespace iplug
