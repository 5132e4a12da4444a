// Cost of the editor's repaints: the whole editor at screen scale 2 and at a
// "Size" of 80 %, and the meter alone.
#include <benchmark/benchmark.h>

#include "StandInArt.h"
#include "igraphics/draw/Canvas.h"
#include "igraphics/draw/Font.h"
#include "igraphics/draw/Image.h"

using namespace iplug::igraphics::draw;

namespace {
struct Editor
{
  Image gui = standin::Background(650, 170);
  Image knob = standin::Knob(50, 101);
  Image hero = standin::Knob(112, 101);
  Image buttons = standin::Buttons(40);
  Image meter = standin::Meter(137, 77, 125);
  Image overlay = standin::Overlay(110);
  std::shared_ptr<Font> font = Font::Load(FLARN_TEST_FONT);
};

const Editor& TheEditor()
{
  // Built once on first use and shared by both benchmarks.
  static const Editor e;
  return e;
}

// Clips to the device rectangle around rc, widened outward by DeviceRectOutward, then draws frame
// k of a filmstrip of the given frame count; Save and Restore keep the clip from leaking into
// later draws. Callers pass k from 1 to frames.
void DrawStrip(Canvas& c, const Image& img, int frames, int k, const RectF& rc)
{
  c.Save();
  c.ClipToRect(c.DeviceRectOutward(rc, 0.75f));
  c.DrawImage(img, FilmstripFrame(img.Width(), img.Height(), frames, k), rc);
  c.Restore();
}

void DrawMeter(Canvas& c, int k)
{
  // The same rectangle is BM_MeterRepaint's dirty region, so the two must change together.
  DrawStrip(c, TheEditor().meter, 125, k, {418.f, 45.f, 555.f, 122.f});
}

void DrawAll(Canvas& c, int k)
{
  // Drawn back to front, with the overlay last over the pad box; advancing k makes each repaint
  // pick different filmstrip frames.
  const Editor& e = TheEditor();
  c.DrawImage(e.gui, {0, 0, 650, 170}, {0.f, 0.f, 650.f, 170.f});
  const Color ink(255, 17, 17, 17);
  c.DrawText(*e.font, "80%", 15.f, ink, {43.f, 2.f, 113.f, 18.f}, HAlign::kCentre, VAlign::kMiddle);
  c.DrawText(*e.font, "Left Out", 15.f, ink, {194.f, 2.f, 264.f, 18.f}, HAlign::kCentre, VAlign::kMiddle);
  c.DrawText(*e.font, "-11 dB", 15.f, ink, {324.f, 2.f, 394.f, 18.f}, HAlign::kCentre, VAlign::kMiddle);
  DrawStrip(c, e.knob, 101, k % 101 + 1, {24.f, 40.f, 74.f, 90.f});
  DrawStrip(c, e.knob, 101, k % 101 + 1, {24.f, 100.f, 74.f, 150.f});
  c.StrokeRect({86.f, 40.f, 196.f, 150.f}, 1.f, Color(255, 0, 0, 0));
  c.StrokeLine({141.f, 40.f}, {141.f, 150.f}, 1.f, Color(60, 0, 0, 0));
  c.StrokeLine({86.f, 95.f}, {196.f, 95.f}, 1.f, Color(60, 0, 0, 0));
  c.FillCircle({141.f, 95.f}, 8.f, Color(255, 191, 220, 151));
  c.StrokeCircle({141.f, 95.f}, 8.f, 1.f, Color(255, 0, 0, 0));
  DrawStrip(c, e.hero, 101, k % 101 + 1, {295.f, 40.f, 407.f, 152.f});
  DrawStrip(c, e.knob, 101, k % 101 + 1, {220.f, 56.f, 270.f, 106.f});
  DrawStrip(c, e.buttons, 2, 1, {202.f, 106.f, 242.f, 146.f});
  DrawStrip(c, e.buttons, 2, 2, {248.f, 106.f, 288.f, 146.f});
  DrawMeter(c, k % 125 + 1);
  DrawStrip(c, e.knob, 101, k % 101 + 1, {586.f, 40.f, 636.f, 90.f});
  DrawStrip(c, e.buttons, 2, 2, {558.f, 78.f, 598.f, 118.f});
  c.DrawImage(e.overlay, {0, 0, 110, 110}, {86.f, 40.f, 196.f, 150.f});
}

void BM_FullRepaint(benchmark::State& state)
{
  // The argument is a percentage: 200 gives scale 2 and a 1300×340 surface, while drawing keeps
  // the 650×170 layout coordinates.
  const float scale = static_cast<float>(state.range(0)) / 100.f;
  Surface s(static_cast<int>(650 * scale), static_cast<int>(170 * scale));
  Canvas c(s);
  c.SetTransform({scale, 0.f, 0.f});
  int k = 0;
  for (auto _ : state)
  {
    DrawAll(c, ++k);
    benchmark::DoNotOptimize(s.Data());
  }
}
BENCHMARK(BM_FullRepaint)->Arg(200)->Arg(160)->Arg(100)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_MeterRepaint(benchmark::State& state)
{
  const float scale = static_cast<float>(state.range(0)) / 100.f;
  Surface s(static_cast<int>(650 * scale), static_cast<int>(170 * scale));
  Canvas c(s);
  c.SetTransform({scale, 0.f, 0.f});
  // Computed once, with the same rectangle and outward widening as DrawMeter's clip.
  const RectI dirty = c.DeviceRectOutward({418.f, 45.f, 555.f, 122.f}, 0.75f);
  int k = 0;
  for (auto _ : state)
  {
    // A partial repaint: clip to the dirty rectangle, repaint the background beneath it, then the
    // meter frame (1 to 125).
    c.Save();
    c.ClipToRect(dirty);
    c.DrawImage(TheEditor().gui, {0, 0, 650, 170}, {0.f, 0.f, 650.f, 170.f});
    DrawMeter(c, ++k % 125 + 1);
    c.Restore();
    benchmark::DoNotOptimize(s.Data());
  }
}
BENCHMARK(BM_MeterRepaint)->Arg(200)->Arg(100)->Unit(benchmark::kMicrosecond);
}  // namespace
