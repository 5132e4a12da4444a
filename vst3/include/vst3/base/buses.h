// Audio and event buses and the owning lists a component keeps per media type and direction.
#pragma once

#include <vector>

#include "vst3/base/fobject.h"
#include "vst3/ivstcomponent.h"

namespace Steinberg {
namespace Vst {

class Bus : public FObject {
 public:
  Bus(const TChar* name, BusType busType, int32 flags);

  bool isActive() const { return active_; }
  void setActive(bool state) { active_ = state; }
  const TChar* getName() const { return name_; }
  void setName(const TChar* name);
  BusType getBusType() const { return busType_; }
  int32 getFlags() const { return flags_; }
  virtual int32 getChannelCount() const { return 0; }

  // Fills name, busType and flags; the owner fills mediaType and direction.
  virtual bool getInfo(BusInfo& info);

 private:
  String128 name_;
  BusType busType_;
  int32 flags_;
  bool active_ = false;  // buses start inactive; the host activates them
};

class AudioBus : public Bus {
 public:
  AudioBus(const TChar* name, BusType busType, int32 flags, SpeakerArrangement arr);

  SpeakerArrangement getArrangement() const { return arrangement_; }
  void setArrangement(SpeakerArrangement arr) { arrangement_ = arr; }
  int32 getChannelCount() const override { return SpeakerArr::getChannelCount(arrangement_); }

  // channelCount = number of speakers in the arrangement.
  bool getInfo(BusInfo& info) override;

 private:
  SpeakerArrangement arrangement_;
};

class EventBus : public Bus {
 public:
  EventBus(const TChar* name, BusType busType, int32 flags, int32 channelCount);

  int32 getChannelCount() const override { return channelCount_; }

  bool getInfo(BusInfo& info) override;

 private:
  int32 channelCount_;
};

// Owns its buses (one reference each).
class BusList {
 public:
  BusList(MediaType type, BusDirection dir) : type_(type), direction_(dir) {}
  ~BusList() { clear(); }
  BusList(const BusList&) = delete;
  BusList& operator=(const BusList&) = delete;

  MediaType getType() const { return type_; }
  BusDirection getDirection() const { return direction_; }

  int32 size() const { return static_cast<int32>(buses_.size()); }
  bool empty() const { return buses_.empty(); }
  Bus* at(int32 index) const;  // nullptr for any index outside the list
  void append(Bus* bus);       // takes over the caller's reference
  void clear();

  std::vector<Bus*>::const_iterator begin() const { return buses_.begin(); }
  std::vector<Bus*>::const_iterator end() const { return buses_.end(); }

 private:
  MediaType type_;
  BusDirection direction_;
  std::vector<Bus*> buses_;
};

}  // namespace Vst
}  // namespace Steinberg
