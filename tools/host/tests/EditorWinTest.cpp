// The Windows editor in a real window: a top-level host window, the view
// attached to it as "HWND", messages pumped like a host's UI thread. What the
// OpenGL surface shows is read back through the editor window's diagnostic
// message and compared with the CPU rendering of the same frame.
// EditorWinTest needs that message: it runs on the test module built with
// FLARN_EDITOR_DIAGNOSTICS=ON. EditorWinProductTest runs on the module users
// install, whose window must not answer it.
// Windows only (runs under Wine with Xvfb and Mesa in the Linux CI).
#include <gtest/gtest.h>

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "igraphics/platform/IGraphicsWinDiagnostics.h"
#include "instance_fixture.h"
#include "vst3/iplugview.h"
#include "vst3/vstconstants.h"
#include "vst3_test_host/plug_frame.h"

namespace host_test {
namespace {

using namespace Steinberg;
using namespace vst3_test_host;
using iplug::igraphics::IGraphicsWinDiagnostics;
using iplug::igraphics::kWinDiagMagic;
using iplug::igraphics::kWinDiagMessage;

constexpr int kEditorWidth = 650;  // editor units
constexpr int kEditorHeight = 170;

// Slots as the host sees them (parameter IDs).
constexpr Vst::ParamID kFlarn = 3, kFilter = 4, kSoloL = 5, kSize = 12;

// Keys that reached the host's root window.
std::vector<WPARAM> gRootKeys;

LRESULT CALLBACK HostWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (msg == WM_KEYDOWN)
    gRootKeys.push_back(wParam);
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void pump(DWORD ms)
{
  const DWORD end = GetTickCount() + ms;
  for (;;)
  {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    const DWORD now = GetTickCount();
    if (static_cast<LONG>(end - now) <= 0)
      return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
  }
}

// Every wait of this suite ends as soon as what it waits for holds; the limit
// only turns a hang into a failure, so a loaded machine never trips it.
constexpr DWORD kHangGuardMs = 60000;

// Pumps until the condition holds or the hang guard is up; the condition's last answer.
template <typename Condition> bool pumpUntil(Condition condition, DWORD timeoutMs = kHangGuardMs)
{
  const DWORD start = GetTickCount();
  while (!condition())
  {
    if (GetTickCount() - start > timeoutMs)
      return condition();
    pump(10);
  }
  return true;
}

struct Frames
{
  IGraphicsWinDiagnostics diag;
  std::vector<uint8_t> gl, cpu;
};

class EditorWinTest : public InstanceTest
{
protected:
  void SetUp() override
  {
    InstanceTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    initialize();
    static const bool registered = [] {
      WNDCLASSW wc = {};
      wc.lpfnWndProc = HostWindowProc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"FlarnTestHostWindow";
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      return RegisterClassW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    parent = CreateWindowExW(0, L"FlarnTestHostWindow", L"host",
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 50, 50, 800, 320, nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    gRootKeys.clear();
  }

  void TearDown() override
  {
    closeEditor();
    if (parent && IsWindow(parent))
      DestroyWindow(parent);
    parent = nullptr;
    pump(10);
    InstanceTest::TearDown();
  }

  // createView, setFrame with a recording frame, attached(HWND).
  void attachEditor()
  {
    ASSERT_FALSE(view);
    view = ComPtr<IPlugView>::adopt(controller->createView(Vst::ViewType::kEditor));
    ASSERT_TRUE(view);
    frame = makeHostObject<PlugFrame>();
    ASSERT_EQ(view->setFrame(frame.get()), kResultTrue);
    ASSERT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultTrue);
    ASSERT_EQ(view->attached(parent, kPlatformTypeHWND), kResultOk);
    child = GetWindow(parent, GW_CHILD);
    ASSERT_NE(child, nullptr);
  }

  // The editor attached, then its first paced repaint, seen through the door.
  void openEditor()
  {
    ASSERT_NO_FATAL_FAILURE(attachEditor());
    IGraphicsWinDiagnostics probe;
    ASSERT_EQ(SendMessageW(child, kWinDiagMessage, kWinDiagMagic, reinterpret_cast<LPARAM>(&probe)),
              static_cast<LRESULT>(kWinDiagMagic))
        << "no diagnostic door: this suite needs the module built with FLARN_EDITOR_DIAGNOSTICS=ON";
    ASSERT_TRUE(pumpUntil([&] { return diagnostics().presents > 0; }))
        << "the editor never presented a frame";
  }

  // Pumps until a paced repaint has presented a frame after `presents`.
  void waitForPresentAfter(uint64_t presents)
  {
    EXPECT_TRUE(pumpUntil([&] { return diagnostics().presents > presents; })) << "no repaint was presented";
  }

  void closeEditor()
  {
    if (!view)
      return;
    EXPECT_EQ(view->removed(), kResultOk);
    view->setFrame(nullptr);
    view.reset();
    frame.reset();
    child = nullptr;
  }

  // Holds the vertical-blank thread in its next wait, deaf to its stop, until
  // `release` is signalled (as a display wait that does not return); with
  // `stopTimeoutMs`, closing gives up waiting for the thread after that long.
  void holdVBlankThread(HANDLE release, DWORD stopTimeoutMs = 0)
  {
    IGraphicsWinDiagnostics d;
    d.vblankHold = reinterpret_cast<uintptr_t>(release);
    d.vblankStopTimeoutMs = stopTimeoutMs;
    ASSERT_EQ(SendMessageW(child, kWinDiagMessage, kWinDiagMagic, reinterpret_cast<LPARAM>(&d)),
              static_cast<LRESULT>(kWinDiagMagic));
    ASSERT_TRUE(pumpUntil([&] { return diagnostics().vblankThreadsHeld == 1; }))
        << "the vertical-blank thread never entered the held wait";
  }

  IGraphicsWinDiagnostics diagnostics()
  {
    IGraphicsWinDiagnostics d;
    EXPECT_EQ(SendMessageW(child, kWinDiagMessage, kWinDiagMagic, reinterpret_cast<LPARAM>(&d)),
              static_cast<LRESULT>(kWinDiagMagic));
    return d;
  }

  Frames readFrames()
  {
    Frames f;
    f.diag = diagnostics();
    const size_t bytes = static_cast<size_t>(f.diag.surfaceWidth) * f.diag.surfaceHeight * 4;
    f.gl.assign(bytes, 0);
    f.cpu.assign(bytes, 0);
    f.diag.glPixels = f.gl.data();
    f.diag.cpuPixels = f.cpu.data();
    f.diag.pixelCapacity = bytes;
    EXPECT_EQ(SendMessageW(child, kWinDiagMessage, kWinDiagMagic, reinterpret_cast<LPARAM>(&f.diag)),
              static_cast<LRESULT>(kWinDiagMagic));
    EXPECT_EQ(f.diag.pixelsRead, 1);
    return f;
  }

  // Device-pixel position of an editor point, as the window receives it.
  LPARAM at(float x, float y)
  {
    const float s = static_cast<float>(diagnostics().clientWidth) / kEditorWidth;
    return MAKELPARAM(static_cast<int>(std::lround(x * s)), static_cast<int>(std::lround(y * s)));
  }

  std::vector<ComponentHandler::Record> edits(Vst::ParamID id)
  {
    std::vector<ComponentHandler::Record> out;
    for (const auto& r : handler->records())
      if (r.id == id &&
          (r.call == ComponentHandler::Call::BeginEdit || r.call == ComponentHandler::Call::PerformEdit ||
           r.call == ComponentHandler::Call::EndEdit))
        out.push_back(r);
    return out;
  }

  HWND parent = nullptr;
  HWND child = nullptr;
  ComPtr<IPlugView> view;
  ComPtr<PlugFrame> frame;
};

// The rule the editor uses to choose its pacing, asked independently.
bool windows8OrLater()
{
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  auto rtlGetVersion = reinterpret_cast<RtlGetVersionFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
  OSVERSIONINFOW info = {};
  info.dwOSVersionInfoSize = sizeof(info);
  if (!rtlGetVersion || rtlGetVersion(&info) != 0)
    return false;
  return info.dwMajorVersion > 6 || (info.dwMajorVersion == 6 && info.dwMinorVersion >= 2);
}

// Largest difference of any colour channel; the CPU frame is premultiplied,
// which is what an opaque window shows.
int maxRgbDifference(const Frames& f)
{
  int worst = 0;
  for (size_t i = 0; i < f.cpu.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      worst = std::max(worst, std::abs(int(f.gl[i + c]) - int(f.cpu[i + c])));
  return worst;
}

// Writes the picture (top-down RGBA) as a binary PPM into the folder named by
// FLARN_PICTURES_DIR, when the run asks for pictures; CI compares it with the
// headless rendering of the same editor.
void writePictureIfAsked(const std::vector<uint8_t>& rgba, int width, int height, const char* name)
{
  char folder[1024];
  const DWORD n = GetEnvironmentVariableA("FLARN_PICTURES_DIR", folder, sizeof(folder));
  if (n == 0 || n >= sizeof(folder))
    return;
  const std::string path = std::string(folder) + "\\" + name;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file)
  {
    ADD_FAILURE() << "cannot write " << path;
    return;
  }
  std::fprintf(file, "P6\n%d %d\n255\n", width, height);
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    std::fwrite(&rgba[i], 1, 3, file);
  std::fclose(file);
}

size_t distinctColours(const std::vector<uint8_t>& rgba)
{
  std::set<uint32_t> colours;
  for (size_t i = 0; i < rgba.size() && colours.size() < 1000; i += 4)
    colours.insert(uint32_t(rgba[i]) | uint32_t(rgba[i + 1]) << 8 | uint32_t(rgba[i + 2]) << 16);
  return colours.size();
}

TEST_F(EditorWinTest, OpensAPacedChildWindowThatShowsTheCpuFrame)
{
  ASSERT_NO_FATAL_FAILURE(openEditor());
  EXPECT_TRUE(IsChild(parent, child));
  EXPECT_TRUE(GetWindowLongW(child, GWL_STYLE) & WS_CHILD);

  // The default "Size" (80 %) is applied while the view opens: 520 x 136
  // device pixels at screen scale 1, and the host is asked for that size.
  const IGraphicsWinDiagnostics d = diagnostics();
  EXPECT_EQ(d.screenScale, 1);
  EXPECT_EQ(d.clientWidth, 520);
  EXPECT_EQ(d.clientHeight, 136);
  EXPECT_EQ(d.surfaceWidth, 520);
  EXPECT_EQ(d.surfaceHeight, 136);
  ASSERT_FALSE(frame->resizes().empty());
  EXPECT_EQ(frame->resizes().back().rect.getWidth(), 520);
  EXPECT_EQ(frame->resizes().back().rect.getHeight(), 136);

  // Paced by the vertical-blank thread from Windows 8 on, by the window timer
  // before; painting happens on this thread either way.
  if (windows8OrLater())
  {
    EXPECT_EQ(d.pacing, iplug::igraphics::kWinPacingVBlankThread);
    EXPECT_NE(d.vblankThreadId, 0u);
    EXPECT_NE(d.vblankThreadId, GetCurrentThreadId());
  }
  else
  {
    EXPECT_EQ(d.pacing, iplug::igraphics::kWinPacingTimer);
    EXPECT_EQ(d.vblankThreadId, 0u);
  }
  EXPECT_TRUE(pumpUntil([&] { return diagnostics().repaintRequests >= 3; })) << "repaints are not paced";
  EXPECT_GE(d.glMajor, 1);

  const Frames f = readFrames();
  ASSERT_EQ(f.diag.pixelsRead, 1);
  EXPECT_GT(distinctColours(f.cpu), 50u) << "the CPU frame should hold the drawn editor, not a blank";
  EXPECT_LE(maxRgbDifference(f), 2);
  writePictureIfAsked(f.gl, f.diag.surfaceWidth, f.diag.surfaceHeight, "editor-wine-size80-x1.ppm");
}

// The screen's dots per inch as this process sees them (the run script
// starts the test process again on 144 and 192 dpi screens).
int screenDpi()
{
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

std::vector<std::pair<int, int>> requestedSizes(const PlugFrame& frame)
{
  std::vector<std::pair<int, int>> out;
  for (const auto& r : frame.resizes())
    out.emplace_back(r.rect.getWidth(), r.rect.getHeight());
  return out;
}

TEST_F(EditorWinTest, EachOpeningAsksTheHostAtMostOnceForItsFinalSize)
{
  struct Case
  {
    int dpi, screenScale, width, height;
  };
  // The default "Size" (80 %) times the screen scale. 144 dpi (150 %) rounds
  // to screen scale 2, like 192.
  const Case cases[] = {{96, 1, 520, 136}, {144, 2, 1040, 272}, {192, 2, 1040, 272}};
  const int dpi = screenDpi();
  const Case* c =
      std::find_if(std::begin(cases), std::end(cases), [&](const Case& k) { return k.dpi == dpi; });
  ASSERT_NE(c, std::end(cases)) << "no expectation for a screen of " << dpi << " dpi";

  using Sizes = std::vector<std::pair<int, int>>;
  for (int opening = 0; opening < 3; ++opening)
  {
    SCOPED_TRACE(opening);
    ASSERT_NO_FATAL_FAILURE(openEditor());
    // Only the first opening of the instance applies "Size"; a reopening
    // restores the size the host already has.
    const Sizes expected = opening == 0 ? Sizes{{c->width, c->height}} : Sizes{};
    EXPECT_EQ(requestedSizes(*frame), expected);
    const IGraphicsWinDiagnostics d = diagnostics();
    EXPECT_EQ(d.screenScale, c->screenScale);
    EXPECT_EQ(d.clientWidth, c->width);
    EXPECT_EQ(d.clientHeight, c->height);
    closeEditor();
  }
}

TEST_F(EditorWinTest, ClosingStopsTheVBlankThreadAndReopeningWorks)
{
  if (!windows8OrLater())
    GTEST_SKIP() << "no vertical-blank thread before Windows 8";
  // The first time, the thread lingers in its wait half a second past the
  // stop: then only closing's wait for it explains a thread that has ended.
  HANDLE linger = CreateWaitableTimerW(nullptr, TRUE, nullptr);
  ASSERT_NE(linger, nullptr);
  for (int round = 0; round < 2; ++round)
  {
    SCOPED_TRACE(round);
    ASSERT_NO_FATAL_FAILURE(openEditor());
    const HWND opened = child;
    const DWORD threadId = diagnostics().vblankThreadId;
    ASSERT_NE(threadId, 0u);
    HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, threadId);
    ASSERT_NE(thread, nullptr);
    if (round == 0)
    {
      ASSERT_NO_FATAL_FAILURE(holdVBlankThread(linger));
      LARGE_INTEGER due = {};
      due.QuadPart = -500 * 10000LL;  // relative, 100 ns units
      ASSERT_TRUE(SetWaitableTimer(linger, &due, 0, nullptr, nullptr, FALSE));
    }

    closeEditor();
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0)
        << "closing returned before its vertical-blank thread ended";
    WaitForSingleObject(thread, kHangGuardMs);  // the timer outlives a thread that still waits for it
    CloseHandle(thread);
    EXPECT_FALSE(IsWindow(opened));
    EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
    pump(50);  // requests still queued for the old window go nowhere
  }
  CloseHandle(linger);
  // A third opening still shows the right picture.
  ASSERT_NO_FATAL_FAILURE(openEditor());
  const Frames f = readFrames();
  ASSERT_EQ(f.diag.pixelsRead, 1);
  EXPECT_LE(maxRgbDifference(f), 2);
}

TEST_F(EditorWinTest, HostDestroyingItsWindowBeforeRemovingTheViewIsSurvived)
{
  ASSERT_NO_FATAL_FAILURE(openEditor());
  const DWORD threadId = diagnostics().vblankThreadId;
  HANDLE thread = threadId ? OpenThread(SYNCHRONIZE, FALSE, threadId) : nullptr;
  DestroyWindow(parent);
  parent = nullptr;
  if (thread)
  {
    EXPECT_EQ(WaitForSingleObject(thread, kHangGuardMs), WAIT_OBJECT_0)
        << "the vertical-blank thread outlived the window";
    CloseHandle(thread);
  }
  pump(50);
  closeEditor();  // removed() on a window that is already gone
}

// A display wait that outlasts closing (a display switched off or removed)
// returns into a module the host may have unloaded meanwhile: the thread
// keeps the module loaded until it ends, and the module goes with it.
TEST_F(EditorWinTest, VBlankThreadStuckPastClosingKeepsItsModuleUntilItEnds)
{
  if (!windows8OrLater())
    GTEST_SKIP() << "no vertical-blank thread before Windows 8";
  ASSERT_NO_FATAL_FAILURE(openEditor());
  HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, diagnostics().vblankThreadId);
  ASSERT_NE(thread, nullptr);
  HMODULE loaded = nullptr;
  ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                     GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 static_cast<LPCWSTR>(module->symbol("GetPluginFactory")), &loaded));
  wchar_t path[MAX_PATH] = {};
  ASSERT_NE(GetModuleFileNameW(loaded, path, MAX_PATH), 0u);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(release, nullptr);
  ASSERT_NO_FATAL_FAILURE(holdVBlankThread(release, 50));

  closeEditor();  // gives up on the thread after 50 ms
  EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  // The host releases its objects and the factory, calls ExitDll and frees
  // the library (the fixture's teardown, which then finds nothing left).
  TearDown();
  EXPECT_EQ(GetModuleHandleW(path), loaded) << "the module was unloaded under its vertical-blank thread";

  SetEvent(release);  // the display wait returns
  EXPECT_EQ(WaitForSingleObject(thread, kHangGuardMs), WAIT_OBJECT_0);
  EXPECT_TRUE(pumpUntil([&] { return GetModuleHandleW(path) == nullptr; }))
      << "the module stayed loaded after its vertical-blank thread ended";
  CloseHandle(release);
  CloseHandle(thread);
}

