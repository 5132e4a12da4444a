#pragma once
// One function per editor bitmap. Each returns the finished pixels.

#include "igraphics/draw/Font.h"
#include "igraphics/draw/Surface.h"

namespace art {

using iplug::igraphics::draw::Font;
using iplug::igraphics::draw::Surface;

Surface MakeBackground(const Font& font);  // GUI400.png, 650 x 170
Surface MakeFlarnKnob();                   // Flarns.png, 101 frames of 112 x 112
Surface MakeAngleKnob();                   // KnobXY.png, 101 frames of 50 x 50, bipolar
Surface MakeSweepKnob();                   // KnobSWay.png, 101 frames of 50 x 50
Surface MakeButtons();                     // Buttons.png, off above on, 40 x 40 each
Surface MakePadTexture();                  // BCK110.png, 110 x 110, opaque
Surface MakeLedMeter(const Font& font);    // LEDVU.png, 125 frames of 137 x 77
Surface MakePadOverlay();                  // TransXY.png, 110 x 110
Surface MakeSizeSmall(const Font& font);   // SizeS.png, 2 frames of 75 x 20
Surface MakeSizeMedium();                  // SizeM.png, 70 x 16
Surface MakeSizeLarge();                   // SizeL.png, 28 x 16

}  // namespace art
