/*
 * Link-style text control: draws its label in a colour picked by hover and clicked state,
 * underlines it to match the text alignment, and opens its URL on a press. The mouse handlers only
 * set the hover and clicked flags, and Draw reads them on the next repaint. The hover handlers
 * mark the control dirty only when the flag actually changes, which avoids needless repaints.
 */
#include "igraphics/controls/IURLControl.h"

#include "igraphics/IGraphics.h"

namespace iplug {
namespace igraphics {

IURLControl::IURLControl(const IBounds& bounds, const char* label, const char* url, const ITextFormat& text,
                         const IColor& bgColor, const IColor& mouseOverColor, const IColor& clickedColor)
  : ITextControl(bounds, label, text, bgColor),
    mURL(url ? url : ""),
    mMOColor(mouseOverColor),
    mCLColor(clickedColor)
{}

void IURLControl::Draw(IGraphics& g)
{
  const IBlend* blend = &GetBlend();
  const IBounds& r = GetRECT();
  if (mBGColor.A > 0)
    g.FillRect(mBGColor, r, blend);
  if (mStr.empty())
    return;

  // The format is copied so that the hover or clicked colour never overwrites the stored one. When
  // both flags are set, hover takes precedence.
  ITextFormat text = mText;
  if (mMouseIsOver)
    text.mFGColor = mMOColor;
  else if (mClicked)
    text.mFGColor = mCLColor;
  g.DrawText(text, mStr.c_str(), r, blend);

  // The underline spans the text as laid out by its alignment.
  const float w = g.MeasureText(text, mStr.c_str());
  float l = r.L;
  // Example: centred text 40 wide in a rectangle whose middle is 100 gives an underline running
  // from 80 to 120.
  if (text.mAlign == kAlignCenter)
    l = r.MW() - 0.5f * w;
  else if (text.mAlign == kAlignFar)
    l = r.R - w;
  // The default case assumes vertically centred text, so the baseline sits half the font size
  // below the rectangle's middle.
  float baseline = r.MH() + 0.5f * text.mSize;
  if (text.mVAlign == kVAlignTop)
    baseline = r.T + text.mSize;
  else if (text.mVAlign == kVAlignBottom)
    baseline = r.B;
  g.DrawLine(text.mFGColor, l, baseline, l + w, baseline, blend, 1.f);
}

void IURLControl::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  IGraphics* ui = GetUI();
  if (!ui)
    return;
  // Offline or refused: silently nothing (IGraphics asks the platform first).
  if (!mURL.empty())
    ui->OpenURL(mURL.c_str());
  ui->ReleaseMouseCapture();
  // The clicked flag is never cleared here, so once a link has been clicked it keeps the clicked
  // colour whenever the pointer is not over it.
  mClicked = true;
  SetDirty(false);
}

void IURLControl::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  if (!mMouseIsOver)
  {
    mMouseIsOver = true;
    SetDirty(false);
  }
}

void IURLControl::OnMouseOut()
{
  if (mMouseIsOver)
  {
    mMouseIsOver = false;
    SetDirty(false);
  }
}

}  // namespace igraphics
}  // namespace iplug
