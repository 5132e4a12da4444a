#pragma once
// Palette and geometry shared by the editor's bitmaps. Editor units equal
// pixels of the background picture.

#include "igraphics/draw/Color.h"
#include "igraphics/draw/Geometry.h"

namespace art {

using iplug::igraphics::draw::Color;
using iplug::igraphics::draw::RectF;

// Panel: warm light grey, dark engraved print.
constexpr Color kPanelTop(255, 236, 234, 229);
constexpr Color kPanelBottom(255, 216, 213, 206);
constexpr Color kStripTop(255, 246, 245, 241);
constexpr Color kStripBottom(255, 236, 234, 229);
constexpr Color kPrint(255, 58, 55, 51);
constexpr Color kPrintSoft(255, 104, 100, 94);
constexpr Color kEngraveLight(170, 255, 255, 255);
constexpr Color kGroove(70, 60, 54, 46);
constexpr Color kFieldFill(255, 251, 250, 247);
constexpr Color kFieldEdge(255, 168, 163, 154);
constexpr Color kAccent(255, 226, 122, 38);  // value arcs, brand mark
constexpr Color kAccentLight(255, 245, 170, 95);

// Knobs.
constexpr Color kCapLight(255, 252, 251, 249);
constexpr Color kCapDark(255, 200, 196, 189);
constexpr Color kCapEdge(255, 132, 127, 119);
constexpr Color kPointer(255, 40, 38, 36);
constexpr Color kTrack(255, 196, 192, 184);
constexpr Color kShadow(90, 40, 34, 26);
constexpr Color kTick(255, 120, 115, 107);

// LED meter.
constexpr Color kDisplayTop(255, 44, 46, 45);
constexpr Color kDisplayBottom(255, 27, 29, 28);
constexpr Color kLedGreen(255, 80, 226, 110);
constexpr Color kLedAmber(255, 255, 184, 48);
constexpr Color kLedRed(255, 255, 76, 58);
constexpr Color kDisplayPrint(255, 150, 156, 150);

// Buttons.
constexpr Color kLampOff(255, 120, 114, 104);
constexpr Color kLampOn(255, 255, 176, 58);

// XY pad.
constexpr Color kPadFill(255, 241, 240, 235);
constexpr Color kPadGrid(26, 40, 36, 30);
constexpr Color kPadBandOuter(255, 128, 124, 117);
constexpr Color kPadBandInner(255, 178, 174, 166);
constexpr Color kPadGlass(80, 236, 240, 232);

// Layout rectangles (editor units) that the background prints around.
constexpr RectF kSizeCaption{43.f, 2.f, 113.f, 18.f};
constexpr RectF kVuModeCaption{194.f, 2.f, 264.f, 18.f};
constexpr RectF kCalCaption{324.f, 2.f, 394.f, 18.f};
constexpr RectF kLink{418.f, 2.f, 488.f, 18.f};
constexpr RectF kAngleXKnob{24.f, 40.f, 74.f, 90.f};
constexpr RectF kAngleYKnob{24.f, 100.f, 74.f, 150.f};
constexpr RectF kPad{86.f, 40.f, 196.f, 150.f};
constexpr RectF kFilterKnob{220.f, 56.f, 270.f, 106.f};
constexpr RectF kSoloL{202.f, 106.f, 242.f, 146.f};
constexpr RectF kSoloR{248.f, 106.f, 288.f, 146.f};
constexpr RectF kFlarnKnob{295.f, 40.f, 407.f, 152.f};
constexpr RectF kMeter{418.f, 45.f, 555.f, 122.f};
constexpr RectF kOutputKnob{586.f, 40.f, 636.f, 90.f};
constexpr RectF kAutoSwitch{558.f, 78.f, 598.f, 118.f};

constexpr float kTopStripHeight = 21.f;

// Every text printed into the bitmaps. A text size is the font's ascent to
// descent height, and Roboto's capitals and figures are 0.61 of that: 15 gives
// 9.1 units, still over 7 pixels at the default "Size" of 80 %.
constexpr float kTextSize = 15.f;

// Knob sweep: value 0 at -135 degrees from the top, value 1 at +135.
constexpr float kSweepDegrees = 270.f;

// LED bar inside one meter frame (frame pixels), and the level scale:
// value v shows v * 23.3 - 20 dB, so 0 dB is frame 107 of 125. From top to
// bottom the display holds a header line, ticks, the bar, ticks and the scale
// figures; the bar is inset so the outer figures stay inside the glass.
constexpr int kMeterFrames = 125;
constexpr int kMeterFrameW = 137;
constexpr int kMeterFrameH = 77;
constexpr float kBarLeft = 12.f;
constexpr float kBarRight = 126.f;
constexpr float kBarTop = 27.f;
constexpr float kBarBottom = 48.f;
constexpr float kMeterHeaderMid = 12.5f;  // "dB" and "LEVEL"
constexpr float kMeterFiguresMid = 63.f;  // -20 ... +3 under the bar
constexpr float kMeterTickGap = 3.f;      // between the bar and its ticks
constexpr float kMeterTickLength = 4.f;
constexpr float kDbRange = 23.3f;
constexpr float kDbFloor = -20.f;
constexpr int kZeroDbFrame = 107;
constexpr int kGreenSegments = 23;
constexpr int kHotSegments = 4;  // at and above 0 dB: two amber, two red

}  // namespace art
