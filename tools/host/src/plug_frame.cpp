/*
 * Records every resizeView request under a mutex and answers with a result the test sets. Only
 * when that result is kResultTrue does it call onSize on the view. On non-Windows builds it also
 * hands out the run-loop object it was given, holding a reference to it for its own lifetime.
 */
#include "vst3_test_host/plug_frame.h"

#include "vst3/vstlinux.h"

namespace vst3_test_host {

using namespace Steinberg;

PlugFrame::PlugFrame(FUnknown* runLoop) : mRunLoop(runLoop)
{
  if (mRunLoop)
    mRunLoop->addRef();
}

PlugFrame::~PlugFrame()
{
  if (mRunLoop)
    mRunLoop->release();
}

tresult PlugFrame::queryOther(const TUID iid, void** obj)
{
#if !defined(_WIN32)
  // Only the IRunLoop interface is forwarded; any other request gets kNoInterface.
  if (mRunLoop && iidEqual(iid, Linux::IRunLoop::iid.data()))
    return mRunLoop->queryInterface(iid, obj);
#endif
  return kNoInterface;
}

tresult PLUGIN_API PlugFrame::resizeView(IPlugView* view, ViewRect* newSize)
{
  if (!view || !newSize)
    return kInvalidArgument;
  tresult result;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    // The request is recorded even when it is then refused.
    mResizes.push_back({view, *newSize});
    result = mResult;
  }
  if (result != kResultTrue)
    return result;
  // onSize runs after the lock is released and gets a copy of the rect. A view that calls
  // resizeView again from inside onSize therefore does not block on the non-recursive mutex.
  ViewRect size = *newSize;
  view->onSize(&size);
  return kResultTrue;
}

void PlugFrame::setResizeResult(tresult result)
{
  std::lock_guard<std::mutex> lock(mMutex);
  mResult = result;
}

std::vector<PlugFrame::Resize> PlugFrame::resizes() const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mResizes;
}

}  // namespace vst3_test_host