TEST_F(EditorWinTest, ScriptedSwitchClickAndKnobDragReachTheHost)
{
  ASSERT_NO_FATAL_FAILURE(openEditor());
  handler->takeRecords();
  const Frames before = readFrames();
  const uint64_t shown = diagnostics().presents;

  // "Solo L" switch, (202, 106)-(242, 146): one click toggles it on.
  SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, at(222, 126));
  SendMessageW(child, WM_LBUTTONUP, 0, at(222, 126));
  auto solo = edits(kSoloL);
  ASSERT_EQ(solo.size(), 3u);
  EXPECT_EQ(solo[0].call, ComponentHandler::Call::BeginEdit);
  EXPECT_EQ(solo[1].call, ComponentHandler::Call::PerformEdit);
  EXPECT_EQ(solo[1].value, 1.0);
  EXPECT_EQ(solo[2].call, ComponentHandler::Call::EndEdit);

  // The next paced repaint shows the switch's new frame through OpenGL.
  waitForPresentAfter(shown);
  const Frames after = readFrames();
  EXPECT_LE(maxRgbDifference(after), 2);
  EXPECT_NE(after.gl, before.gl) << "the click changed nothing on screen";

  // "Flarn" knob, (295, 40)-(407, 152): dragged up 40 device pixels (50 editor
  // units at 80 %) of the 4 x 112 units a full sweep takes. The pointer hides
  // and comes back where the drag began.
  POINT start = {GET_X_LPARAM(at(351, 96)), GET_Y_LPARAM(at(351, 96))};
  ClientToScreen(child, &start);
  SetCursorPos(start.x, start.y);
  handler->takeRecords();
  SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, at(351, 96));
  CURSORINFO ci = {};
  ci.cbSize = sizeof(ci);
  ASSERT_TRUE(GetCursorInfo(&ci));
  EXPECT_FALSE(ci.flags & CURSOR_SHOWING) << "the pointer should hide during a knob drag";
  EXPECT_EQ(GetCapture(), child) << "a drag keeps the mouse";
  const int x = GET_X_LPARAM(at(351, 96));
  const int y0 = GET_Y_LPARAM(at(351, 96));
  for (int step = 1; step <= 4; ++step)
    SendMessageW(child, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y0 - 10 * step));
  SetCursorPos(start.x + 30, start.y - 30);  // the user's hand went elsewhere
  SendMessageW(child, WM_LBUTTONUP, 0, MAKELPARAM(x, y0 - 40));
  ci = {};
  ci.cbSize = sizeof(ci);
  ASSERT_TRUE(GetCursorInfo(&ci));
  EXPECT_TRUE(ci.flags & CURSOR_SHOWING);
  EXPECT_EQ(GetCapture(), nullptr);
  POINT now = {};
  GetCursorPos(&now);
  EXPECT_EQ(now.x, start.x);
  EXPECT_EQ(now.y, start.y);

  auto knob = edits(kFlarn);
  ASSERT_EQ(knob.size(), 6u);  // begin, four moves, end
  EXPECT_EQ(knob.front().call, ComponentHandler::Call::BeginEdit);
  EXPECT_EQ(knob.back().call, ComponentHandler::Call::EndEdit);
  for (size_t i = 1; i + 1 < knob.size(); ++i)
  {
    EXPECT_EQ(knob[i].call, ComponentHandler::Call::PerformEdit);
    EXPECT_GT(knob[i].value, i == 1 ? 0.5 : knob[i - 1].value) << "moving up raises the value";
  }
  const double dragUnits = 40.0 * kEditorWidth / diagnostics().clientWidth;
  EXPECT_NEAR(knob[4].value, 0.5 + dragUnits / (4.0 * 112.0), 1e-4);
}

