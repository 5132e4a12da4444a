#include "vst3/base/buses.h"

#include "vst3/base/ustring.h"

namespace Steinberg {
namespace Vst {

Bus::Bus(const TChar* name, BusType busType, int32 flags) : busType_(busType), flags_(flags) {
  copyString16(name, name_);
}

void Bus::setName(const TChar* name) { copyString16(name, name_); }

bool Bus::getInfo(BusInfo& info) {
  copyString16(name_, info.name);
  info.busType = busType_;
  info.flags = static_cast<uint32>(flags_);
  return true;
}

AudioBus::AudioBus(const TChar* name, BusType busType, int32 flags, SpeakerArrangement arr)
    : Bus(name, busType, flags), arrangement_(arr) {}

bool AudioBus::getInfo(BusInfo& info) {
  info.channelCount = getChannelCount();
  return Bus::getInfo(info);
}

EventBus::EventBus(const TChar* name, BusType busType, int32 flags, int32 channelCount)
    : Bus(name, busType, flags), channelCount_(channelCount) {}

bool EventBus::getInfo(BusInfo& info) {
  info.channelCount = channelCount_;
  return Bus::getInfo(info);
}

Bus* BusList::at(int32 index) const {
  if (index < 0 || static_cast<size_t>(index) >= buses_.size()) return nullptr;
  return buses_[static_cast<size_t>(index)];
}

void BusList::append(Bus* bus) {
  if (bus) buses_.push_back(bus);
}

void BusList::clear() {
  std::vector<Bus*> old;
  old.swap(buses_);
  for (Bus* bus : old) bus->release();
}

}  // namespace Vst
}  // namespace Steinberg
