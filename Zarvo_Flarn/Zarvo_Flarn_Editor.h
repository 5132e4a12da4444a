#pragma once

// The plug-in's two editor functions, installed by the constructor as the
// editor delegate's graphics factory and layout builder.

namespace iplug {
namespace igraphics {
class IGraphics;
}
}  // namespace iplug

class Zarvo_Flarn;

// The editor's controls by attach order, which is also their index in the
// graphics context and their drawing order.
enum EControls
{
  CtrlBackground = 0,
  CtrlSizeCaption,
  CtrlVuModeCaption,
  CtrlCalibrationCaption,
  CtrlAngleXKnob,
  CtrlAnglePad,
  CtrlAngleYKnob,
  CtrlFlarnKnob,
  CtrlFilterKnob,
  CtrlSoloLSwitch,
  CtrlSoloRSwitch,
  CtrlVuMeter,
  CtrlOutputKnob,
  CtrlAutoSwitch,
  CtrlPadOverlay,
  CtrlLink,
  CtrlCount
};

// A new context of the editor size at 60 frames per second and draw scale
// 1.0; the delegate owns it.
iplug::igraphics::IGraphics* CreateEditorGraphics(Zarvo_Flarn& plug);

// Loads the font and the eleven bitmaps, then attaches the controls.
void BuildEditorLayout(iplug::igraphics::IGraphics* pGraphics);