TEST_F(EditorWinTest, WheelDoubleClickAndRightClickAreRouted)
{
  ASSERT_NO_FATAL_FAILURE(openEditor());
  handler->takeRecords();

  // Wheel over "Filter" (220, 56)-(270, 106), screen coordinates; whole notches only.
  POINT p = {GET_X_LPARAM(at(245, 81)), GET_Y_LPARAM(at(245, 81))};
  ClientToScreen(child, &p);
  const double start = 650.0 / 850.0;
  SendMessageW(child, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), MAKELPARAM(p.x, p.y));
  EXPECT_TRUE(edits(kFilter).empty()) << "half a notch is no notch";
  SendMessageW(child, WM_MOUSEWHEEL, MAKEWPARAM(0, 2 * WHEEL_DELTA), MAKELPARAM(p.x, p.y));
  auto filter = edits(kFilter);
  ASSERT_EQ(filter.size(), 1u);
  EXPECT_EQ(filter[0].call, ComponentHandler::Call::PerformEdit);
  EXPECT_NEAR(filter[0].value, start + 0.02, 1e-9);

  // A double-click on the knob puts its default back, without an edit gesture around it.
  handler->takeRecords();
  SendMessageW(child, WM_LBUTTONDBLCLK, MK_LBUTTON, at(245, 81));
  SendMessageW(child, WM_LBUTTONUP, 0, at(245, 81));
  filter = edits(kFilter);
  ASSERT_EQ(filter.size(), 1u);
  EXPECT_EQ(filter[0].call, ComponentHandler::Call::PerformEdit);
  EXPECT_NEAR(filter[0].value, start, 1e-9);

  // A right press on a bound control asks the host for its context menu.
  handler->takeRecords();
  SendMessageW(child, WM_RBUTTONDOWN, MK_RBUTTON, at(351, 96));
  SendMessageW(child, WM_RBUTTONUP, 0, at(351, 96));
  EXPECT_TRUE(edits(kFlarn).empty());
  const auto menus = handler->contextMenus();
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_TRUE(menus[0].hasParamId);
  EXPECT_EQ(menus[0].paramId, kFlarn);
}

