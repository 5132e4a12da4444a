/*
 * Stores bus descriptions (name, type and flags) and reports them as BusInfo. AudioBus and
 * EventBus fill channelCount first, then hand off to the shared Bus::getInfo. BusList holds the
 * bus pointers. Its lookups return null when the index is out of range, and clear releases every
 * bus.
 */
#include "vst3/base/buses.h"

#include "vst3/base/ustring.h"

namespace Steinberg {
namespace Vst {

Bus::Bus(const TChar* name, BusType busType, int32 flags) : mBusType(busType), mFlags(flags)
{
  copyString16(name, mName);
}

void Bus::setName(const TChar* name)
{
  copyString16(name, mName);
}

bool Bus::getInfo(BusInfo& info)
{
  copyString16(mName, info.name);
  info.busType = mBusType;
  info.flags = static_cast<uint32>(mFlags);
  // Always reports success, so callers always see kResultTrue.
  return true;
}

AudioBus::AudioBus(const TChar* name, BusType busType, int32 flags, SpeakerArrangement arr)
  : Bus(name, busType, flags),
    mArrangement(arr)
{}

bool AudioBus::getInfo(BusInfo& info)
{
  // The count is derived from the arrangement's bits, so a stereo bus reports 2.
  info.channelCount = getChannelCount();
  return Bus::getInfo(info);
}

EventBus::EventBus(const TChar* name, BusType busType, int32 flags, int32 channelCount)
  : Bus(name, busType, flags),
    mChannelCount(channelCount)
{}

bool EventBus::getInfo(BusInfo& info)
{
  info.channelCount = mChannelCount;
  return Bus::getInfo(info);
}

Bus* BusList::at(int32 index) const
{
  if (index < 0 || static_cast<size_t>(index) >= mBuses.size())
    return nullptr;
  return mBuses[static_cast<size_t>(index)];
}

void BusList::append(Bus* bus)
{
  // Null buses are skipped, so at() never returns a stored null.
  if (bus)
    mBuses.push_back(bus);
}

void BusList::clear()
{
  std::vector<Bus*> old;
  // The vector is swapped out first, so the list is already empty while the releases run.
  old.swap(mBuses);
  for (Bus* bus : old)
    bus->release();
}

}  // namespace Vst
}  // namespace Steinberg
