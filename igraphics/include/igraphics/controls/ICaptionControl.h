#pragma once
// Shows the display text of a parameter. For a list parameter it adds a small
// arrow and, on a press, pops up the list to choose from.

#include <memory>
#include <string>

#include "igraphics/controls/ITextControl.h"

namespace iplug {
namespace igraphics {

class ICaptionControl : public ITextControl
{
public:
  ICaptionControl(const IBounds& bounds, int paramIdx, const ITextFormat& text = ITextFormat(),
                  const IColor& bgColor = COLOR_TRANSPARENT, bool showParamLabel = true);
  ~ICaptionControl() override;

  void Draw(IGraphics& g) override;
  // Lets go of the pointer, pops up the list under the caption with the
  // current entry checked, sends a chosen entry that differs from the value,
  // and ends the edit that the press began once the menu has closed.
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnResize() override;

  // The text the caption shows for its current value: the parameter's
  // display text, followed by its unit label when that is asked for.
  std::string CaptionText() const;

  // Set up for list parameters only; empty otherwise.
  bool HasArrow() const { return mHasArrow; }
  // Corners: top left, top right, bottom middle (editor units).
  void GetArrow(float& x1, float& y1, float& x2, float& y2, float& x3, float& y3) const;

  static const IColor kArrowColor;
  static const IColor kArrowHoverColor;

private:
  bool IsList() const;

  // Cleared by the destructor: the modal menu lets the window system run, and
  // the host may close the editor before the menu returns.
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
  bool mShowParamLabel;
  bool mHasArrow = false;
  float mTri[6] = {};
};

}  // namespace igraphics
}  // namespace iplug
