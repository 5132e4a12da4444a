#pragma once

// The selector byte of fuzz_param_text's calls, shared by the target and the
// seed writer. The ID picks follow the parameter table and the glue's own IDs,
// so that a new slot moves them instead of leaving one unreached.

#include <cstdint>

#include "Zarvo_Flarn.h"

namespace flarn_fuzz {

// Bits 0-4: the ID. The slots 0..ParamCount-1 pick themselves.
enum ParamTextPick : int
{
  kPickBypass = ParamCount,  // IPlugVST3BypassParameter::kBypassParamID
  kPickPreset,               // IPlugVST3ControllerBase::kPresetParamID
  kPickMidiController,       // kMIDICCParamStartIdx + the next input byte
  kPickPastSlots,            // ParamCount, the first ID without a slot
  kPickWord                  // and above: an ID from the next four input bytes
};
constexpr int kPickMask = 0x1F;
static_assert(kPickWord <= kPickMask, "the selector's ID bits no longer reach every pick");

// Bits 5-6: the call (3 as 2).
enum ParamTextCall : std::uint8_t
{
  kCallTypedText = 0 << 5,    // getParamValueByString
  kCallValueText = 1 << 5,    // getParamStringByValue
  kCallConversions = 2 << 5,  // normalizedParamToPlain and plainParamToNormalized
};
constexpr int kCallMask = 3 << 5;

constexpr std::uint8_t Selector(ParamTextCall call, int pick)
{
  return static_cast<std::uint8_t>(call | pick);
}

}  // namespace flarn_fuzz
