// The host context handed to initialize, and the host's interface-support query.
#pragma once

#include "vst3/funknown.h"
#include "vst3/vsttypes.h"

namespace Steinberg {
namespace Vst {

class IHostApplication : public FUnknown
{
public:
  virtual tresult PLUGIN_API getName(String128 name) = 0;
  // To create an IMessage pass IMessage's IID as both cid and iid.
  virtual tresult PLUGIN_API createInstance(TUID cid, TUID _iid, void** obj) = 0;

  SMTG_DECLARE_IID(IHostApplication, 0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5)
};

class IPlugInterfaceSupport : public FUnknown
{
public:
  virtual tresult PLUGIN_API isPlugInterfaceSupported(const TUID _iid) = 0;

  SMTG_DECLARE_IID(IPlugInterfaceSupport, 0x4FB58B9E, 0x9EAA4E0F, 0xAB361C1C, 0xCCB56FEA)
};

}  // namespace Vst
}  // namespace Steinberg
