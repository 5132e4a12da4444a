#pragma once
// Base class of every control: a rectangle in editor units, one or more
// normalised values (0..1) each of which may be bound to a parameter slot,
// state flags, blending and a dirty flag. Controls are made on the heap and
// handed to IGraphics::AttachControl, which owns them from then on.
// Everything here runs on the UI thread.

#include <initializer_list>
#include <string>
#include <vector>

#include "igraphics/IGraphicsStructs.h"

namespace iplug {
class IEditorDelegate;

namespace igraphics {

class IGraphics;

class IControl
{
public:
  // One value, bound to paramIdx (kNoParameter: bound to none).
  explicit IControl(const IBounds& bounds, int paramIdx = kNoParameter);
  // One value per listed slot, in order (the XY pad: x slot, then y slot).
  IControl(const IBounds& bounds, std::initializer_list<int> params);
  virtual ~IControl() = default;

  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  // Draws the control with the context's drawing calls (editor units). The
  // context has clipped drawing to the control's rectangle grown by 0.75
  // units, widened outward to whole device pixels.
  virtual void Draw(IGraphics& g) = 0;

  // --- mouse, in editor units; see IGraphics for how events are routed -----
  virtual void OnMouseDown(float x, float y, const IMouseMod& mod) {}
  virtual void OnMouseUp(float x, float y, const IMouseMod& mod) {}
  // dX, dY: movement since the previous event; never both zero.
  virtual void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) {}
  // Only for controls that do not treat a double-click as a press.
  virtual void OnMouseDblClick(float x, float y, const IMouseMod& mod) {}
  // d: whole notches, positive away from the user; never zero.
  virtual void OnMouseWheel(float x, float y, const IMouseMod& mod, float d) {}
  // Only while mouse-over tracking is enabled on the context.
  virtual void OnMouseOver(float x, float y, const IMouseMod& mod) {}
  virtual void OnMouseOut() {}

  // True: the second click of a double-click arrives as one more press
  // (OnMouseDown with the whole begin/end-edit road), as switches and captions want.
  bool GetMouseDblAsSingleClick() const { return mDblAsSingleClick; }
  void SetMouseDblAsSingleClick(bool single) { mDblAsSingleClick = single; }

  // --- attach steps (IGraphics::AttachControl), in this order --------------
  virtual void OnInit() {}      // the delegate and the context are known now
  virtual void OnResize() {}    // also on every SetRECT and context resize
  virtual void OnRescale() {}   // also on every draw-scale or screen-scale change
  virtual void OnAttached() {}  // the control is in the list; its index is final

  // --- values --------------------------------------------------------------
  int NVals() const { return static_cast<int>(mVals.size()); }
  // The slot bound to a value; kNoParameter for none or a bad value index.
  int GetParamIdx(int valIdx = 0) const;
  // 0 for a bad value index.
  double GetValue(int valIdx = 0) const;
  // Stores the value clamped to 0..1 (NaN is ignored). No redraw, nothing sent.
  void SetValue(double value, int valIdx = 0);

  // A value from the plug-in side (SendValueToEditor, the solo interlock):
  // ignored while the mouse holds the control and when equal (exactly) to the
  // value held; otherwise stored, clamped to 0..1, and the control is marked
  // for redrawing. Nothing goes back to the plug-in or the host. NaN and bad
  // value indices are ignored.
  virtual void ReceiveValue(double value, int valIdx = 0);

  // A user change: SetValue, then SetDirty(true, valIdx).
  void SetValueFromUserInput(double value, int valIdx = 0);

  // Marks the control for redrawing. With triggerAction, each value (or only
  // valIdx) that is bound to a slot then goes the user-edit road in value
  // order: the delegate's SendParameterValueFromUI(slot, value), then every
  // other attached control bound to that slot takes the value through ReceiveValue.
  // A closed editor sends nothing. When the editor is closed, or the gesture
  // that held the control ends (a resize), inside one of these edits, the
  // remaining values are not sent and the control shows its parameters' values.
  void SetDirty(bool triggerAction = true, int valIdx = kNoValIdx);
  // Every bound value takes its parameter's current value (no redraw, nothing sent).
  void ShowParameterValues();
  bool IsDirty() const { return mDirty; }
  void SetClean() { mDirty = false; }

  // --- state ---------------------------------------------------------------
  const IBounds& GetRECT() const { return mRECT; }
  // New rectangle: OnResize, then marked for redrawing.
  void SetRECT(const IBounds& bounds);

  void Hide(bool hide);
  bool IsHidden() const { return mHide; }
  // Disabled controls get no mouse events; disabling keeps the control drawn
  // at full opacity (blend weight 1.0) and marks it for redrawing.
  void SetDisabled(bool disable);
  bool IsDisabled() const { return mDisabled; }
  void SetIgnoreMouse(bool ignore) { mIgnoreMouse = ignore; }
  bool GetIgnoreMouse() const { return mIgnoreMouse; }
  const IBlend& GetBlend() const { return mBlend; }
  void SetBlend(const IBlend& blend) { mBlend = blend; }

  // True while a button went down on this control and has not been released.
  bool IsHeldByMouse() const;

  int GetTag() const { return mTag; }
  // Null until attached.
  IGraphics* GetUI() const { return mGraphics; }
  IEditorDelegate* GetDelegate() const { return mDelegate; }

private:
  friend class IGraphics;
  void SetAttachment(IGraphics* graphics, IEditorDelegate* delegate, int tag, const char* group);

  struct Val
  {
    int paramIdx = kNoParameter;
    double value = 0.;
  };

  IBounds mRECT;
  std::vector<Val> mVals;
  IBlend mBlend;
  IGraphics* mGraphics = nullptr;
  IEditorDelegate* mDelegate = nullptr;
  int mTag = kNoTag;
  std::string mGroup;
  bool mDirty = true;
  bool mHide = false;
  bool mDisabled = false;
  bool mIgnoreMouse = false;
  bool mDblAsSingleClick = false;
};

}  // namespace igraphics
}  // namespace iplug
