#pragma once
// Styling of vector-drawn controls: a set of nine role colours, a style record
// and the base class that keeps them.

#include <initializer_list>

#include "igraphics/IGraphicsStructs.h"

namespace iplug {
namespace igraphics {

// Roles of the colours in a vector style, in the order of the colour list.
enum EVColor
{
  kBG = 0,  // background fill
  kFG,      // foreground: handle / widget fill
  kPR,      // pressed: fill while the mouse holds the control
  kFR,      // frame: outlines
  kHL,      // highlight: laid over the widget on hover
  kSH,      // shadow: drop shadows and guide lines
  kX1,      // extra colours for controls that want them
  kX2,
  kX3,
  kNumVColors
};

// The framework's colour for each role, used where a set leaves one out.
const IColor& DefaultVColor(EVColor role);

class IVectorColorSet
{
public:
  // All roles at their defaults.
  IVectorColorSet();
  // The first entries of the list in role order; roles beyond the list (and
  // entries beyond kNumVColors) take or drop to the defaults.
  IVectorColorSet(std::initializer_list<IColor> colors);

  // Out-of-range roles give the background colour.
  const IColor& GetColor(EVColor role) const;

private:
  IColor mColors[kNumVColors];
};

// An aggregate, filled by field name; fields left out keep these defaults.
struct IVectorStyle
{
  bool hideCursor = true;
  bool showLabel = true;
  bool showValue = true;
  bool drawFrame = true;
  bool drawShadows = true;
  bool emboss = false;
  float roundness = 0.f;
  float frameThickness = 1.f;
  float shadowOffset = 3.f;
  float widgetFrac = 1.f;
  float angle = 0.f;
  IVectorColorSet colorSet;
  ITextFormat labelText;
  ITextFormat valueText;
};

// What a vector-drawn control keeps besides its IControl part: the style, the
// label, and the working area it derives from its rectangle.
class IVectorBase
{
public:
  IVectorBase(const IVectorStyle& style, const char* label = "");
  virtual ~IVectorBase() = default;

  const IColor& GetColor(EVColor role) const { return mStyle.colorSet.GetColor(role); }

  // The rectangle scaled about its centre by the widget fraction; the part of
  // a control that holds the widget (the label and value lines lie outside it).
  IBounds MakeWidgetBounds(const IBounds& rect) const;

protected:
  static constexpr int kMaxLabel = 128;
  IVectorStyle mStyle;
  char mLabel[kMaxLabel] = {};
};

}  // namespace igraphics
}  // namespace iplug
