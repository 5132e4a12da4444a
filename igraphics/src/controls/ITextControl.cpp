/*
 * Draws an optional background fill and then the string, both over the control's rectangle with
 * its blend. A zero-alpha background or an empty string skips that part; a null string is stored
 * as empty.
 */
#include "igraphics/controls/ITextControl.h"

#include "igraphics/IGraphics.h"

namespace iplug {
namespace igraphics {

ITextControl::ITextControl(const IBounds& bounds, const char* str, const ITextFormat& text,
                           const IColor& bgColor, int paramIdx)
  : IControl(bounds, paramIdx),
    mStr(str ? str : ""),
    mText(text),
    mBGColor(bgColor)
{}

void ITextControl::Draw(IGraphics& g)
{
  if (mBGColor.A > 0)
    g.FillRect(mBGColor, GetRECT(), &GetBlend());
  if (!mStr.empty())
    g.DrawText(mText, mStr.c_str(), GetRECT(), &GetBlend());
}

}  // namespace igraphics
}  // namespace iplug
