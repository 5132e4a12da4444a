// The editor-side parameter hook: keeps an open editor at the scale that
// "Size" asks for and keeps the two solo switches exclusive. It looks at the
// whole picture on every call rather than at the slot that changed, so any
// road that reaches it (user, host, restore, queue, meter) repairs the editor.

#include <cmath>

#include "Zarvo_Flarn.h"
#include "Zarvo_Flarn_Editor.h"
#include "Zarvo_Flarn_Info.h"
#include "Zarvo_Flarn_ListIndex.h"
#include "Zarvo_Flarn_Lists.h"
#include "igraphics/IGraphics.h"

using namespace iplug;
using namespace iplug::igraphics;

namespace {

// The solo switches' places in the layout's attach order.
constexpr int kSoloLControl = CtrlSoloLSwitch;
constexpr int kSoloRControl = CtrlSoloRSwitch;

void SendToControl(IGraphics& g, int controlIdx, double value)
{
  if (IControl* control = g.ControlAt(controlIdx))
    control->ReceiveValue(value, 0);
}

}  // namespace

void Zarvo_Flarn::OnEditorParamChange(int paramIdx, ParamChangeSource source)
{
  IGraphics* g = EditorGraphics();
  // Read once, before this call changes anything.
  const int size = flarn::ListIndex(ParamAt(ParamSize)->ParamCurrentValue());
  const bool soloL = flarn::ListIndex(ParamAt(ParamSoloL)->ParamCurrentValue()) == 1;
  const bool soloR = flarn::ListIndex(ParamAt(ParamSoloR)->ParamCurrentValue()) == 1;
  if (!g)
    return;

  // Always the base size: the context returns at once when nothing changes,
  // so only a new "Size" reaches the host.
  if (flarn::ListHas(flarn::kSizeList, size))
    g->GraphicsResize(kEditorWidth, kEditorHeight, flarn::kSizeList[size].value, true);
  // The host may close the editor from inside its resize request.
  if (g->IsClosed())
    return;

  // Solo interlock. With both on, the solo just switched on (named by the
  // slot of this change) stays on; passes that name neither solo (restores,
  // the editor opening, the meter after the host switched a second solo on
  // through the audio blocks) keep "Solo L". The switch of the solo that
  // stays on is sent its value too: a switch held by the mouse ignores what
  // it is sent, so one that missed a value while held shows its parameter
  // again at the first call after the release.
  // The host is not told of a solo switched off here: both solos are not
  // automatable, this may run inside the host's own setParamNormalized call,
  // and the host reads the new value whenever it asks for it.
  if (!soloL && !soloR)
    return;
  const bool keepL = soloL && !(soloR && paramIdx == ParamSoloR);
  ParamAt(keepL ? ParamSoloR : ParamSoloL)->ParamSetNormalised(0.0);
  SendToControl(*g, keepL ? kSoloRControl : kSoloLControl, 0.0);
  SendToControl(*g, keepL ? kSoloLControl : kSoloRControl, 1.0);
}
