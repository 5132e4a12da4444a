// Cost of opening the editor and of repainting it, on the headless platform
// (the drawing is the same on every platform; only presenting differs).

#include <benchmark/benchmark.h>

#include "Zarvo_Flarn.h"
#include "igraphics/IGraphics.h"
#include "igraphics/platform/IGraphicsHeadless.h"

using namespace iplug::igraphics;

namespace {

int gParent = 0;  // the headless platform takes any non-null parent

// One instance with "Size" at 100 %, its editor open at screen scale 2.
struct OpenEditor
{
  OpenEditor()
  {
    plug = new Zarvo_Flarn(iplug::InstanceArgs());
    plug->ParamAt(ParamSize)->ParamSetNormalised(0.0);  // "100%"
    IGraphicsHeadless::SetDefaultDpiScale(2);
    plug->OpenWindow(&gParent);
    IGraphicsHeadless::SetDefaultDpiScale(1);
    g = plug->EditorGraphics();
    g->PaintDirty();
  }
  ~OpenEditor()
  {
    plug->CloseWindow();
    plug->release();
  }
  Zarvo_Flarn* plug = nullptr;
  IGraphics* g = nullptr;
};

void BM_OpenEditor(benchmark::State& state)
{
  Zarvo_Flarn* plug = new Zarvo_Flarn(iplug::InstanceArgs());
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(plug->OpenWindow(&gParent));
    state.PauseTiming();
    plug->CloseWindow();
    state.ResumeTiming();
  }
  plug->release();
}
BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond);

void BM_FullRepaint100x2(benchmark::State& state)
{
  OpenEditor editor;
  for (auto _ : state)
  {
    editor.g->SetAllControlsDirty();
    benchmark::DoNotOptimize(editor.g->PaintDirty());
  }
}
BENCHMARK(BM_FullRepaint100x2)->Unit(benchmark::kMillisecond);

void BM_MeterRepaint100x2(benchmark::State& state)
{
  OpenEditor editor;
  double level = 0.25;
  for (auto _ : state)
  {
    // What an idle tick with a fresh level does, then the next paced repaint.
    level = level == 0.25 ? 0.75 : 0.25;
    editor.plug->SendValueToEditor(ParamMeter, level, true);
    benchmark::DoNotOptimize(editor.g->PaintDirty());
  }
}
BENCHMARK(BM_MeterRepaint100x2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
