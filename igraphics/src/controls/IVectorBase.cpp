#include "igraphics/controls/IVectorBase.h"

#include <cmath>
#include <cstring>

namespace iplug {
namespace igraphics {

const IColor& DefaultVColor(EVColor role)
{
  // Neutral greys that read on light and dark panels alike.
  static const IColor kDefaults[kNumVColors] = {
      IColor(0, 0, 0, 0),          // background: nothing
      IColor(255, 200, 200, 200),  // foreground
      IColor(255, 240, 240, 240),  // pressed
      IColor(255, 70, 70, 70),     // frame
      IColor(30, 255, 255, 255),   // highlight
      IColor(60, 0, 0, 0),         // shadow
      IColor(255, 255, 0, 0),      // extra 1
      IColor(255, 0, 255, 0),      // extra 2
      IColor(255, 0, 0, 255),      // extra 3
  };
  const int i = (role >= 0 && role < kNumVColors) ? role : kBG;
  return kDefaults[i];
}

IVectorColorSet::IVectorColorSet()
{
  for (int i = 0; i < kNumVColors; ++i)
    mColors[i] = DefaultVColor(static_cast<EVColor>(i));
}

IVectorColorSet::IVectorColorSet(std::initializer_list<IColor> colors) : IVectorColorSet()
{
  int i = 0;
  for (const IColor& c : colors)
  {
    if (i >= kNumVColors)
      break;
    mColors[i++] = c;
  }
}

const IColor& IVectorColorSet::GetColor(EVColor role) const
{
  return mColors[(role >= 0 && role < kNumVColors) ? role : kBG];
}

IVectorBase::IVectorBase(const IVectorStyle& style, const char* label) : mStyle(style)
{
  if (label)
    std::strncpy(mLabel, label, kMaxLabel - 1);
}

IBounds IVectorBase::MakeWidgetBounds(const IBounds& rect) const
{
  IBounds area = rect;
  if (mStyle.showLabel && mLabel[0])
    area.T = std::fmin(area.T + mStyle.labelText.mSize, area.B);

  // A fraction outside (0, 1] or NaN would turn the area inside out.
  float frac = mStyle.widgetFrac;
  if (!(frac > 0.f) || frac > 1.f)
    frac = 1.f;
  const float w = area.W() * frac;
  const float h = area.H() * frac;
  const float cx = area.MW();
  const float cy = area.MH();
  if (frac == 1.f)
    return area;  // exact: no rounding of the whole rectangle
  return IBounds(cx - 0.5f * w, cy - 0.5f * h, cx + 0.5f * w, cy + 0.5f * h);
}

}  // namespace igraphics
}  // namespace iplug
