#pragma once

// Who the effect is, written once: names, addresses, codes, versions, the
// editor's size and the files the editor loads (the "Size" scales are with
// the other lists, in Zarvo_Flarn_Lists.h). The code uses these constants.
// CMake reads the lines marked "[cmake]" (one text value each, by its
// constant's name) and "[resource]" (in file order) to generate the Windows
// resource script and the Linux embedding list, and stops when a value it
// needs is missing; keep those lines on one line each.

#include <cstdint>

namespace flarn_info_detail {
// "1.2.3" -> 0x00010203: major in bits 16 to 31, minor in 8 to 15, patch in 0 to 7.
constexpr int32_t PackVersion(const char* text)
{
  int32_t word = 0;
  int32_t part = 0;
  int shift = 16;
  for (;; ++text)
  {
    if (*text >= '0' && *text <= '9')
    {
      part = part * 10 + (*text - '0');
      continue;
    }
    word |= part << shift;
    if (*text == '\0')
      return word;
    part = 0;
    shift -= 8;
  }
}

// Four characters, the first in the most significant byte.
constexpr int32_t FourCharCode(const char (&code)[5])
{
  return static_cast<int32_t>(static_cast<uint32_t>(code[0]) << 24 | static_cast<uint32_t>(code[1]) << 16 |
                              static_cast<uint32_t>(code[2]) << 8 | static_cast<uint32_t>(code[3]));
}
}  // namespace flarn_info_detail

// Identity as the host sees it (class registration and factory info) and as
// the definition record carries it.
constexpr const char* kEffectName = "Zarvo - Flarn";
constexpr const char* kVendorName = "Zarvo DSP";
constexpr const char* kMakerURL = "https://www.zarvodsp.com";
constexpr const char* kMakerEmail = "support@zarvodsp.com";
constexpr int32_t kClassCode = flarn_info_detail::FourCharCode("ZVFL");
constexpr int32_t kVendorCode = flarn_info_detail::FourCharCode("ZVFL");
constexpr const char* kVersionText = "1.0.0";
constexpr int32_t kVersionWord = flarn_info_detail::PackVersion(kVersionText);

// The Windows file's version block, shown only among the file's properties
// and read by no host, keeps the version and maker spelling it has always
// shipped with; they differ from the class's version and vendor name above.
constexpr const char* kFileVersionText = "0.0.1";        // [cmake]
constexpr const char* kFileCompanyName = "ZarvoDSP";     // [cmake]
constexpr const char* kFileProductName = "Zarvo_Flarn";  // [cmake]

// Editor size in pixels at draw scale 1.0 ("Size" 100%); the host's resize limits are half
// and twice of it.
constexpr int kEditorWidth = 650;
constexpr int kEditorHeight = 170;

// The editor's bitmaps and font, in the order the module stores them.
constexpr const char* kBackgroundBitmap = "GUI400.png";   // [resource]
constexpr const char* kFlarnKnobBitmap = "Flarns.png";    // [resource]
constexpr const char* kAngleKnobBitmap = "KnobXY.png";    // [resource]
constexpr const char* kSwayKnobBitmap = "KnobSWay.png";   // [resource]
constexpr const char* kButtonsBitmap = "Buttons.png";     // [resource]
constexpr const char* kBack110Bitmap = "BCK110.png";      // [resource]
constexpr const char* kLedVuBitmap = "LEDVU.png";         // [resource]
constexpr const char* kPadOverlayBitmap = "TransXY.png";  // [resource]
constexpr const char* kSizeSBitmap = "SizeS.png";         // [resource]
constexpr const char* kSizeMBitmap = "SizeM.png";         // [resource]
constexpr const char* kSizeLBitmap = "SizeL.png";         // [resource]
constexpr const char* kFontFile = "Roboto-Regular.ttf";   // [resource]
