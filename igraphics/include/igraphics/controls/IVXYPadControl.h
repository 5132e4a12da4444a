#pragma once
// A square pad that sets two parameters at once: x left to right, y bottom to
// top. The handle jumps under the pointer and follows it, kept on the pad.

#include <initializer_list>

#include "igraphics/IControl.h"
#include "igraphics/controls/IVectorBase.h"

namespace iplug {
namespace igraphics {

class IVXYPadControl : public IControl, public IVectorBase
{
public:
  // params: the x slot, then the y slot.
  IVXYPadControl(const IBounds& bounds, std::initializer_list<int> params, const char* label = "",
                 const IVectorStyle& style = IVectorStyle(), float handleRadius = 10.f);

  void Draw(IGraphics& g) override;
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  // Both values back to their parameters' defaults.
  void OnMouseDblClick(float x, float y, const IMouseMod& mod) override;
  void OnResize() override;

  // Where the handle's centre is drawn for the current values (editor units).
  float HandleX() const;
  float HandleY() const;
  // Pressed from the press until the release, and only while the mouse still
  // holds the pad: a gesture ended by a resize leaves no pressed handle behind.
  bool IsPressed() const { return mMouseDown && IsHeldByMouse(); }

private:
  double DefaultValue(int valIdx) const;

  IBounds mWidgetBounds;
  float mHandleRadius;
  bool mMouseDown = false;
};

}  // namespace igraphics
}  // namespace iplug