// Plays the user in a caption's modal menu: once it is up, Down then Return
// picks the first entry.
int gMenuTicks = 0;
bool gMenuSeen = false;
void CALLBACK PickFirstMenuEntry(HWND, UINT, UINT_PTR, DWORD)
{
  HWND menu = FindWindowW(L"#32768", nullptr);
  if (!menu || !IsWindowVisible(menu))
    return;
  gMenuSeen = true;
  PostMessageW(menu, WM_KEYDOWN, gMenuTicks++ == 0 ? VK_DOWN : VK_RETURN, 0);
}

TEST_F(EditorWinTest, CaptionMenuChoiceResizesTheChildWindow)
{
  ASSERT_NO_FATAL_FAILURE(openEditor());
  handler->takeRecords();
  gMenuTicks = 0;
  gMenuSeen = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, PickFirstMenuEntry);
  // "Size" caption (43, 2)-(113, 18); the press returns once the menu has closed.
  SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, at(78, 10));
  KillTimer(nullptr, timer);
  SendMessageW(child, WM_LBUTTONUP, 0, at(78, 10));
  ASSERT_TRUE(gMenuSeen);

  auto size = edits(kSize);
  ASSERT_EQ(size.size(), 3u);
  EXPECT_EQ(size[1].call, ComponentHandler::Call::PerformEdit);
  EXPECT_EQ(size[1].value, 0.0);  // "100%"
  EXPECT_EQ(size[2].call, ComponentHandler::Call::EndEdit);

  RECT rc = {};
  GetClientRect(child, &rc);
  EXPECT_EQ(rc.right, kEditorWidth);
  EXPECT_EQ(rc.bottom, kEditorHeight);
  EXPECT_EQ(frame->resizes().back().rect.getWidth(), kEditorWidth);

  // The larger window is drawn and presented in full.
  waitForPresentAfter(diagnostics().presents);
  const Frames f = readFrames();
  EXPECT_EQ(f.diag.surfaceWidth, kEditorWidth);
  EXPECT_LE(maxRgbDifference(f), 2);
}

