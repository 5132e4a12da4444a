// Audio and event buses and the owning lists a component keeps per media type and direction.
#pragma once

#include <vector>

#include "vst3/base/fobject.h"
#include "vst3/ivstcomponent.h"

namespace Steinberg {
namespace Vst {

class Bus : public FObject
{
public:
  Bus(const TChar* name, BusType busType, int32 flags);

  bool isActive() const { return mActive; }
  void setActive(bool state) { mActive = state; }
  const TChar* getName() const { return mName; }
  void setName(const TChar* name);
  virtual int32 getChannelCount() const { return 0; }

  // Fills name, busType and flags; the owner fills mediaType and direction.
  virtual bool getInfo(BusInfo& info);

private:
  String128 mName;
  BusType mBusType;
  int32 mFlags;
  bool mActive = false;  // buses start inactive; the host activates them
};

class AudioBus : public Bus
{
public:
  AudioBus(const TChar* name, BusType busType, int32 flags, SpeakerArrangement arr);

  SpeakerArrangement getArrangement() const { return mArrangement; }
  void setArrangement(SpeakerArrangement arr) { mArrangement = arr; }
  int32 getChannelCount() const override { return SpeakerArr::getChannelCount(mArrangement); }

  // channelCount = number of speakers in the arrangement.
  bool getInfo(BusInfo& info) override;

private:
  SpeakerArrangement mArrangement;
};

class EventBus : public Bus
{
public:
  EventBus(const TChar* name, BusType busType, int32 flags, int32 channelCount);

  int32 getChannelCount() const override { return mChannelCount; }

  bool getInfo(BusInfo& info) override;

private:
  int32 mChannelCount;
};

// Owns its buses (one reference each).
class BusList
{
public:
  BusList(MediaType type, BusDirection dir) : mType(type), mDirection(dir) {}
  ~BusList() { clear(); }
  BusList(const BusList&) = delete;
  BusList& operator=(const BusList&) = delete;

  MediaType getType() const { return mType; }
  BusDirection getDirection() const { return mDirection; }
  int32 size() const { return static_cast<int32>(mBuses.size()); }
  bool empty() const { return mBuses.empty(); }
  Bus* at(int32 index) const;  // nullptr for any index outside the list
  void append(Bus* bus);       // takes over the caller's reference
  void clear();

  std::vector<Bus*>::const_iterator begin() const { return mBuses.begin(); }
  std::vector<Bus*>::const_iterator end() const { return mBuses.end(); }

private:
  MediaType mType;
  BusDirection mDirection;
  std::vector<Bus*> mBuses;
};

}  // namespace Vst
}  // namespace Steinberg
