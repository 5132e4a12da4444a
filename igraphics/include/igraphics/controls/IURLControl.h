#pragma once
// A text link: a press with any button opens its web address in the system's
// browser, provided the machine is online; otherwise nothing happens.

#include <string>

#include "igraphics/controls/ITextControl.h"

namespace iplug {
namespace igraphics {

class IURLControl : public ITextControl
{
public:
  IURLControl(const IBounds& bounds, const char* label, const char* url,
              const ITextFormat& text = ITextFormat(), const IColor& bgColor = COLOR_TRANSPARENT,
              const IColor& mouseOverColor = COLOR_WHITE, const IColor& clickedColor = COLOR_RED);

  // Background, then the label underlined in the text colour (the clicked
  // colour once clicked, the mouse-over colour while hovered).
  void Draw(IGraphics& g) override;
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseOver(float x, float y, const IMouseMod& mod) override;
  void OnMouseOut() override;

  const char* GetURL() const { return mURL.c_str(); }
  bool WasClicked() const { return mClicked; }

private:
  std::string mURL;
  IColor mMOColor;
  IColor mCLColor;
  bool mClicked = false;
  bool mMouseIsOver = false;
};

}  // namespace igraphics
}  // namespace iplug
