// IComponent: the processing side's bus and state interface.
#pragma once

#include <cstddef>

#include "vst3/ibstream.h"
#include "vst3/ipluginbase.h"
#include "vst3/vsttypes.h"

namespace Steinberg {
namespace Vst {

// Three 4-byte fields put name at 12; String128 holds 128 char16 units (256 bytes), so busType
// sits at 268, flags at 272, and the size is 276.
struct BusInfo
{
  MediaType mediaType;
  BusDirection direction;
  int32 channelCount;
  String128 name;
  BusType busType;
  uint32 flags;

  enum BusFlags
  {
    kDefaultActive = 1 << 0
  };
};

// Three 4-byte fields, 12 bytes with no padding.
struct RoutingInfo
{
  MediaType mediaType;
  int32 busIndex;
  int32 channel;  // -1 = all channels
};

static_assert(sizeof(BusInfo) == 276 && offsetof(BusInfo, name) == 12 && offsetof(BusInfo, busType) == 268 &&
                  offsetof(BusInfo, flags) == 272,
              "BusInfo layout");
static_assert(sizeof(RoutingInfo) == 12, "RoutingInfo layout");

// Derives from IPluginBase, so initialize and terminate come with it; getControllerClassId writes
// a 16-byte ID into classId, and setState and getState move state through an IBStream.
class IComponent : public IPluginBase
{
public:
  virtual tresult PLUGIN_API getControllerClassId(TUID classId) = 0;
  virtual tresult PLUGIN_API setIoMode(IoMode mode) = 0;
  virtual int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) = 0;
  virtual tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) = 0;
  virtual tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
  virtual tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) = 0;
  virtual tresult PLUGIN_API setActive(TBool state) = 0;
  virtual tresult PLUGIN_API setState(IBStream* state) = 0;
  virtual tresult PLUGIN_API getState(IBStream* state) = 0;

  SMTG_DECLARE_IID(IComponent, 0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802)
};

}  // namespace Vst
}  // namespace Steinberg
