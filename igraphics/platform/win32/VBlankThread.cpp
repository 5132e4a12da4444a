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

DWORD WINAPI VBlankThreadMain(LPVOID param)
{
  // The thread's share keeps its state alive even when Stop() gave up waiting.
  std::unique_ptr<std::shared_ptr<VBlankThread::Shared>> owned(
      static_cast<std::shared_ptr<VBlankThread::Shared>*>(param));
  VBlankThread::Shared& s = **owned;

  while (!s.stop.load(std::memory_order_acquire))
  {
    bool waited = false;
    if (s.usesDisplayWait.load(std::memory_order_relaxed))
    {
      waited = s.wait(&s.waitArgs) == 0;
      if (!waited)  // the adapter went away (e.g. display change): sleep from now on
        s.usesDisplayWait.store(false, std::memory_order_relaxed);
    }
    if (!waited && WaitForSingleObject(s.stopEvent, kFallbackPeriodMs) == WAIT_OBJECT_0)
      break;
    if (s.stop.load(std::memory_order_acquire))
      break;
    const uint64_t count = s.latest.fetch_add(1, std::memory_order_acq_rel) + 1;
    PostMessageW(s.window, kRepaintRequestMessage, static_cast<WPARAM>(count), 0);
  }
  return 0;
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

bool VBlankThread::Start(HWND window)
{
  if (mThread || !window)
    return false;
  auto shared = std::make_shared<Shared>();
  shared->window = window;
  shared->stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!shared->stopEvent)
    return false;

  HMODULE gdi32 = GetModuleHandleW(L"gdi32.dll");
  auto open = Resolve<kmt::OpenAdapterFromHdcFn>(gdi32, "D3DKMTOpenAdapterFromHdc");
  shared->wait = Resolve<kmt::WaitForVerticalBlankEventFn>(gdi32, "D3DKMTWaitForVerticalBlankEvent");
  shared->close = Resolve<kmt::CloseAdapterFn>(gdi32, "D3DKMTCloseAdapter");
  if (open && shared->wait)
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

  auto* threadShare = new std::shared_ptr<Shared>(shared);
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, VBlankThreadMain, threadShare, CREATE_SUSPENDED, &id);
  if (!thread)
  {
    delete threadShare;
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
  WaitForSingleObject(mThread, kVBlankStopTimeoutMs);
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
