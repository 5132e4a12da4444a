// Small host-side fakes shared by the controller and effect tests.
#pragma once

#include <atomic>
#include <vector>

#include "vst3/base/fobject.h"
#include "vst3/ivsteditcontroller.h"

namespace testobj {

using namespace Steinberg;
using namespace Steinberg::Vst;

// A host component handler that records calls and counts its references.
// With withHandler2 false it refuses IComponentHandler2 the way some hosts do (kResultFalse).
class RecordingHandler : public IComponentHandler, public IComponentHandler2
{
public:
  explicit RecordingHandler(bool withHandler2 = true) : mWithHandler2(withHandler2) {}

  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
  {
    if (queryAs<IComponentHandler>(this, iid, obj))
      return kResultOk;
    if (mWithHandler2 && queryAs<IComponentHandler2>(this, iid, obj))
      return kResultOk;
    if (queryAs<FUnknown>(static_cast<IComponentHandler*>(this), iid, obj))
      return kResultOk;
    *obj = nullptr;
    return kResultFalse;
  }
  uint32 PLUGIN_API addRef() override { return ++refs; }
  uint32 PLUGIN_API release() override { return --refs; }

  tresult PLUGIN_API beginEdit(ParamID id) override { return record(1, id); }
  tresult PLUGIN_API performEdit(ParamID id, ParamValue) override { return record(2, id); }
  tresult PLUGIN_API endEdit(ParamID id) override { return record(3, id); }
  tresult PLUGIN_API restartComponent(int32) override { return record(4, 0); }
  tresult PLUGIN_API setDirty(TBool) override { return record(5, 0); }
  tresult PLUGIN_API requestOpenEditor(FIDString) override { return record(6, 0); }
  tresult PLUGIN_API startGroupEdit() override { return record(7, 0); }
  tresult PLUGIN_API finishGroupEdit() override { return record(8, 0); }

  int refs = 1;  // the test's own reference
  std::vector<std::pair<int, ParamID>> calls;

private:
  tresult record(int what, ParamID id)
  {
    calls.emplace_back(what, id);
    return kResultOk;
  }
  bool mWithHandler2;
};

// Counts live instances so tests can see exactly when the last release destroys one.
class Tracked : public FObject
{
public:
  explicit Tracked(std::atomic<int>& live) : mLive(live) { ++mLive; }
  ~Tracked() override { --mLive; }

private:
  std::atomic<int>& mLive;
};

}  // namespace testobj
