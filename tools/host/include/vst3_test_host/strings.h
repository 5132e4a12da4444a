// UTF-16 helpers for the VST3 string fields (String128 and friends).
#pragma once

#include <cstddef>
#include <string>

#include "vst3/vsttypes.h"

namespace vst3_test_host {

// Copies into a String128, cutting at 127 units so the result stays terminated.
void copyToString128(const std::u16string& text, Steinberg::Vst::String128 out);

// Reads at most maxUnits units up to the first zero; a field filled to its end
// without a terminator is read in full and never past it.
std::u16string fromUtf16(const Steinberg::char16* text, std::size_t maxUnits = 128);

// UTF-16 → UTF-8 (unpaired surrogates become U+FFFD), for readable test output.
std::string toUtf8(const std::u16string& text);
std::string toUtf8(const Steinberg::char16* text, std::size_t maxUnits = 128);

// UTF-8 → UTF-16 (invalid bytes become U+FFFD).
std::u16string fromUtf8(const std::string& text);

// 8-bit field reader with the same bound rule as fromUtf16.
std::string fromChar8(const char* text, std::size_t maxBytes);

}  // namespace vst3_test_host
