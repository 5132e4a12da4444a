#include "VBlankThread.h"

#include "VBlankShared.h"

namespace iplug {
namespace igraphics {
namespace win {

namespace {

template <typename Fn> Fn Resolve(HMODULE module, const char* name)
{
  return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

constexpr DWORD kFallbackPeriodMs = 16;

// What the thread owns: its share of the state, which outlives a Stop() that
// gave up waiting, and its reference to the module.
struct ThreadStart
{
  std::shared_ptr<VBlankThread::Shared> shared;
  HMODULE module;
};

void PostUntilStopped(VBlankThread::Shared& s)
{
  while (!s.stop.load(std::memory_order_acquire))
  {
    if (!s.waitForVBlank(s) || s.stop.load(std::memory_order_acquire))
      break;
    const uint64_t count = s.latest.fetch_add(1, std::memory_order_acq_rel) + 1;
    PostMessageW(s.window, kRepaintRequestMessage, static_cast<WPARAM>(count), 0);
  }
}

DWORD WINAPI VBlankThreadMain(LPVOID param)
{
  HMODULE module = nullptr;
  {
    const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(param));
    module = start->module;
    PostUntilStopped(*start->shared);
  }
  // Nothing of the thread is left but this call: the host may have unloaded
  // the module meanwhile, and this reference may be the module's last.
  FreeLibraryAndExitThread(module, 0);
}

void NameThread(HANDLE thread)
{
  using SetThreadDescriptionFn = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  static const auto setDescription =
      Resolve<SetThreadDescriptionFn>(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription");
  if (setDescription)
    setDescription(thread, L"IGraphics editor vblank");
}

}  // namespace

bool WaitForVBlank(VBlankThread::Shared& s)
{
  if (s.usesDisplayWait.load(std::memory_order_relaxed))
  {
    if (s.displayWait(&s.waitArgs) == 0)
      return true;
    // The adapter went away (e.g. display change): sleep from now on.
    s.usesDisplayWait.store(false, std::memory_order_relaxed);
  }
  return WaitForSingleObject(s.stopEvent, kFallbackPeriodMs) != WAIT_OBJECT_0;
}

bool VBlankThread::Start(HWND window, WaitFn wait)
{
  if (mThread || !window || !wait)
    return false;
  auto shared = std::make_shared<Shared>();
  shared->window = window;
  shared->waitForVBlank = wait;
  shared->stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!shared->stopEvent)
    return false;

  HMODULE gdi32 = GetModuleHandleW(L"gdi32.dll");
  auto open = Resolve<kmt::OpenAdapterFromHdcFn>(gdi32, "D3DKMTOpenAdapterFromHdc");
  shared->displayWait = Resolve<kmt::WaitForVerticalBlankEventFn>(gdi32, "D3DKMTWaitForVerticalBlankEvent");
  shared->close = Resolve<kmt::CloseAdapterFn>(gdi32, "D3DKMTCloseAdapter");
  if (open && shared->displayWait)
  {
    kmt::KmtOpenAdapterFromHdc args = {};
    args.hDc = GetDC(window);
    if (args.hDc)
    {
      if (open(&args) == 0)
      {
        shared->waitArgs.hAdapter = args.hAdapter;
        shared->waitArgs.hDevice = 0;
        shared->waitArgs.VidPnSourceId = args.VidPnSourceId;
        shared->usesDisplayWait.store(true);
      }
      ReleaseDC(window, args.hDc);
    }
  }

  // The thread's own reference to the module, taken before it can run and
  // given back by its last call.
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                          reinterpret_cast<LPCWSTR>(&VBlankThreadMain), &module))
    return false;
  auto* start = new ThreadStart{shared, module};
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, VBlankThreadMain, start, CREATE_SUSPENDED, &id);
  if (!thread)
  {
    delete start;
    FreeLibrary(module);
    return false;
  }
  SetThreadPriority(thread, THREAD_PRIORITY_TIME_CRITICAL);
  NameThread(thread);
  mShared = std::move(shared);
  mThread = thread;
  mThreadId = id;
  ResumeThread(thread);
  return true;
}

void VBlankThread::Stop()
{
  if (!mThread)
    return;
  mShared->stop.store(true, std::memory_order_release);
  SetEvent(mShared->stopEvent);
  WaitForSingleObject(mThread, mStopTimeoutMs);
  CloseHandle(mThread);
  mThread = nullptr;
  mThreadId = 0;
  mShared.reset();
}

uint64_t VBlankThread::LatestRequest() const
{
  return mShared ? mShared->latest.load(std::memory_order_acquire) : 0;
}

bool UseVBlankPacing()
{
  // RtlGetVersion tells the truth regardless of the host's manifest, unlike GetVersionEx.
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  static const auto rtlGetVersion = Resolve<RtlGetVersionFn>(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion");
  if (!rtlGetVersion)
    return false;
  OSVERSIONINFOW info = {};
  info.dwOSVersionInfoSize = sizeof(info);
  if (rtlGetVersion(&info) != 0)
    return false;
  return info.dwMajorVersion > 6 || (info.dwMajorVersion == 6 && info.dwMinorVersion >= 2);
}

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
