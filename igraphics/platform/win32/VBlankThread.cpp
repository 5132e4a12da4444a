#include "VBlankThread.h"

#include <atomic>

namespace iplug {
namespace igraphics {
namespace win {

namespace {

// The kernel-mode thunks of gdi32 for the display's vertical blank, declared
// here by their documented layout: they are looked up at run time, since a
// static import would stop the module from loading where they are missing.
using D3DKMT_HANDLE = UINT;
using D3DDDI_VIDEO_PRESENT_SOURCE_ID = UINT;
using NTSTATUS_T = LONG;

struct KmtOpenAdapterFromHdc
{
  HDC hDc;
  D3DKMT_HANDLE hAdapter;
  LUID AdapterLuid;
  D3DDDI_VIDEO_PRESENT_SOURCE_ID VidPnSourceId;
};

struct KmtWaitForVerticalBlankEvent
{
  D3DKMT_HANDLE hAdapter;
  D3DKMT_HANDLE hDevice;
  D3DDDI_VIDEO_PRESENT_SOURCE_ID VidPnSourceId;
};

struct KmtCloseAdapter
{
  D3DKMT_HANDLE hAdapter;
};

using OpenAdapterFromHdcFn = NTSTATUS_T(APIENTRY*)(KmtOpenAdapterFromHdc*);
using WaitForVerticalBlankEventFn = NTSTATUS_T(APIENTRY*)(const KmtWaitForVerticalBlankEvent*);
using CloseAdapterFn = NTSTATUS_T(APIENTRY*)(const KmtCloseAdapter*);

template <typename Fn> Fn Resolve(HMODULE module, const char* name)
{
  return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

constexpr DWORD kFallbackPeriodMs = 16;

}  // namespace

struct VBlankThread::Shared
{
  HWND window = nullptr;
  HANDLE stopEvent = nullptr;
  std::atomic<bool> stop{false};
  std::atomic<uint64_t> latest{0};

  WaitForVerticalBlankEventFn wait = nullptr;
  CloseAdapterFn close = nullptr;
  KmtWaitForVerticalBlankEvent waitArgs = {};
  std::atomic<bool> usesDisplayWait{false};

  ~Shared()
  {
    if (close && waitArgs.hAdapter)
    {
      KmtCloseAdapter args = {waitArgs.hAdapter};
      close(&args);
    }
    if (stopEvent)
      CloseHandle(stopEvent);
  }
};

namespace {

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
  auto open = Resolve<OpenAdapterFromHdcFn>(gdi32, "D3DKMTOpenAdapterFromHdc");
  shared->wait = Resolve<WaitForVerticalBlankEventFn>(gdi32, "D3DKMTWaitForVerticalBlankEvent");
  shared->close = Resolve<CloseAdapterFn>(gdi32, "D3DKMTCloseAdapter");
  if (open && shared->wait)
  {
    KmtOpenAdapterFromHdc args = {};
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

bool VBlankThread::UsesDisplayWait() const
{
  return mShared && mShared->usesDisplayWait.load(std::memory_order_relaxed);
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
