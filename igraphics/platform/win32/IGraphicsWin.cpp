#include "IGraphicsWin.h"

#include <windowsx.h>

#include <mutex>
#include <vector>

#include "WinDpi.h"
#include "WinFonts.h"
#include "WinPopupMenu.h"
#include "WinUrl.h"
#include "igraphics/IGraphics.h"
#include "iplug/IPlugLogger.h"
#include "iplug/IPlugModule.h"

namespace iplug {
namespace igraphics {

namespace {

constexpr wchar_t kWindowClassName[] = L"IGraphicsWin";
constexpr UINT_PTR kPaintTimerId = 2;
constexpr UINT kPaintTimerMs = 15;

HINSTANCE ModuleInstance()
{
  if (gHINSTANCE)
    return static_cast<HINSTANCE>(gHINSTANCE);
  // Before the module entry ran (or in a static test build): the module that
  // holds this code, so the class never lands on the host's executable.
  HMODULE self = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ModuleInstance), &self);
  return self;
}

// One class registration per module, shared by every open editor and
// unregistered with the last one, so an unloaded module leaves no class behind.
class WindowClass
{
public:
  static bool Acquire(WNDPROC proc)
  {
    std::lock_guard<std::mutex> lock(Mutex());
    if (Count() == 0)
    {
      WNDCLASSEXW wc = {};
      wc.cbSize = sizeof(wc);
      // Own DC: the GL context stays bound to one device context. Double-clicks
      // arrive as such.
      wc.style = CS_OWNDC | CS_DBLCLKS;
      wc.lpfnWndProc = proc;
      wc.hInstance = ModuleInstance();
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      wc.lpszClassName = kWindowClassName;
      if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;
    }
    ++Count();
    return true;
  }

  static void Release()
  {
    std::lock_guard<std::mutex> lock(Mutex());
    if (Count() > 0 && --Count() == 0)
      UnregisterClassW(kWindowClassName, ModuleInstance());
  }

private:
  static std::mutex& Mutex()
  {
    static std::mutex m;
    return m;
  }
  static int& Count()
  {
    static int count = 0;
    return count;
  }
};

}  // namespace

IGraphicsWin::~IGraphicsWin()
{
  CloseWindow();
}

void IGraphicsWin::ReleaseWindowClass()
{
  if (mHoldsClass)
    WindowClass::Release();
  mHoldsClass = false;
}

// --- window ----------------------------------------------------------------

void* IGraphicsWin::OpenWindow(void* parent, int widthPx, int heightPx, int fps)
{
  HWND parentWnd = static_cast<HWND>(parent);
  if (mHWND || !parentWnd || !IsWindow(parentWnd) || widthPx <= 0 || heightPx <= 0)
    return nullptr;
  ReleaseWindowClass();  // left from a window the host destroyed
  if (!WindowClass::Acquire(&IGraphicsWin::WndProc))
    return nullptr;
  mHoldsClass = true;

  mParent = parentWnd;
  mLastParent = parentWnd;
  HWND hwnd =
      CreateWindowExW(0, kWindowClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0,
                      0, widthPx, heightPx, parentWnd, nullptr, ModuleInstance(), this);
  if (!hwnd)
  {
    mParent = nullptr;
    ReleaseWindowClass();
    return nullptr;
  }
  mHWND = hwnd;
  // Without OpenGL the window still shows the editor, through GDI.
  if (!mGL.Create(hwnd))
    DBGMSG("OpenGL context could not be created; presenting through GDI\n");
  mLastPaintedRequest = 0;
  mLastDpiScale = WindowDpiScale();  // the context reads it right after the window opens
  StartPacing(fps);
  return hwnd;
}

void IGraphicsWin::CloseWindow()
{
  if (mHWND)
  {
    HWND hwnd = mHWND;
    ReleaseWindowResources();
    DestroyWindow(hwnd);
  }
  // Only once no window of the class is left can it be unregistered.
  ReleaseWindowClass();
}

void IGraphicsWin::ReleaseWindowResources()
{
  if (!mHWND)
    return;
  StopPacing();
  HideCursor(false, false);
  mCursor.SetCapture(mHWND, false);
  mGL.Destroy();
  SetWindowLongPtrW(mHWND, GWLP_USERDATA, 0);
  mHWND = nullptr;
  mParent = nullptr;
  mSwapPending = false;
  mTrackingLeave = false;
}

