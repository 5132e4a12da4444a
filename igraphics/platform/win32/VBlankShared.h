#pragma once
// The state the vertical-blank thread shares with its owner (VBlankThread.h),
// for the thread's own code and the window's diagnostic door.

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "VBlankThread.h"

namespace iplug {
namespace igraphics {
namespace win {

namespace kmt {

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

}  // namespace kmt

struct VBlankThread::Shared
{
  HWND window = nullptr;
  HANDLE stopEvent = nullptr;
  std::atomic<bool> stop{false};
  std::atomic<uint64_t> latest{0};

  VBlankThread::WaitFn waitForVBlank = nullptr;  // what the thread waits with (Start's `wait`)
  kmt::WaitForVerticalBlankEventFn displayWait = nullptr;
  kmt::CloseAdapterFn close = nullptr;
  kmt::KmtWaitForVerticalBlankEvent waitArgs = {};
  std::atomic<bool> usesDisplayWait{false};

  ~Shared()
  {
    if (close && waitArgs.hAdapter)
    {
      kmt::KmtCloseAdapter args = {waitArgs.hAdapter};
      close(&args);
    }
    if (stopEvent)
      CloseHandle(stopEvent);
  }
};

// The thread's real wait: the display's vertical blank while it answers, else
// 16 ms on the stop event. False once a stop was asked for.
bool WaitForVBlank(VBlankThread::Shared& s);

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
