// Track/channel information the host may push to a plug-in.
#pragma once

#include "vst3/funknown.h"
#include "vst3/ivstmessage.h"

namespace Steinberg {
namespace Vst {
namespace ChannelContext {

// The host passes an IAttributeList whose entries are read under the key strings below.
class IInfoListener : public FUnknown
{
public:
  virtual tresult PLUGIN_API setChannelContextInfos(IAttributeList* list) = 0;

  SMTG_DECLARE_IID(IInfoListener, 0x0F194781, 0x8D984ADA, 0xBBA0C1EF, 0xC011D8D0)
};

// Numbered from 0: pre-fader 0, post-fader 1, panner 2.
enum ChannelPluginLocation
{
  kPreVolumeFader = 0,
  kPostVolumeFader,
  kUsedAsPanner
};

// Keys are plain C strings, so each must match the host's text byte for byte, spaces included.
constexpr const char* kChannelUIDKey = "channel uid";
constexpr const char* kChannelUIDLengthKey = "channel uid length";
constexpr const char* kChannelNameKey = "channel name";
constexpr const char* kChannelNameLengthKey = "channel name length";
constexpr const char* kChannelColorKey = "channel color";
constexpr const char* kChannelIndexKey = "channel index";
constexpr const char* kChannelIndexNamespaceOrderKey = "channel index namespace order";
constexpr const char* kChannelIndexNamespaceKey = "channel index namespace";
constexpr const char* kChannelIndexNamespaceLengthKey = "channel index namespace length";
constexpr const char* kChannelImageKey = "channel image";
constexpr const char* kChannelPluginLocationKey = "channel plugin location";

}  // namespace ChannelContext
}  // namespace Vst
}  // namespace Steinberg