void IGraphicsWin::ResizeWindow(int widthPx, int heightPx)
{
  if (!mHWND || widthPx <= 0 || heightPx <= 0)
    return;
  SetWindowPos(mHWND, nullptr, 0, 0, widthPx, heightPx, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

int IGraphicsWin::WindowDpiScale() const
{
  HWND reference = mParent ? mParent : (mHWND ? mHWND : mLastParent);
  return win::WindowDpiScale(reference);
}

int IGraphicsWin::ParentDpiScale(void* parent) const
{
  return win::WindowDpiScale(static_cast<HWND>(parent));
}

// --- pacing and painting -----------------------------------------------------

void IGraphicsWin::StartPacing(int fps)
{
  if (win::UseVBlankPacing())
  {
    if (fps != 60)
      DBGMSG("If you want to run at frame rates other than 60FPS\n");
    if (mVBlank.Start(mHWND, VBlankWait()))
      return;
  }
  mTimer = SetTimer(mHWND, kPaintTimerId, kPaintTimerMs, nullptr);
}

void IGraphicsWin::StopPacing()
{
  mVBlank.Stop();
  if (mTimer && mHWND)
    KillTimer(mHWND, kPaintTimerId);
  mTimer = 0;
}

void IGraphicsWin::PacedRepaint()
{
  if (!mGraphics || !mHWND)
    return;
  // Only a change of the window's DPI rescales: a content scale the host set
  // in between stays until the DPI really changes.
  const int scale = WindowDpiScale();
  if (scale != mLastDpiScale)
  {
    mLastDpiScale = scale;
    mGraphics->SetScreenScale(scale);
    if (!mHWND)
      return;  // the host closed the editor from inside the resize request
  }
  if (!mGraphics->IsDirty())
    return;
  mInPacedPaint = true;
  mSwapPending = false;
  mGraphics->PaintDirty();
  mInPacedPaint = false;
  // One swap for all areas of this repaint.
  if (mSwapPending)
    PresentNow();
}

void IGraphicsWin::PresentArea(const draw::Surface& surface, const draw::RectI& area)
{
  if (!mHWND)
    return;
  if (!mGL.Valid())
  {
    BlitWithGDI(surface, area);
    return;
  }
  mGL.Upload(surface, area);
  if (mInPacedPaint)
    mSwapPending = true;
  else
    PresentNow();
}

void IGraphicsWin::PresentNow()
{
  mSwapPending = false;
  RECT rc = {};
  if (!mHWND || !GetClientRect(mHWND, &rc))
    return;
  if (mGL.Present(rc.right - rc.left, rc.bottom - rc.top))
    mDoorCounts.Present();
}

void IGraphicsWin::BlitWithGDI(const draw::Surface& surface, const draw::RectI& area)
{
  const draw::RectI a = area.Intersect(surface.Bounds());
  if (a.Empty() || !mHWND)
    return;
  std::vector<uint8_t> bgra(static_cast<size_t>(a.W()) * a.H() * 4);
  surface.CopyToBgra(a, bgra.data(), a.W() * 4);
  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = a.W();
  bmi.bmiHeader.biHeight = -a.H();  // top-down rows
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  HDC dc = GetDC(mHWND);
  if (!dc)
    return;
  SetDIBitsToDevice(dc, a.l, a.t, static_cast<DWORD>(a.W()), static_cast<DWORD>(a.H()), 0, 0, 0,
                    static_cast<UINT>(a.H()), bgra.data(), &bmi, DIB_RGB_COLORS);
  ReleaseDC(mHWND, dc);
  mDoorCounts.Present();
}

// --- mouse -------------------------------------------------------------------

void IGraphicsWin::SetMouseCapture(bool capture)
{
  mCursor.SetCapture(mHWND, capture);
}

void IGraphicsWin::HideCursor(bool hide, bool returnToStart)
{
  mCursor.Hide(hide, returnToStart);
}

void IGraphicsWin::MoveCursor(float xPx, float yPx)
{
  mCursor.Move(mHWND, xPx, yPx);
}

IMouseMod IGraphicsWin::ModFromKeyState(WPARAM keyState) const
{
  const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
  return IMouseMod((keyState & MK_LBUTTON) != 0, (keyState & MK_RBUTTON) != 0, (keyState & MK_SHIFT) != 0,
                   (keyState & MK_CONTROL) != 0, alt);
}

void IGraphicsWin::ClientToEditor(LPARAM lParam, float& x, float& y) const
{
  const float s = mGraphics ? mGraphics->GetTotalScale() : 1.f;
  const float scale = s > 0.f ? s : 1.f;
  x = static_cast<float>(GET_X_LPARAM(lParam)) / scale;
  y = static_cast<float>(GET_Y_LPARAM(lParam)) / scale;
}

bool IGraphicsWin::OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (!mGraphics)
    return false;
  float x = 0.f, y = 0.f;
  ClientToEditor(lParam, x, y);
  IMouseMod mod = ModFromKeyState(wParam);
  // Guards against re-entry through WM_CAPTURECHANGED while a control handles the event.
  mInMouseHandler = true;
  switch (msg)
  {
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
  case WM_LBUTTONUP:
  case WM_RBUTTONUP:
  case WM_LBUTTONDBLCLK:
  case WM_RBUTTONDBLCLK:
  {
    // The button of this message, whatever else is held.
    mod.L = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK;
    mod.R = !mod.L;
    mLastX = x;
    mLastY = y;
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN)
      mGraphics->OnMouseDown(x, y, mod);
    else if (msg == WM_LBUTTONUP || msg == WM_RBUTTONUP)
      mGraphics->OnMouseUp(x, y, mod);
    else
      mGraphics->OnMouseDblClick(x, y, mod);
    break;
  }
  case WM_MOUSEMOVE:
    if ((wParam & (MK_LBUTTON | MK_RBUTTON)) && mGraphics->GetCapturedControl())
    {
      const float dX = x - mLastX;
      const float dY = y - mLastY;
      mLastX = x;
      mLastY = y;
      mGraphics->OnMouseDrag(x, y, dX, dY, mod);
      // A hidden, locked pointer is brought back before it meets the
      // screen's edge; the next movement is measured from there.
      POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (mHWND && mCursor.KeepAwayFromScreenEdge(mHWND, pt))
        ClientToEditor(MAKELPARAM(pt.x, pt.y), mLastX, mLastY);
    }
    else
    {
      mLastX = x;
      mLastY = y;
      if (!mTrackingLeave && mHWND)
      {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, mHWND, 0};
        mTrackingLeave = TrackMouseEvent(&tme) != FALSE;
      }
      mGraphics->OnMouseOver(x, y, mod);
    }
    break;
  default:
    break;
  }
  mInMouseHandler = false;
  return true;
}

