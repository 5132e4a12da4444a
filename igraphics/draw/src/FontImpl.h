#pragma once
// The state behind a Font, shared by Font.cpp (the one file that compiles
// stb_truetype) and FontGlyphCount.cpp.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "igraphics/draw/Font.h"

// Font.cpp has included it already, with its implementation.
#ifndef __STB_INCLUDE_STB_TRUETYPE_H__
#define STBTT_STATIC
#include <stb_truetype.h>
#endif

namespace iplug {
namespace igraphics {
namespace draw {

struct CachedGlyph
{
  int width = 0, height = 0, offsetX = 0, offsetY = 0;
  std::vector<uint8_t> coverage;
};

struct Font::Impl
{
  std::vector<uint8_t> bytes;
  stbtt_fontinfo info{};
  std::string family, style;
  int styleBits = 0;
  int ascent = 0, descent = 0, lineGap = 0;
  mutable std::mutex cacheLock;
  mutable std::unordered_map<uint64_t, CachedGlyph> cache;

  float UnitsPerSize() const { return static_cast<float>(ascent - descent); }
};

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
