#pragma once
// A picture of the whole editor with the bitmaps placed as the layout places
// them, to judge the artwork (not part of the product).

#include <string>

#include "igraphics/draw/Font.h"

namespace art {

bool WritePreview(const std::string& resourceDir, const iplug::igraphics::draw::Font& font, float scale,
                  float meterLevel, const std::string& path);

}  // namespace art
