// Construction of one effect instance: framework base, parameter table and
// the two editor functions.

#include "Zarvo_Flarn.h"
#include "Zarvo_Flarn_Editor.h"

using namespace iplug;

Zarvo_Flarn::Zarvo_Flarn(const InstanceArgs& args) : IPlugVST3(args, MakePluginDefinition(ParamCount, 1))
{
  // The processing state already holds its starting values (member
  // initialisers above); nothing later resets it.

  // Slot 7 (ParamMeter) is left untouched: it only carries the meter level to
  // the editor.
  ParamAt(ParamSize)->ParamInitList("Size", 2, 5, "", IParam::kParamNotAutomatable, "",
                                    {"100%", "90%", "80%", "70%", "60%"});
  ParamAt(ParamVuMode)
      ->ParamInitList("Vu Mode", 2, 6, "", IParam::kParamNotAutomatable, "",
                      {"Left In", "Right In", "Left Out", "Right Out", "Mid", "Side"});
  ParamAt(ParamCalibration)
      ->ParamInitList("Calibration", 4, 8, "", IParam::kParamNotAutomatable, "",
                      {"0 dB", "-4 dB", "-6 dB", "-9 dB", "-11 dB", "-14 dB", "-16 dB", "-18 dB"});
  ParamAt(ParamInput)->ParamInitContinuous("Input", 100., 0., 100., 0.1, "%");
  ParamAt(ParamAngleX)->ParamInitContinuous("Angle X", 0., -6., 6., 0.1, "");
  ParamAt(ParamAngleY)->ParamInitContinuous("Angle Y", 0., -6., 6., 0.1, "");
  ParamAt(ParamFlarn)->ParamInitContinuous("Flarn", 100., 0., 200., 0.1, "%");
  ParamAt(ParamFilter)->ParamInitContinuous("Filter", 800., 150., 1000., 1., "");
  ParamAt(ParamSoloL)->ParamInitContinuous("Solo L", 0., 0., 1., 1., "", IParam::kParamNotAutomatable);
  ParamAt(ParamSoloR)->ParamInitContinuous("Solo R", 0., 0., 1., 1., "", IParam::kParamNotAutomatable);
  ParamAt(ParamQ)->ParamInitContinuous("Q", 1., 0.1, 12., 0.1, "");
  ParamAt(ParamOutput)->ParamInitContinuous("Output", 100., 0., 100., 0.1, "%");
  ParamAt(ParamAuto)->ParamInitContinuous("Auto", 1., 0., 1., 1., "", IParam::kParamStepped);

  // The editor: the framework calls these while the host opens the view.
  mGraphicsFactory = [this]() { return CreateEditorGraphics(*this); };
  mLayoutBuilder = [](iplug::igraphics::IGraphics* pGraphics) { BuildEditorLayout(pGraphics); };

  // Whole now: idle ticks may reach it.
  StartIdleTicks();
}

Zarvo_Flarn::~Zarvo_Flarn()
{
  // Before anything of the object goes, so no idle tick runs on it any more.
  DestroyTimer();
}