// A host that closes the view from inside the beginEdit of a click: the
// window goes at once, the editor's objects outlive the message that was
// being handled, and the view opens again and works.
class ClosingHandler : public ComponentHandler
{
public:
  std::function<void()> onBeginEdit;  // once

  tresult PLUGIN_API beginEdit(Vst::ParamID id) override
  {
    const tresult r = ComponentHandler::beginEdit(id);
    if (auto run = std::exchange(onBeginEdit, nullptr))
      run();
    return r;
  }
};

TEST_F(EditorWinTest, HostClosingTheViewInsideBeginEditOfAClickIsSurvived)
{
  auto* closing = new ClosingHandler;
  handler = ComPtr<ComponentHandler>::adopt(closing);
  ASSERT_EQ(controller->setComponentHandler(handler.get()), kResultTrue);
  ASSERT_NO_FATAL_FAILURE(openEditor());
  const HWND opened = child;
  const LPARAM soloL = at(222, 126);
  closing->onBeginEdit = [this] { closeEditor(); };

  SendMessageW(opened, WM_LBUTTONDOWN, MK_LBUTTON, soloL);
  EXPECT_FALSE(view) << "the host's close never ran";
  EXPECT_FALSE(IsWindow(opened));
  EXPECT_EQ(GetCapture(), nullptr);
  SendMessageW(opened, WM_LBUTTONUP, 0, soloL);  // goes nowhere
  pump(50);
  auto solo = edits(kSoloL);
  ASSERT_EQ(solo.size(), 2u);
  EXPECT_EQ(solo[0].call, ComponentHandler::Call::BeginEdit);
  EXPECT_EQ(solo[1].call, ComponentHandler::Call::EndEdit);

  handler->takeRecords();
  ASSERT_NO_FATAL_FAILURE(openEditor());
  SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, at(222, 126));
  SendMessageW(child, WM_LBUTTONUP, 0, at(222, 126));
  solo = edits(kSoloL);
  ASSERT_EQ(solo.size(), 3u);
  EXPECT_EQ(solo[1].call, ComponentHandler::Call::PerformEdit);
  EXPECT_EQ(solo[1].value, 1.0);
}