// --- system services ------------------------------------------------------------

int IGraphicsWin::ShowPopupMenu(const IPopupMenu& menu, float xPx, float yPx)
{
  return win::ShowPopupMenu(mHWND, menu, xPx, yPx);
}

bool IGraphicsWin::IsOnline() const
{
  return win::IsOnline();
}

bool IGraphicsWin::OpenURL(const char* url)
{
  return win::OpenURL(url);
}

std::unique_ptr<IPlatformFontInstall> IGraphicsWin::InstallFontFromMemory(const uint8_t* data, size_t size)
{
  return win::InstallFontFromMemory(data, size);
}

std::unique_ptr<IPlatformSystemFont> IGraphicsWin::CreateSystemFont(const PlatformFontRequest& request)
{
  return win::CreateSystemFont(request);
}

// --- messages --------------------------------------------------------------------

LRESULT CALLBACK IGraphicsWin::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (msg == WM_NCCREATE)
  {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  auto* self = reinterpret_cast<IGraphicsWin*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self || self->mHWND != hwnd)
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  // The host may close the editor from inside anything this message leads
  // to (an edit, a resize, a menu): the window then goes at once, but the
  // context, and this platform object it owns, only once the scope has ended.
  IGraphics::DispatchScope scope(self->mGraphics);
  return self->HandleMessage(msg, wParam, lParam);
}

