#pragma once
// The editor's graphics context: owns the controls (attach order = index =
// drawing order), the tag map, the back buffer the controls draw into, the
// per-context bitmap cache and one platform window (IGraphicsPlatform).
//
// Units: controls, mouse entry points and drawing calls use editor units.
// The back buffer and the platform use device pixels:
//   window size = (int)(Width() x draw scale) x screen scale  by  (int)(Height() x draw scale) x screen scale
//   device      = editor units x GetTotalScale(), total scale = draw scale x screen scale.
// Threads: UI thread only, except that the bitmap cache and the font caches
// are guarded by locks of their own.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "igraphics/IBitmapHandle.h"
#include "igraphics/IControl.h"
#include "igraphics/IGraphicsPlatform.h"
#include "igraphics/IGraphicsStructs.h"
#include "igraphics/draw/Canvas.h"
#include "igraphics/draw/Surface.h"

namespace iplug {
namespace igraphics {

class IGEditorDelegate;
class BitmapCache;

class IGraphics
{
public:
  // The context of an editor of width x height editor units at draw scale
  // `scale` (limits: half and twice it), painting at `fps`. `module` is the
  // module handle the embedded resources are searched in. The platform is
  // this build's (MakeGraphicsPlatform) unless one is given.
  IGraphics(IGEditorDelegate& dlg, int width, int height, int fps, float scale, void* module,
            std::unique_ptr<IGraphicsPlatform> platform = nullptr);
  // Closes the window if open, destroys the controls, empties the bitmap
  // cache and stops being a user of the process-wide font caches.
  virtual ~IGraphics();

  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  // --- lifetime across host re-entry -------------------------------------
  // Every call that can reach the host (an edit, a resize, a context menu)
  // runs inside a dispatch: a platform message, a mouse entry point, a
  // resize, a control's edit. A host may close the editor from inside such a
  // call, so the context counts the dispatches it is inside and is not
  // destroyed before the outermost one has unwound. Null-safe.
  class DispatchScope
  {
  public:
    explicit DispatchScope(IGraphics* graphics);
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

  private:
    IGraphics* mGraphics;
  };

  // The owner's close. The context stops taking events and asking the host
  // for anything, ends a gesture in progress (the host gets its endEdits) and
  // closes the window. It stays in memory until destroyed.
  void Close();
  // Destroys the context at once when no dispatch is running, otherwise when
  // the outermost one has unwound. The caller must not use it afterwards.
  static void DestroyWhenUnwound(IGraphics* graphics);
  // True once Close has been called: whatever is still unwinding sends
  // nothing more.
  bool IsClosed() const { return mClosed; }
  int DispatchDepth() const { return mDispatchDepth; }

  IGEditorDelegate& GetDelegate() const { return mDelegate; }
  IGraphicsPlatform& GetPlatform() const { return *mPlatform; }

  // --- window --------------------------------------------------------------
  // Reads the screen scale from the platform, sizes the back buffer and opens
  // the child window. Returns the platform window, nullptr on failure or when
  // already open.
  void* OpenWindow(void* parent);
  // Releases any mouse gesture, closes the window and empties the bitmap
  // cache. The controls stay until the context is destroyed.
  void CloseWindow();
  bool WindowIsOpen() const;

  // --- size and scale ------------------------------------------------------
  int Width() const { return mWidth; }    // editor units
  int Height() const { return mHeight; }  // editor units
  int FPS() const { return mFPS; }
  float GetDrawScale() const { return mDrawScale; }
  int GetScreenScale() const { return mScreenScale; }
  float GetTotalScale() const { return mDrawScale * static_cast<float>(mScreenScale); }
  int WindowWidth() const;   // device pixels
  int WindowHeight() const;  // device pixels

  // GraphicsResize: width/height through the delegate's ConstrainEditorSize,
  // scale clamped to the limits; returns at once when nothing changes.
  // Otherwise: the mouse gesture is released, the new values stored, the
  // window size passed to the delegate's EditorResizeFromUI with the flag,
  // the child window resized, every control told (OnResize, OnRescale) and
  // marked dirty, the back buffer resized. Non-finite scales are ignored, and
  // so is every resize once closed; a host that closes the editor from inside
  // the endEdits or the resize request stops the resize there.
  void GraphicsResize(int width, int height, float scale, bool needsPlatformResize = true);
  // Integer pixel density of the window (values below 1 count as 1). A
  // change resizes the window, tells the delegate (with platform resize) and
  // repaints everything.
  void SetScreenScale(int scale);
  // Before the window opens: takes the pixel density of the parent window
  // it will open in, without telling the delegate, so that no size at the
  // wrong scale reaches the host. Nothing while a window is open.
  void SetScreenScaleFromParent(void* parent);

