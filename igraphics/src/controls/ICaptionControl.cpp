#include "igraphics/controls/ICaptionControl.h"

#include "igraphics/IGraphics.h"
#include "iplug/IEditorDelegate.h"

namespace iplug {
namespace igraphics {

namespace {
constexpr float kArrowW = 8.f;
constexpr float kArrowH = 5.f;
}  // namespace

const IColor ICaptionControl::kArrowColor = COLOR_BLACK;
const IColor ICaptionControl::kArrowHoverColor = COLOR_WHITE;

ICaptionControl::ICaptionControl(const IBounds& bounds, int paramIdx, const ITextFormat& text,
                                 const IColor& bgColor, bool showParamLabel)
  : ITextControl(bounds, "", text, bgColor, paramIdx),
    mShowParamLabel(showParamLabel)
{
  // A second click of a double-click opens the menu again, as a press would.
  SetMouseDblAsSingleClick(true);
}

ICaptionControl::~ICaptionControl()
{
  *mAlive = false;
}

bool ICaptionControl::IsList() const
{
  const IEditorDelegate* dlg = GetDelegate();
  const IParam* param = dlg ? dlg->ParamAt(GetParamIdx()) : nullptr;
  return param && param->NDisplayTexts() > 0;
}

void ICaptionControl::OnResize()
{
  // The arrow sits centred in the right-hand fifth of the rectangle.
  mHasArrow = IsList();
  if (!mHasArrow)
    return;
  const IBounds& r = GetRECT();
  const float fifthL = r.R - 0.2f * r.W();
  const float cx = 0.5f * (fifthL + r.R);
  const float l = cx - 0.5f * kArrowW;
  const float t = r.MH() - 0.5f * kArrowH;
  mTri[0] = l;
  mTri[1] = t;
  mTri[2] = l + kArrowW;
  mTri[3] = t;
  mTri[4] = cx;
  mTri[5] = t + kArrowH;
}

void ICaptionControl::GetArrow(float& x1, float& y1, float& x2, float& y2, float& x3, float& y3) const
{
  x1 = mTri[0];
  y1 = mTri[1];
  x2 = mTri[2];
  y2 = mTri[3];
  x3 = mTri[4];
  y3 = mTri[5];
}

std::string ICaptionControl::CaptionText() const
{
  std::string out;
  const IEditorDelegate* dlg = GetDelegate();
  const IParam* param = dlg ? dlg->ParamAt(GetParamIdx()) : nullptr;
  if (!param)
    return out;
  param->ParamDisplayText(GetValue(), true, out);
  if (mShowParamLabel && param->Label()[0])
  {
    out += ' ';
    out += param->Label();
  }
  return out;
}

void ICaptionControl::Draw(IGraphics& g)
{
  // The text follows the value the control holds, which the host side and
  // the menu both change.
  mStr = CaptionText();
  ITextControl::Draw(g);
  if (mHasArrow)
    g.FillTriangle(kArrowColor, mTri[0], mTri[1], mTri[2], mTri[3], mTri[4], mTri[5], &GetBlend());
}

void ICaptionControl::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  IGraphics* ui = GetUI();
  IEditorDelegate* dlg = GetDelegate();
  const int paramIdx = GetParamIdx();
  const IParam* param = dlg ? dlg->ParamAt(paramIdx) : nullptr;
  if (!ui || !param || param->NDisplayTexts() <= 0)
    return;  // nothing to choose from: the release ends the edit as usual

  // The menu is modal; the gesture ends here rather than at the release.
  ui->ReleaseMouseCapture();

  const std::string current = CaptionText();
  IPopupMenu menu;
  for (int i = 0; i < param->NDisplayTexts(); ++i)
  {
    const char* text = param->DisplayTextAtIndex(i);
    std::string entry = text ? text : "";
    const bool checked =
        (mShowParamLabel && param->Label()[0] ? entry + ' ' + param->Label() : entry) == current;
    menu.AddItem(entry, checked);
  }

  const IBounds& r = GetRECT();
  const std::shared_ptr<bool> alive = mAlive;
  const int chosen = ui->CreatePopupMenu(menu, r.L, r.B);
  if (!*alive || ui->IsClosed())
  {
    // The editor closed under the menu: no value, but the host's edit still ends.
    dlg->EndInformHostOfParamChangeFromUI(paramIdx);
    return;
  }
  double entryValue = 0.;
  if (chosen >= 0 && chosen < param->NDisplayTexts() && param->DisplayTextAtIndex(chosen, &entryValue))
  {
    const double normalized = param->ParamToNormalised(entryValue);
    if (normalized != GetValue())
    {
      SetValue(normalized);
      SetDirty(true);
    }
  }
  dlg->EndInformHostOfParamChangeFromUI(paramIdx);
}

}  // namespace igraphics
}  // namespace iplug
