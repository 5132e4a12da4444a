// The editor: its graphics context and its layout.

#include "Zarvo_Flarn_Editor.h"

#include "Zarvo_Flarn.h"
#include "Zarvo_Flarn_Info.h"
#include "igraphics/IBitmapControl.h"
#include "igraphics/IGraphics.h"
#include "igraphics/controls/IBKnobControl.h"
#include "igraphics/controls/IBSwitchControl.h"
#include "igraphics/controls/ICaptionControl.h"
#include "igraphics/controls/IURLControl.h"
#include "igraphics/controls/IVXYPadControl.h"

using namespace iplug::igraphics;

namespace {
constexpr int kEditorFPS = 60;
}  // namespace

IGraphics* CreateEditorGraphics(Zarvo_Flarn& plug)
{
  return CreateGraphicsContext(plug, kEditorWidth, kEditorHeight, kEditorFPS,
                               ScreenScaleForHeight(kEditorHeight));
}

void BuildEditorLayout(IGraphics* pGraphics)
{
  if (!pGraphics)
    return;
  IGraphics& g = *pGraphics;

  // A missing resource is reported by the loads themselves; the layout goes on.
  g.AcquireFont("Roboto-Regular", kFontFile);

  // The background asks for scale 3 first; no scaled variants are embedded,
  // so every bitmap is found under its plain name at scale 1.
  const IBitmapHandle bmpBackground = g.AcquireBitmap(kBackgroundBitmap, 1, false, 3);
  const IBitmapHandle bmpFlarn = g.AcquireBitmap(kFlarnKnobBitmap, 101, false, 1);
  const IBitmapHandle bmpKnobXY = g.AcquireBitmap(kAngleKnobBitmap, 101, false, 1);
  const IBitmapHandle bmpKnobSWay = g.AcquireBitmap(kSwayKnobBitmap, 101, false, 1);
  const IBitmapHandle bmpButtons = g.AcquireBitmap(kButtonsBitmap, 2, false, 1);
  const IBitmapHandle bmpBack110 = g.AcquireBitmap(kBack110Bitmap, 1, false, 1);
  const IBitmapHandle bmpLedVu = g.AcquireBitmap(kLedVuBitmap, 125, false, 1);
  const IBitmapHandle bmpPadOverlay = g.AcquireBitmap(kPadOverlayBitmap, 1, false, 1);
  const IBitmapHandle bmpSizeS = g.AcquireBitmap(kSizeSBitmap, 2, false, 1);
  const IBitmapHandle bmpSizeM = g.AcquireBitmap(kSizeMBitmap, 1, false, 1);
  const IBitmapHandle bmpSizeL = g.AcquireBitmap(kSizeLBitmap, 1, false, 1);

  // Controls, attached in index order right after they are made.
  g.AttachControl(new IBitmapControl(0.f, 0.f, bmpBackground, kNoParameter, kBlendDefault), 0);

  // The pad's look: a transparent field with a black frame, faint centre
  // guides and a light green handle that turns orange while held.
  const ITextFormat padValueText(0.f, IColor(255, 0, 0, 0), nullptr, kAlignCenter, kVAlignMiddle);
  const IVectorColorSet padColors = {
      IColor(0, 0, 0, 0),          // background
      IColor(255, 191, 220, 151),  // handle
      IColor(255, 244, 179, 80),   // handle while pressed
      IColor(255, 0, 0, 0),        // frame
      IColor(0, 0, 0, 0),          // hover highlight
      IColor(60, 0, 0, 0),         // shadow and centre guides
      IColor(0, 0, 0, 0),         IColor(0, 0, 0, 0), IColor(0, 0, 0, 0),
  };
  const ITextFormat padLabelText(14.f, IColor(255, 0, 0, 0), nullptr, kAlignCenter);
  const IVectorStyle styleXY{
      .hideCursor = false,
      .showLabel = false,
      .showValue = false,
      .drawFrame = true,
      .drawShadows = false,
      .emboss = false,
      .roundness = 0.f,
      .frameThickness = 1.f,
      .shadowOffset = 0.f,
      .widgetFrac = 1.f,
      .angle = 0.f,
      .colorSet = padColors,
      .labelText = padLabelText,
      .valueText = padValueText,
  };

  // The captions and the link take the extent of "SizeM.png".
  const float boxW = static_cast<float>(bmpSizeM.FW());
  const float boxH = static_cast<float>(bmpSizeM.FH());
  auto box = [boxW, boxH](float x, float y) { return IBounds(x, y, x + boxW, y + boxH); };
  const ITextFormat captionTextA(15.f, IColor(255, 17, 17, 17), nullptr, kAlignCenter, kVAlignMiddle);
  const ITextFormat captionTextB(15.f, IColor(255, 112, 112, 112), nullptr, kAlignCenter, kVAlignMiddle);
  const IColor noFill(0, 0, 0, 0);

  g.AttachControl(new ICaptionControl(box(43.f, 2.f), ParamSize, captionTextA, noFill, false));
  g.AttachControl(new ICaptionControl(box(194.f, 2.f), ParamVuMode, captionTextB, noFill, false));
  g.AttachControl(new ICaptionControl(box(324.f, 2.f), ParamCalibration, captionTextA, noFill, false));
  g.AttachControl(new IBKnobControl(24.f, 40.f, bmpKnobXY, ParamAngleX, kVertical, 4.0));
  const IBounds padBounds(86.f, 40.f, 86.f + bmpPadOverlay.FW(), 40.f + bmpPadOverlay.FH());
  g.AttachControl(new IVXYPadControl(padBounds, {ParamAngleX, ParamAngleY}, "", styleXY, 8.f));
  g.AttachControl(new IBKnobControl(24.f, 100.f, bmpKnobXY, ParamAngleY, kVertical, 4.0));
  g.AttachControl(new IBKnobControl(295.f, 40.f, bmpFlarn, ParamFlarn, kVertical, 4.0));
  g.AttachControl(new IBKnobControl(220.f, 56.f, bmpKnobSWay, ParamFilter, kVertical, 4.0));
  g.AttachControl(new IBSwitchControl(202.f, 106.f, bmpButtons, ParamSoloL));
  g.AttachControl(new IBSwitchControl(248.f, 106.f, bmpButtons, ParamSoloR));
  // The meter and the overlay only show: the mouse passes through to what lies beneath.
  if (IControl* meter = g.AttachControl(new IBitmapControl(418.f, 45.f, bmpLedVu, ParamMeter)))
    meter->SetDisabled(true);
  g.AttachControl(new IBKnobControl(586.f, 40.f, bmpKnobSWay, ParamOutput, kVertical, 4.0));
  g.AttachControl(new IBSwitchControl(558.f, 78.f, bmpButtons, ParamAuto));
  if (IControl* overlay = g.AttachControl(new IBitmapControl(86.f, 40.f, bmpPadOverlay)))
    overlay->SetDisabled(true);
  // An empty label: the maker's name in the background picture is the link.
  g.AttachControl(new IURLControl(box(418.f, 2.f), "", kMakerURL, ITextFormat(), noFill,
                                  IColor(255, 255, 255, 255), IColor(255, 0, 0, 255)));

  // Loaded with the others but never shown.
  (void)bmpBack110;
  (void)bmpSizeS;
  (void)bmpSizeL;
}
