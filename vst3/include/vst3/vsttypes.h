// VST-specific basic types, bus enumerations and speaker arrangements.
#pragma once

#include "vst3/ftypes.h"

namespace Steinberg {
namespace Vst {

using TChar = char16;
using String128 = TChar[128];
using CString = const char8*;

using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using UnitID = int32;
using ProgramListID = int32;
using ParamID = uint32;
using ParamValue = double;
using SampleRate = double;
using TQuarterNotes = double;
using TSamples = int64;
using Sample32 = float;
using Sample64 = double;
using CtrlNumber = int16;
using KnobMode = int32;
using SpeakerArrangement = uint64;
using Speaker = uint64;
using NoteExpressionTypeID = uint32;
using NoteExpressionValue = double;

// 128 char16 units of 2 bytes each make 256 bytes. The struct layout checks in the other headers
// depend on this size.
static_assert(sizeof(String128) == 256, "String128 must be 128 UTF-16 units");

// All 32 bits are set, so this value is kept out of the ID range.
constexpr ParamID kNoParamId = 0xFFFFFFFFu;

// kNumMediaTypes = 2 counts the types listed before it.
enum MediaTypes
{
  kAudio = 0,
  kEvent,
  kNumMediaTypes
};
enum BusDirections
{
  kInput = 0,
  kOutput
};
enum BusTypes
{
  kMain = 0,
  kAux
};
enum IoModes
{
  kSimple = 0,
  kAdvanced,
  kOfflineProcessing
};

// Speaker bits; an arrangement is a set of them and its channel count is the number of bits.
constexpr Speaker kSpeakerL = 1ull << 0;
constexpr Speaker kSpeakerR = 1ull << 1;
constexpr Speaker kSpeakerC = 1ull << 2;
constexpr Speaker kSpeakerLfe = 1ull << 3;
constexpr Speaker kSpeakerLs = 1ull << 4;
constexpr Speaker kSpeakerRs = 1ull << 5;
constexpr Speaker kSpeakerS = 1ull << 8;
// kSpeakerM is a separate bit from kSpeakerC, so kMono is 1 << 19 and has one channel.
constexpr Speaker kSpeakerM = 1ull << 19;

namespace SpeakerArr {
constexpr SpeakerArrangement kEmpty = 0;
constexpr SpeakerArrangement kMono = kSpeakerM;
constexpr SpeakerArrangement kStereo = kSpeakerL | kSpeakerR;

// Each pass clears the lowest set bit with arr &= arr - 1 and counts it. For kStereo, 0b11 becomes
// 0b10, then 0, giving 2. kEmpty gives 0.
inline int32 getChannelCount(SpeakerArrangement arr)
{
  int32 count = 0;
  for (; arr; arr &= arr - 1)
    ++count;
  return count;
}
}  // namespace SpeakerArr

}  // namespace Vst
}  // namespace Steinberg
