/*
 * Host-side parameter changes for one process call. ParameterChanges keeps one ParamValueQueue per
 * parameter ID, in creation order, and each queue keeps (sample offset, value) points sorted by
 * offset. add() finds or creates the queue and then adds a point to it. clear(), which the
 * destructor also runs, releases every queue, so pointers handed out earlier must not be used
 * after it.
 */
#include "vst3_test_host/parameter_changes.h"

#include <algorithm>

namespace vst3_test_host {

using namespace Steinberg;
using namespace Steinberg::Vst;

tresult PLUGIN_API ParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
  if (index < 0 || index >= static_cast<int32>(mPoints.size()))
    return kResultFalse;
  sampleOffset = mPoints[static_cast<size_t>(index)].first;
  value = mPoints[static_cast<size_t>(index)].second;
  return kResultTrue;
}

tresult PLUGIN_API ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
  if (sampleOffset < 0)
    return kInvalidArgument;
  // Points stay sorted by offset, and a point at an offset that already exists overwrites that
  // value instead of adding a second one. With points at 0 and 64, adding 32 inserts at index 1;
  // adding 64 again replaces the value and reports index 2.
  auto it =
      std::lower_bound(mPoints.begin(), mPoints.end(), sampleOffset,
                       [](const std::pair<int32, ParamValue>& p, int32 offset) { return p.first < offset; });
  if (it != mPoints.end() && it->first == sampleOffset)
    it->second = value;
  else
    it = mPoints.insert(it, {sampleOffset, value});
  // The index is the position after insertion, so a later point with a smaller offset shifts it.
  index = static_cast<int32>(it - mPoints.begin());
  return kResultTrue;
}

ParameterChanges::~ParameterChanges()
{
  clear();
}

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index)
{
  if (index < 0 || index >= static_cast<int32>(mQueues.size()))
    return nullptr;
  return mQueues[static_cast<size_t>(index)];
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const ParamID& id, int32& index)
{
  // A linear search, so a repeated ID returns the existing queue and its index instead of creating
  // a duplicate.
  for (size_t i = 0; i < mQueues.size(); ++i)
  {
    if (mQueues[i]->getParameterId() == id)
    {
      index = static_cast<int32>(i);
      return mQueues[i];
    }
  }
  mQueues.push_back(new ParamValueQueue(id));
  index = static_cast<int32>(mQueues.size() - 1);
  return mQueues.back();
}

void ParameterChanges::add(ParamID id, int32 sampleOffset, ParamValue value)
{
  int32 index = 0;
  // The same variable receives the queue index and then the point index; add uses neither.
  addParameterData(id, index)->addPoint(sampleOffset, value, index);
}

ParamValueQueue* ParameterChanges::find(ParamID id) const
{
  for (auto* q : mQueues)
    if (q->getParameterId() == id)
      return q;
  return nullptr;
}

void ParameterChanges::clear()
{
  for (auto* q : mQueues)
    q->release();
  mQueues.clear();
}

}  // namespace vst3_test_host
