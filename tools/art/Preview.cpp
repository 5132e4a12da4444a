/*
 * Builds a picture of the whole editor from the bitmaps already written to the given directory.
 * Each listed bitmap is loaded back, one frame is cut from its strip, and that frame is drawn into
 * its layout rectangle on a canvas scaled by the given factor. The captions, the pad handle and
 * the pad overlay go on top, and the result is written as a PNG. It returns false if any listed
 * bitmap fails to load or the PNG cannot be written.
 */
#include "Preview.h"

#include "ArtKit.h"
#include "igraphics/draw/Image.h"
#include "igraphics/draw/Png.h"

namespace art {

namespace {
// One bitmap placed on the editor: its file, how many frames its strip holds, its layout
// rectangle, and a value from 0 to 1 that picks the frame.
struct Placed
{
  const char* file;
  int frames;
  RectF rect;
  float value;
};

// Rounds v*(n-1) to the nearest whole number and makes it 1-based, clamped to 1..n. For example,
// n=101 and v=0.5 give 50.5, which truncates to 50, so frame 51; n=2 and v=1 give frame 2. A
// single-frame bitmap always gets frame 1.
int FrameFor(int n, float v)
{
  return n <= 1 ? 1 : std::clamp(static_cast<int>(0.5f + v * (n - 1)) + 1, 1, n);
}

void Caption(Canvas& c, const Font& font, const RectF& rc, const char* text, Color ink)
{
  c.DrawText(font, text, 15.f, ink, rc, HAlign::kCentre, VAlign::kMiddle);
  // A small downward triangle at a fixed offset from the caption's left edge.
  c.FillTriangle({rc.l + 59.f, rc.t + 5.5f}, {rc.l + 67.f, rc.t + 5.5f}, {rc.l + 63.f, rc.t + 10.5f},
                 Color(255, 0, 0, 0));
}

void Pad(Canvas& c, float x, float y)
{
  const RectF r = kPad;
  c.StrokeRect(r, 1.f, Color(255, 0, 0, 0));
  // Half the width is truncated to whole units before the centre line is placed.
  const float cx = r.l + static_cast<int>(0.5f * r.W());
  c.StrokeLine({cx, r.t}, {cx, r.b}, 1.f, Color(60, 0, 0, 0));
  c.StrokeLine({r.l, r.b - 0.5f * r.H()}, {r.r, r.b - 0.5f * r.H()}, 1.f, Color(60, 0, 0, 0));
  // y counts up from the pad's bottom edge, so 0.5 puts the handle at the centre.
  const PointF h{r.l + x * r.W(), r.b - y * r.H()};
  c.FillCircle(h, 8.f, Color(255, 191, 220, 151));
  c.StrokeCircle(h, 8.f, 1.f, Color(255, 0, 0, 0));
}
}  // namespace

bool WritePreview(const std::string& dir, const Font& font, float scale, float meterLevel,
                  const std::string& path)
{
  Surface s(static_cast<int>(650 * scale), static_cast<int>(170 * scale));
  Canvas c(s);
  // From here on, drawing uses the 650 by 170 layout units and is scaled to the output size.
  c.SetTransform({scale, 0.f, 0.f});
  const Placed placed[] = {
      {"GUI400.png", 1, {0.f, 0.f, 650.f, 170.f}, 0.f},
      {"KnobXY.png", 101, kAngleXKnob, 0.5f},
      {"KnobXY.png", 101, kAngleYKnob, 0.5f},
      {"Flarns.png", 101, kFlarnKnob, 0.5f},
      {"KnobSWay.png", 101, kFilterKnob, 650.f / 850.f},
      {"Buttons.png", 2, kSoloL, 0.f},
      {"Buttons.png", 2, kSoloR, 1.f},
      {"LEDVU.png", 125, kMeter, meterLevel},
      {"KnobSWay.png", 101, kOutputKnob, 1.f},
      {"Buttons.png", 2, kAutoSwitch, 1.f},
  };
  for (const Placed& p : placed)
  {
    const Image img = Image::Load(dir + "/" + p.file);
    if (img.Empty())
      return false;
    // The clip is set per bitmap, and Save/Restore keeps it from reaching the next draw.
    c.Save();
    c.ClipToRect(c.DeviceRectOutward(p.rect, 0.75f));
    c.DrawImage(img, FilmstripFrame(img.Width(), img.Height(), p.frames, FrameFor(p.frames, p.value)),
                p.rect);
    c.Restore();
  }
  Caption(c, font, kSizeCaption, "80%", Color(255, 17, 17, 17));
  Caption(c, font, kVuModeCaption, "Left Out", Color(255, 112, 112, 112));
  Caption(c, font, kCalCaption, "-11 dB", Color(255, 17, 17, 17));
  Pad(c, 0.5f, 0.5f);
  // The overlay is drawn last, over the handle, taking its whole 110 by 110 source.
  const Image overlay = Image::Load(dir + "/TransXY.png");
  c.DrawImage(overlay, {0, 0, 110, 110}, kPad);
  return WritePng(s, path);
}

}  // namespace art