LRESULT IGraphicsWin::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  HWND hwnd = mHWND;
  switch (msg)
  {
  case win::kRepaintRequestMessage:
  {
    if (!mVBlank.Running())
      return 0;  // a request left over from a stopped thread
    mDoorCounts.RepaintRequest();
    const uint64_t request = static_cast<uint64_t>(wParam);
    if (request < mVBlank.LatestRequest())
    {
      mDoorCounts.StaleRequest();
      return 0;
    }
    if (mLastPaintedRequest != 0 && request > mLastPaintedRequest + 1)
      DBGMSG("vblank painting was late by %i frames.\n", static_cast<int>(request - mLastPaintedRequest - 1));
    mLastPaintedRequest = request;
    PacedRepaint();
    return 0;
  }
  case WM_TIMER:
    if (wParam == kPaintTimerId)
    {
      mDoorCounts.RepaintRequest();
      PacedRepaint();
      return 0;
    }
    break;
  case WM_PAINT:
  {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    // The system wants the window's picture back: show the last frame again
    // without drawing; changes are the paced repaint's business.
    if (mGraphics && !mGraphics->GetSurface().Empty())
    {
      const draw::Surface& surface = mGraphics->GetSurface();
      if (!mGL.Valid())
        BlitWithGDI(surface, surface.Bounds());
      else
      {
        if (mGL.TextureWidth() != surface.Width() || mGL.TextureHeight() != surface.Height())
          mGL.Upload(surface, surface.Bounds());
        PresentNow();
      }
    }
    return 0;
  }
  case WM_ERASEBKGND:
    return 1;  // every pixel is ours
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
  case WM_LBUTTONUP:
  case WM_RBUTTONUP:
  case WM_LBUTTONDBLCLK:
  case WM_RBUTTONDBLCLK:
  case WM_MOUSEMOVE:
    if (OnMouseMessage(msg, wParam, lParam))
      return 0;
    break;
  case WM_MOUSEWHEEL:
    if (mGraphics)
    {
      POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};  // screen coordinates
      ScreenToClient(hwnd, &pt);
      float x = 0.f, y = 0.f;
      ClientToEditor(MAKELPARAM(pt.x, pt.y), x, y);
      const float notches =
          static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / static_cast<float>(WHEEL_DELTA);
      mGraphics->OnMouseWheel(x, y, ModFromKeyState(GET_KEYSTATE_WPARAM(wParam)), notches);
      return 0;
    }
    break;
  case WM_MOUSELEAVE:
    mTrackingLeave = false;
    if (mGraphics)
      mGraphics->OnMouseOut();
    return 0;
  case WM_CAPTURECHANGED:
    // The system took the mouse away in the middle of a gesture (another
    // window grabbed it, a modal loop began): end it as a release at the last
    // position, so the host is not left inside an edit.
    if (!mCursor.ReleasingCapture() && !mInMouseHandler && reinterpret_cast<HWND>(lParam) != hwnd &&
        mGraphics && mGraphics->GetCapturedControl())
      mGraphics->OnMouseUp(mLastX, mLastY, IMouseMod());
    return 0;
  case WM_KEYDOWN:
  case WM_KEYUP:
  case WM_SYSKEYDOWN:
  case WM_SYSKEYUP:
  case WM_CHAR:
  case WM_SYSCHAR:
  case WM_DEADCHAR:
  case WM_SYSDEADCHAR:
  {
    // The editor uses no keys: the host's root window gets them, so its
    // shortcuts keep working while the editor has the focus.
    HWND root = GetAncestor(hwnd, GA_ROOT);
    if (root && root != hwnd)
      return SendMessageW(root, msg, wParam, lParam);
    break;
  }
  case WM_DESTROY:
    // The host destroyed its window before removing the view: let go of
    // everything tied to this window now; a later close finds nothing to do.
    ReleaseWindowResources();
    return 0;
  default:
  {
    LRESULT answer = 0;
    if (HandleDiagnosticMessage(msg, wParam, lParam, answer))
      return answer;
    break;
  }
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

std::unique_ptr<IGraphicsPlatform> MakeGraphicsPlatform()
{
  return std::make_unique<IGraphicsWin>();
}

}  // namespace igraphics
}  // namespace iplug
