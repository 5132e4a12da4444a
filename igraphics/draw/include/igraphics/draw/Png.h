#pragma once
// PNG output of a Surface (un-premultiplied, 8 bits per channel, not interlaced).

#include <cstdint>
#include <string>
#include <vector>

#include "igraphics/draw/Surface.h"

namespace iplug {
namespace igraphics {
namespace draw {

enum class PngChannels
{
  kRgba,
  kRgb
};

// Empty vector for an empty surface. The output is deterministic.
std::vector<uint8_t> EncodePng(const Surface& surface, PngChannels channels = PngChannels::kRgba);
bool WritePng(const Surface& surface, const std::string& path, PngChannels channels = PngChannels::kRgba);

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
