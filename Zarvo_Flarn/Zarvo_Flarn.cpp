// Construction of one effect instance: framework base, parameter table and
// the two editor functions.

#include "Zarvo_Flarn.h"
#include "Zarvo_Flarn_Editor.h"
#include "Zarvo_Flarn_Lists.h"

using namespace iplug;

namespace {

// A list parameter with its entries' texts and count (Zarvo_Flarn_Lists.h).
template <class Value, std::size_t N>
void InitList(IParam& param, const char* name, int defaultIdx, int flags,
              const flarn::ListEntry<Value> (&list)[N])
{
  param.ParamInitList(name, defaultIdx, flarn::ListCount(list), "", flags, "", {});
  for (int i = 0; i < flarn::ListCount(list); ++i)
    param.SetDisplayText(i, list[i].text);
}

}  // namespace

Zarvo_Flarn::Zarvo_Flarn(const InstanceArgs& args) : IPlugVST3(args, MakePluginDefinition(ParamCount, 1))
{
  // The processing state already holds its starting values (member
  // initialisers above); nothing later resets it.

  // Slot 7 (ParamMeter) is left untouched: it only carries the meter level to
  // the editor.
  InitList(*ParamAt(ParamSize), "Size", 2, IParam::kParamNotAutomatable, flarn::kSizeList);
  InitList(*ParamAt(ParamVuMode), "Vu Mode", 2, IParam::kParamNotAutomatable, flarn::kVuModeList);
  InitList(*ParamAt(ParamCalibration), "Calibration", 4, IParam::kParamNotAutomatable,
           flarn::kCalibrationList);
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
