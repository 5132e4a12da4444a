#pragma once
// Drawing helpers shared by the bitmap functions.

#include <string>

#include "ArtStyle.h"
#include "igraphics/draw/Canvas.h"
#include "igraphics/draw/Font.h"
#include "igraphics/draw/Surface.h"

namespace art {

using namespace iplug::igraphics::draw;

// Angle (radians, 0 = +x, clockwise on screen) of a knob pointer at value v.
float KnobAngle(float v);
PointF Polar(PointF centre, float r, float angle);

// Frame k of n (counted from 1) as a value 0..1.
float FrameValue(int k, int n);

// Text with extra spacing between letters, centred on a point (x) and a box (y).
void Lettered(Canvas& c, const Font& font, const std::string& text, float size, float tracking, Color color,
              const RectF& box, HAlign h);

// Dark print with a light line under it, as if engraved into the panel.
void EngravedLabel(Canvas& c, const Font& font, const std::string& text, float size, const RectF& box,
                   HAlign h = HAlign::kCentre, Color ink = kPrint, float tracking = 1.f);

// A soft shadow: concentric translucent discs fading outward.
void SoftShadow(Canvas& c, PointF centre, float r, float spread, Color colour);

// A recessed field: the caption boxes' frame.
void RecessedField(Canvas& c, const RectF& rc, float radius);

// Stacks frames vertically into one strip surface, frame 1 on top.
Surface StackFrames(int frameW, int frameH, int count, void (*draw)(Canvas&, int k, int n, const void*),
                    const void* context);

// The XY pad's quiet grid field (also the pad texture picture).
void PadField(Canvas& c, const RectF& rc);

}  // namespace art