TEST_F(EditorWinTest, KeysGoToTheHostRootWindow)
{
  ASSERT_NO_FATAL_FAILURE(openEditor());
  SendMessageW(child, WM_KEYDOWN, VK_SPACE, 1);
  SendMessageW(child, WM_KEYDOWN, 'Z', 1);
  EXPECT_EQ(gRootKeys, (std::vector<WPARAM>{VK_SPACE, 'Z'}));
}

TEST_F(EditorWinTest, DiagnosticDoorRefusesForeignRequests)
{
  ASSERT_NO_FATAL_FAILURE(openEditor());
  IGraphicsWinDiagnostics d;
  EXPECT_EQ(SendMessageW(child, kWinDiagMessage, 0, reinterpret_cast<LPARAM>(&d)), 0);
  EXPECT_EQ(SendMessageW(child, kWinDiagMessage, kWinDiagMagic, 0), 0);
  d.structSize = 4;
  EXPECT_EQ(SendMessageW(child, kWinDiagMessage, kWinDiagMagic, reinterpret_cast<LPARAM>(&d)), 0);
  // Buffers too small for the frame: the record is filled, no pixels are written.
  Frames f;
  f.diag.glPixels = reinterpret_cast<uint8_t*>(&d);
  f.diag.cpuPixels = reinterpret_cast<uint8_t*>(&d);
  f.diag.pixelCapacity = 16;
  EXPECT_EQ(SendMessageW(child, kWinDiagMessage, kWinDiagMagic, reinterpret_cast<LPARAM>(&f.diag)),
            static_cast<LRESULT>(kWinDiagMagic));
  EXPECT_EQ(f.diag.pixelsRead, 0);
}

