// The host window around an editor view: records resize requests.
#pragma once

#include <mutex>
#include <vector>

#include "vst3/iplugview.h"
#include "vst3_test_host/host_object.h"

namespace vst3_test_host {

class PlugFrame : public HostObject<Steinberg::IPlugFrame>
{
public:
  struct Resize
  {
    Steinberg::IPlugView* view;
    Steinberg::ViewRect rect;
  };

  // runLoop: the object that answers Linux::IRunLoop on this frame, as hosts
  // offer it there (typically the HostApplication); may be null.
  explicit PlugFrame(Steinberg::FUnknown* runLoop = nullptr);

  // Records the request. When accepting (the default) the frame then tells the
  // view its new size through onSize, as a host resizing its window does.
  Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

  // Answer for later resize requests: kResultTrue (resize and onSize) or a refusal.
  void setResizeResult(Steinberg::tresult result);
  std::vector<Resize> resizes() const;

protected:
  ~PlugFrame() override;
  Steinberg::tresult queryOther(const Steinberg::TUID iid, void** obj) override;

private:
  mutable std::mutex mMutex;
  Steinberg::FUnknown* mRunLoop;
  Steinberg::tresult mResult = Steinberg::kResultTrue;
  std::vector<Resize> mResizes;
};

}  // namespace vst3_test_host