  // --- controls ------------------------------------------------------------
  // Takes ownership. A tag >= 0 already in the tag map refuses the control:
  // it is destroyed and nullptr returned. Otherwise: the tag is entered, the
  // control learns delegate and context, OnInit, OnResize, OnRescale, it is
  // appended to the list, then OnAttached. Returns the control.
  IControl* AttachControl(IControl* control, int tag = kNoTag, const char* group = "");
  // Control by attach index, nullptr outside 0..NControls()-1.
  IControl* GetControl(int idx) const;
  IControl* ControlAt(int idx) const { return GetControl(idx); }
  IControl* GetControlWithTag(int tag) const;
  int GetControlIdx(const IControl* control) const;  // -1 when not attached
  int NControls() const { return static_cast<int>(mControls.size()); }
  void RemoveAllControls();

  // A slot's value from the plug-in side: every control value bound to the
  // slot gets ReceiveValue.
  void SetControlValueFromDelegate(int paramIdx, double normalizedValue);
  // After a user edit of `source`: every other control value bound to the slot gets ReceiveValue.
  void UpdatePeerControls(const IControl* source, int paramIdx, double normalizedValue);

  // --- painting ------------------------------------------------------------
  void SetAllControlsDirty();
  bool IsDirty() const;
  // Repaints what is dirty: each dirty visible control contributes its clip
  // area (its rectangle grown by 0.75 units, widened outward to whole device
  // pixels); overlapping areas are merged; in each area every visible control
  // that touches it is drawn in attach order, clipped to its own clip area,
  // onto a cleared background; each area is presented through the platform.
  // Returns the number of areas presented (0 when nothing was dirty or no
  // window is open).
  int PaintDirty();
  // The back buffer (device pixels); empty while no window is open.
  const draw::Surface& GetSurface() const { return mSurface; }
  // Device-pixel clip area of a control (see PaintDirty).
  draw::RectI ControlClipArea(const IControl& control) const;

  // --- drawing calls, editor units, valid only inside IControl::Draw ------
  // Frame k (from 1, clamped) of the bitmap's strip, centred in bounds at its
  // frame size. Nothing for an empty or undecoded bitmap.
  void DrawBitmap(const IBitmapHandle& bitmap, const IBounds& bounds, int frame = 1,
                  const IBlend* blend = nullptr);
  void FillRect(const IColor& color, const IBounds& bounds, const IBlend* blend = nullptr);
  void DrawRect(const IColor& color, const IBounds& bounds, const IBlend* blend = nullptr,
                float thickness = 1.f);
  void DrawLine(const IColor& color, float x1, float y1, float x2, float y2, const IBlend* blend = nullptr,
                float thickness = 1.f);
  void FillCircle(const IColor& color, float cx, float cy, float r, const IBlend* blend = nullptr);
  void DrawCircle(const IColor& color, float cx, float cy, float r, const IBlend* blend = nullptr,
                  float thickness = 1.f);
  void FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                    const IBlend* blend = nullptr);
  // Text in the format's font, size and alignment inside bounds. A font ID
  // the process has not registered draws nothing and reports
  // "No font found - did you forget to load it?".
  void DrawText(const ITextFormat& text, const char* str, const IBounds& bounds,
                const IBlend* blend = nullptr);
  // Width of the text in editor units; 0 without the font.
  float MeasureText(const ITextFormat& text, const char* str) const;
  // Narrows the clip further to bounds until the current control's Draw returns.
  void PathClipRegion(const IBounds& bounds);
  // The canvas for anything else (transform: editor units to device pixels);
  // nullptr outside painting.
  draw::Canvas* GetCanvas() const { return mPainting ? mCanvas.get() : nullptr; }