// The module users install answers the door's message like any unknown one:
// 0, and nothing read or written through lParam, whichever thread sends it.
class EditorWinProductTest : public EditorWinTest
{};

// Counts access violations anywhere in the process while it lives. A fault in
// a window procedure that answers another thread's SendMessage may be
// swallowed by the system (Wine, 64-bit Windows without the callback filter),
// so the answer alone does not show that the window read through lParam.
class AccessViolationCounter
{
public:
  AccessViolationCounter() : mHandler(AddVectoredExceptionHandler(1, &Count)) { sCount = 0; }
  ~AccessViolationCounter() { RemoveVectoredExceptionHandler(mHandler); }
  int count() const { return sCount; }

private:
  static LONG CALLBACK Count(EXCEPTION_POINTERS* info)
  {
    if (info->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
      ++sCount;
    return EXCEPTION_CONTINUE_SEARCH;
  }
  static inline std::atomic<int> sCount{0};
  void* mHandler;
};

TEST_F(EditorWinProductTest, DiagnosticMessageIsIgnoredWhateverItPointsAt)
{
  ASSERT_NO_FATAL_FAILURE(attachEditor());
  pump(100);  // the window is painting
  IGraphicsWinDiagnostics record;
  // Checked first, so that a module with the door fails here instead of
  // crashing on the addresses below.
  ASSERT_EQ(SendMessageW(child, kWinDiagMessage, kWinDiagMagic, reinterpret_cast<LPARAM>(&record)), 0)
      << "this module answers the diagnostic door";
  EXPECT_EQ(record.clientWidth, 0) << "the record was written";

  // Another thread of the host, with addresses that no memory backs.
  const AccessViolationCounter faults;
  for (const LPARAM address : {LPARAM(0x10), LPARAM(0), LPARAM(-1)})
  {
    SCOPED_TRACE(address);
    std::atomic<bool> done{false};
    DWORD_PTR answer = 1;
    LRESULT delivered = 0;
    std::thread sender([&] {
      delivered = SendMessageTimeoutW(child, kWinDiagMessage, kWinDiagMagic, address, SMTO_NORMAL,
                                      kHangGuardMs, &answer);
      done = true;
    });
    // The window's thread answers while it pumps; past the sender's own guard.
    pumpUntil([&] { return done.load(); }, 2 * kHangGuardMs);
    sender.join();
    EXPECT_NE(delivered, 0) << "the window did not answer";
    EXPECT_EQ(answer, 0u);
  }
  EXPECT_EQ(faults.count(), 0) << "the window read through lParam";
  EXPECT_TRUE(IsWindow(child));
  SendMessageW(child, WM_KEYDOWN, VK_SPACE, 1);
  EXPECT_EQ(gRootKeys, std::vector<WPARAM>{VK_SPACE}) << "the editor stopped handling messages";
}

}  // namespace
}  // namespace host_test
