#pragma once
// The one interface between the graphics context and a windowing system.
//
// A graphics context (IGraphics) owns exactly one platform object, made by
// MakeGraphicsPlatform() when the context is made. Which implementation that
// is gets fixed at build time (CMake option FLARN_GRAPHICS_PLATFORM: "headless"
// or "win32"); both implement everything below.
//
// Threads: every call, in both directions, happens on the UI thread (the
// thread that opened the window). A platform that paces painting from another
// thread (a vertical-blank thread) must only post a message to the UI thread
// from there and call IGraphics on the UI thread.
//
// Units: the platform speaks device pixels of its window's client area
// (origin top left, y down), except where a comment says otherwise. The
// context converts: device = editor units x IGraphics::GetTotalScale().
//
// Calls from the platform into the context (all UI thread):
//   - mouse:  IGraphics::OnMouseDown / OnMouseUp / OnMouseDrag / OnMouseDblClick /
//             OnMouseWheel / OnMouseOver / OnMouseOut, positions in EDITOR UNITS
//             (divide client pixels by GetTotalScale()), wheel in notches
//             (raw wheel delta / 120, not rounded: the context truncates).
//   - paint:  before each paced repaint, read WindowDpiScale() and pass a change
//             to IGraphics::SetScreenScale(); then IGraphics::PaintDirty(), which
//             draws the dirty areas and calls PresentArea() for each of them.
//             For an OS repaint of an already drawn window (WM_PAINT) blit
//             IGraphics::GetSurface() without drawing anything.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "igraphics/draw/Geometry.h"
#include "igraphics/draw/Surface.h"

namespace iplug {
namespace igraphics {

class IGraphics;

// One entry of a pop-up menu.
struct IPopupMenuItem
{
  std::string mText;
  bool mChecked = false;
  bool mEnabled = true;
};

// A flat pop-up menu without a title line; the answer is an item index.
struct IPopupMenu
{
  std::vector<IPopupMenuItem> mItems;

  void AddItem(const std::string& text, bool checked = false) { mItems.push_back({text, checked, true}); }
  int NItems() const { return static_cast<int>(mItems.size()); }
};

// A font installed for this process only. Destroying the object removes the
// font from the process again (RemoveFontMemResourceEx on Windows).
class IPlatformFontInstall
{
public:
  virtual ~IPlatformFontInstall() = default;
};

// What a system font is asked for: the family name as its face (at most 32
// characters are used), weight 700 or 400, italic and underline.
struct PlatformFontRequest
{
  std::string mFace;
  int mWeight = 400;
  bool mItalic = false;
  bool mUnderline = false;
};

// A system font object (an HFONT on Windows). Destroying it frees the handle.
class IPlatformSystemFont
{
public:
  virtual ~IPlatformSystemFont() = default;
  // The face name the system reports for this font (GetTextFace).
  virtual std::string FaceName() const = 0;
  // The font file's bytes as the system holds them: first as a collection
  // ('ttcf'); when that fails, as a single font. False when neither works.
  virtual bool ReadFontData(std::vector<uint8_t>& data, bool& isCollection) const = 0;
};

class IGraphicsPlatform
{
public:
  virtual ~IGraphicsPlatform() = default;

  // The context that owns this platform, given once right after the platform
  // is made. A platform that delivers input and paints by itself (Win32) calls
  // back into it; one driven from outside (headless) ignores it.
  virtual void SetGraphics(IGraphics* graphics) { (void)graphics; }

  // --- window --------------------------------------------------------------
  // Opens the editor's child window inside `parent` (an HWND on Windows; any
  // non-null pointer on the headless platform) with a client area of
  // widthPx x heightPx device pixels, and starts paced repainting at `fps`
  // (the Win32 vertical-blank pacing accepts only 60 and reports other rates
  // with "If you want to run at frame rates other than 60FPS"). Returns the
  // platform window handle, or nullptr on failure. Called at most once per
  // context before CloseWindow().
  virtual void* OpenWindow(void* parent, int widthPx, int heightPx, int fps) = 0;
  // Stops pacing and destroys the window; nothing when none is open.
  virtual void CloseWindow() = 0;
  virtual bool WindowIsOpen() const = 0;
  // Resizes the open child window's client area (device pixels). The host's
  // windows around it are the host's business. Nothing when no window is open.
  virtual void ResizeWindow(int widthPx, int heightPx) = 0;
  // Integer pixel density of the open window: 1 when its dots per inch are
  // 96 or unknown, otherwise dpi / 96 rounded; 1 while no window is open.
  // The context reads it right after OpenWindow (and the platform before each
  // paced repaint, see the top of this file).
  virtual int WindowDpiScale() const = 0;
  // The same rule for `parent`, the window an editor is about to open in; 1
  // when unknown. The context takes it before anything sizes a new editor,
  // so that an opening is sized at its final scale from the start.
  virtual int ParentDpiScale(void* parent) const = 0;
  // Shows `area` (device pixels, already clipped to the surface) of the
  // freshly drawn surface on screen. The surface is the window's back buffer:
  // same size as the client area, premultiplied RGBA8.
  virtual void PresentArea(const draw::Surface& surface, const draw::RectI& area) = 0;

  // --- mouse ---------------------------------------------------------------
  // Routes all mouse input to the window while captured (SetCapture /
  // ReleaseCapture). The context captures on every press it passes to a control.
  virtual void SetMouseCapture(bool capture) = 0;
  // hide = true hides the pointer; with returnToStart it is put back, when
  // shown again, where it was at the moment it was hidden. hide = false shows it.
  virtual void HideCursor(bool hide, bool returnToStart) = 0;
  // Moves the pointer to a client position (device pixels).
  virtual void MoveCursor(float xPx, float yPx) = 0;

  // --- system services -----------------------------------------------------
  // Shows a modal system pop-up menu with its top left corner at a client
  // position (device pixels) and waits for it to close. Returns the chosen
  // item's index, or -1 when it was closed without a choice.
  virtual int ShowPopupMenu(const IPopupMenu& menu, float xPx, float yPx) = 0;
  // True when the machine reports a network connection.
  virtual bool IsOnline() const = 0;
  // Opens a web address with the system's default handler ("open"). True
  // when the system accepted it. Does not block on the browser.
  virtual bool OpenURL(const char* url) = 0;

  // --- fonts ---------------------------------------------------------------
  // Installs font bytes for this process only (other processes never see it).
  // Null on failure.
  virtual std::unique_ptr<IPlatformFontInstall> InstallFontFromMemory(const uint8_t* data, size_t size) = 0;
  // Makes a system font (default character set, TrueType output precision).
  // Null on failure.
  virtual std::unique_ptr<IPlatformSystemFont> CreateSystemFont(const PlatformFontRequest& request) = 0;
};

// The platform this build uses; defined by exactly one platform source file.
std::unique_ptr<IGraphicsPlatform> MakeGraphicsPlatform();

}  // namespace igraphics
}  // namespace iplug