  // --- mouse entry points (from the platform), editor units ---------------
  // Press: the pointer search picks the control. A right press on a control
  // with a bound slot asks the host for its context menu for the first bound
  // slot (at the press point in device pixels) and the control gets nothing.
  // Any other press begins an edit for every bound slot, captures the mouse
  // and passes the press to the control.
  void OnMouseDown(float x, float y, const IMouseMod& mod);
  // The captured control gets the release, then the edits begun at the press end.
  void OnMouseUp(float x, float y, const IMouseMod& mod);
  // Movement with a button held; goes to the captured control unless dX = dY = 0.
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod);
  // Controls that want it get a press; the others get OnMouseDblClick and the
  // pointer is let go at once (no begin or end of an edit).
  void OnMouseDblClick(float x, float y, const IMouseMod& mod);
  // notches = raw wheel delta / 120; the control under the pointer gets
  // trunc(notches), unless that is 0. No capture.
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float notches);
  // Hover, only while mouse-over tracking is enabled (off by default).
  void OnMouseOver(float x, float y, const IMouseMod& mod);
  void OnMouseOut();
  void EnableMouseOver(bool enable) { mEnableMouseOver = enable; }

  // Pointer search: from the last attached control to the first, skipping
  // hidden, mouse-ignoring and disabled ones; half-open containment.
  IControl* GetMouseControl(float x, float y) const;
  IControl* GetCapturedControl() const { return mCapturedControl; }
  // Lets go of the pointer: the captured control gets no further events and
  // the edits begun at its press are NOT ended (a control that lets go inside
  // its own press, like a caption opening its menu, ends them itself). A
  // hidden cursor is shown again.
  void ReleaseMouseCapture();
  // Hides (and with lock, later restores the position of) the pointer.
  void HideMouseCursor(bool hide = true, bool lock = true);
  void MoveMouseCursor(float x, float y);  // editor units

  // --- system services for controls ---------------------------------------
  // Modal pop-up menu with its top left corner at (x, y) editor units;
  // the chosen index or -1.
  int CreatePopupMenu(const IPopupMenu& menu, float x, float y);
  // Opens the address only when the platform reports a connection.
  bool OpenURL(const char* url);

  // --- resources -----------------------------------------------------------
  // Installs and registers a font under fontID (process-wide caches). False,
  // with "Could not locate font %s\n", when anything fails.
  bool AcquireFont(const char* fontID, const char* fileName);
  // Loads a bitmap through this context's cache; targetScale 0 means the
  // current screen scale. Empty handle and "Bitmap not found" when no name
  // variant resolves or the extension is not png/jpg/jpeg.
  IBitmapHandle AcquireBitmap(const char* name, int nStates = 1, bool framesAreHorizontal = false,
                              int targetScale = 0);
  int NCachedBitmaps() const;
  // Decodes done by this context since it was made (cache misses).
  int NBitmapDecodes() const;

private:
  void SetSurfaceSize();
  void EndGesture();
  void DrawControl(IControl& control, const draw::RectI& area);
  draw::Paint PaintOf(const IColor& color, const IBlend* blend) const;

  IGEditorDelegate& mDelegate;
  void* mModule;
  std::unique_ptr<IGraphicsPlatform> mPlatform;
  std::unique_ptr<BitmapCache> mBitmapCache;
  int mNDecodes = 0;

  int mWidth;
  int mHeight;
  int mFPS;
  float mDrawScale;
  float mMinScale;
  float mMaxScale;
  int mScreenScale = 1;

  std::vector<std::unique_ptr<IControl>> mControls;
  std::map<int, IControl*> mTagMap;

  draw::Surface mSurface;
  std::unique_ptr<draw::Canvas> mCanvas;
  bool mPainting = false;

  int mDispatchDepth = 0;
  bool mClosed = false;
  bool mDeletePending = false;

  IControl* mCapturedControl = nullptr;
  std::vector<int> mGestureParams;  // slots whose edit began at the press
  IControl* mMouseOverControl = nullptr;
  bool mEnableMouseOver = false;
  bool mCursorHidden = false;
};

// 1.0 for any editor height.
float ScreenScaleForHeight(int height);

// A new context on the heap for the delegate, given the module handle
// recorded at module entry. The delegate owns it.
IGraphics* CreateGraphicsContext(IGEditorDelegate& dlg, int width, int height, int fps, float scale);

}  // namespace igraphics
}  // namespace iplug
