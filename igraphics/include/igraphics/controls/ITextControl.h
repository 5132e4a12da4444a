#pragma once
// A control that shows one line of text over a background colour.

#include <string>

#include "igraphics/IControl.h"

namespace iplug {
namespace igraphics {

class ITextControl : public IControl
{
public:
  ITextControl(const IBounds& bounds, const char* str = "", const ITextFormat& text = ITextFormat(),
               const IColor& bgColor = COLOR_TRANSPARENT, int paramIdx = kNoParameter);

  // Fills the rectangle with the background colour (nothing when it is fully
  // transparent), then draws the text in the format, aligned in the rectangle.
  void Draw(IGraphics& g) override;

  const char* GetStr() const { return mStr.c_str(); }

protected:
  std::string mStr;
  ITextFormat mText;
  IColor mBGColor;
};

}  // namespace igraphics
}  // namespace iplug
