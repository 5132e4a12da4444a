// Pictures of the editor for a person to look at: defaults, and with the
// knobs, switches and pad moved. (The sizes are pictured by the hook tests.)

#include <algorithm>

#include "EditorFixture.h"

using namespace editor_test;

TEST_F(EditorTest, PicturesAtDefaultsAndMoved)
{
  Picture("editor-default");
  // A full repaint later paints exactly the same pixels.
  const auto& pixels = platform->WindowPixels();
  const size_t bytes = static_cast<size_t>(pixels.Stride()) * static_cast<size_t>(pixels.Height());
  const std::vector<uint8_t> first(pixels.Data(), pixels.Data() + bytes);
  g->SetAllControlsDirty();
  g->PaintDirty();
  EXPECT_TRUE(std::equal(first.begin(), first.end(), pixels.Data()));

  float x = PadX(34.f), y = PadY(20.f);
  Press(x, y);
  Picture("editor-pad-pressed");
  Release(x, y);
  x = CentreX(CtrlAngleYKnob), y = CentreY(CtrlAngleYKnob);
  Press(x, y);
  DragBy(x, y, 0.f, 60.f);
  Release(x, y);
  x = CentreX(CtrlFlarnKnob), y = CentreY(CtrlFlarnKnob);
  Press(x, y);
  DragBy(x, y, 0.f, -150.f);
  Release(x, y);
  ClickOn(CtrlSoloRSwitch);
  plug->SendValueToEditor(ParamMeter, 0.9, true);
  Picture("editor-moved");
}

TEST_F(EditorTest, PictureOfThePadHandleClippedAtItsCornerOnADenseScreen)
{
  HostSets(ParamSize, 0.0);
  IdleTick();
  g->SetScreenScale(2);
  float x = PadX(64.f), y = PadY(20.f);
  Press(x, y);
  DragBy(x, y, PadX(214.f) - x, PadY(-40.f) - y);  // far beyond the top right corner
  Picture("editor-pad-corner-2x");
  Release(x, y);
}
