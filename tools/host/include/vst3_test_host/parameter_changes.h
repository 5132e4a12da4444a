// Host-side parameter change lists delivered with (or returned from) a block.
#pragma once

#include <utility>
#include <vector>

#include "vst3/ivstparameterchanges.h"
#include "vst3_test_host/host_object.h"

namespace vst3_test_host {

class ParamValueQueue : public HostObject<Steinberg::Vst::IParamValueQueue>
{
public:
  explicit ParamValueQueue(Steinberg::Vst::ParamID id) : mId(id) {}

  Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return mId; }
  Steinberg::int32 PLUGIN_API getPointCount() override
  {
    return static_cast<Steinberg::int32>(mPoints.size());
  }
  // Bad index → kResultFalse and the outputs untouched.
  Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                         Steinberg::Vst::ParamValue& value) override;
  // Keeps points ordered by offset; a second point at the same offset replaces
  // the first. Negative offsets are refused with kInvalidArgument.
  Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                         Steinberg::int32& index) override;

  const std::vector<std::pair<Steinberg::int32, Steinberg::Vst::ParamValue>>& points() const
  {
    return mPoints;
  }

protected:
  ~ParamValueQueue() override = default;

private:
  Steinberg::Vst::ParamID mId;
  std::vector<std::pair<Steinberg::int32, Steinberg::Vst::ParamValue>> mPoints;
};

// Queues are owned by the list; pointers handed out stay valid until clear()
// or destruction and carry no reference (the VST3 convention for this list).
// Not thread-safe: filled before process() and read inside it, as hosts do.
class ParameterChanges : public HostObject<Steinberg::Vst::IParameterChanges>
{
public:
  Steinberg::int32 PLUGIN_API getParameterCount() override
  {
    return static_cast<Steinberg::int32>(mQueues.size());
  }
  // Bad index → null.
  Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
  // Returns the existing queue for id (and its index) or appends a new one.
  Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                Steinberg::int32& index) override;

  // Convenience for tests: one point for id.
  void add(Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value);
  // The queue for id, or null.
  ParamValueQueue* find(Steinberg::Vst::ParamID id) const;
  void clear();

protected:
  ~ParameterChanges() override;

private:
  std::vector<ParamValueQueue*> mQueues;
};

}  // namespace vst3_test_host
