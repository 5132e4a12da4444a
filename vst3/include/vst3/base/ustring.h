// Conversions between 8-bit text and the 16-bit strings of the VST3 ABI.
// All helpers stop at their limits, so unterminated input is read safely.
#pragma once

#include "vst3/vsttypes.h"

namespace Steinberg {
namespace Vst {

// Widens byte by byte (no UTF-8 decoding) into dst, writing at most maxUnits
// units including the terminating zero. Null src gives an empty string.
void copyAsciiToString128(const char* src, TChar* dst, int32 maxUnits = 128);

// Keeps the low byte of each unit; reads at most 128 units and writes at most
// dstSize bytes including the terminating zero.
void copyString128ToAscii(const TChar* src, char* dst, int32 dstSize);

// Copies a 16-bit string, writing at most maxUnits units including the zero.
void copyString16(const TChar* src, TChar* dst, int32 maxUnits = 128);

// Length in units, counting at most maxUnits (null counts 0).
int32 stringLength16(const TChar* str, int32 maxUnits = 128);

// Exact unit-by-unit comparison of two strings, each read up to maxUnits units.
bool equalStrings16(const TChar* a, const TChar* b, int32 maxUnits = 128);

}  // namespace Vst
}  // namespace Steinberg
