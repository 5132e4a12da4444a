// Cost of RenderBlock per stereo frame at 48 kHz, next to a floor: the serial
// recursion every implementation pays (nine glides and the two-channel
// low-pass, with the per-frame signal arithmetic that feeds them), without
// the meter. Counters: per_frame (seconds), x_realtime (audio seconds per CPU
// second at 48 kHz).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Zarvo_Flarn.h"

namespace {

constexpr double kSampleRate = 48000.0;
constexpr double kPi = 3.141592653589793;

struct StereoBuffers
{
  explicit StereoBuffers(int frames)
    : inL(frames),
      inR(frames),
      outL(frames),
      outR(frames),
      in{inL.data(), inR.data()},
      out{outL.data(), outR.data()}
  {
    FillSignal(0);
  }
  void FillSignal(long long firstFrame)
  {
    for (size_t i = 0; i < inL.size(); ++i)
    {
      const double t = static_cast<double>(firstFrame + static_cast<long long>(i)) / kSampleRate;
      inL[i] = 0.5 * std::sin(2.0 * kPi * 220.0 * t) + 0.2 * std::sin(2.0 * kPi * 3100.0 * t);
      inR[i] = 0.4 * std::sin(2.0 * kPi * 330.0 * t + 1.0);
    }
  }
  void FillSilence()
  {
    std::fill(inL.begin(), inL.end(), 0.0);
    std::fill(inR.begin(), inR.end(), 0.0);
  }
  std::vector<double> inL, inR, outL, outR;
  double* in[2];
  double* out[2];
};

struct PlugHolder
{
  PlugHolder() : plug(new Zarvo_Flarn(iplug::InstanceArgs()))
  {
    plug->SetSampleRate(kSampleRate);
    // Every feature at work: widening with compensation, trim, tilt, and the
    // meter on the output mid.
    plug->ParamAt(ParamInput)->ParamSetValue(90.0);
    plug->ParamAt(ParamFlarn)->ParamSetValue(160.0);
    plug->ParamAt(ParamAuto)->ParamSetValue(1.0);
    plug->ParamAt(ParamAngleX)->ParamSetValue(-2.5);
    plug->ParamAt(ParamAngleY)->ParamSetValue(3.2);
    plug->ParamAt(ParamFilter)->ParamSetValue(650.0);
    plug->ParamAt(ParamOutput)->ParamSetValue(95.0);
    plug->ParamAt(ParamVuMode)->ParamSetValue(4.0);
  }
  ~PlugHolder() { plug->release(); }
  PlugHolder(const PlugHolder&) = delete;
  PlugHolder& operator=(const PlugHolder&) = delete;
  Zarvo_Flarn* plug;
};

void SetFrameCounters(benchmark::State& state, int frames)
{
  // Seconds per frame (printed with an SI prefix, e.g. "17.2n" = 17.2 ns),
  // and audio seconds rendered per CPU second.
  state.counters["per_frame"] =
      benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["x_realtime"] =
      benchmark::Counter(frames / kSampleRate, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RenderBlock(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  PlugHolder holder;
  StereoBuffers buffers(frames);
  bool solo = false;
  for (auto _ : state)
  {
    // "Solo L" flips every block, so its glide is always moving.
    holder.plug->ParamAt(ParamSoloL)->ParamSetValue(solo ? 1.0 : 0.0);
    solo = !solo;
    holder.plug->RenderBlock(buffers.in, buffers.out, frames);
    benchmark::DoNotOptimize(buffers.outL.data());
    benchmark::ClobberMemory();
  }
  SetFrameCounters(state, frames);
}
BENCHMARK(BM_RenderBlock)->Arg(32)->Arg(512)->Arg(4096);

// Long silence after a signal: every decaying state (glides, filter, meter
// level) has had time to sink towards the subnormal range.
void BM_RenderBlockSilenceAfterSignal(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  PlugHolder holder;
  holder.plug->ParamAt(ParamSoloL)->ParamSetValue(1.0);
  StereoBuffers warm(4096);
  for (int b = 0; b < 100; ++b)
    holder.plug->RenderBlock(warm.in, warm.out, 4096);
  warm.FillSilence();
  // The meter level needs about 4.3 million frames from full scale to leave
  // the normal range at 48 kHz.
  for (int b = 0; b < 1400; ++b)
    holder.plug->RenderBlock(warm.in, warm.out, 4096);

  StereoBuffers buffers(frames);
  buffers.FillSilence();
  for (auto _ : state)
  {
    holder.plug->RenderBlock(buffers.in, buffers.out, frames);
    benchmark::DoNotOptimize(buffers.outL.data());
    benchmark::ClobberMemory();
  }
  SetFrameCounters(state, frames);
}
BENCHMARK(BM_RenderBlockSilenceAfterSignal)->Arg(512);

// The floor: the same serial recursion with the same per-frame arithmetic,
// targets fixed per block, no meter and no parameter reads.
struct FloorState
{
  double inGain = 0, width = 0, trimL = 0, trimR = 0, outGain = 0, tilt = 0, passL = 0, passR = 0,
         autoGain = 0;
  double lowL = 0, lowR = 0, velL = 0, velR = 0;
};

struct FloorTargets
{
  double inGain, width, trimL, trimR, outGain, tilt, passL, passR, autoGain;
  double step, coef, filterGain, poleSq;
};

inline double Glide(double target, double s, double step, double coef)
{
  return target * step + s * coef;
}

inline double ClampLow(double y)
{
  return y > 32767.0 ? 32767.0 : (y < -32768.0 ? -32768.0 : y);
}

void FloorBlock(FloorState& state, const FloorTargets& t, double** in, double** out, int frames)
{
  FloorState s = state;  // locals: no aliasing with the buffers
  const double* inL = in[0];
  const double* inR = in[1];
  double* outL = out[0];
  double* outR = out[1];
  for (int i = 0; i < frames; ++i)
  {
    s.inGain = Glide(t.inGain, s.inGain, t.step, t.coef);
    s.width = Glide(t.width, s.width, t.step, t.coef);
    s.trimL = Glide(t.trimL, s.trimL, t.step, t.coef);
    s.trimR = Glide(t.trimR, s.trimR, t.step, t.coef);
    s.outGain = Glide(t.outGain, s.outGain, t.step, t.coef);
    s.tilt = Glide(t.tilt, s.tilt, t.step, t.coef);
    s.passL = Glide(t.passL, s.passL, t.step, t.coef);
    s.passR = Glide(t.passR, s.passR, t.step, t.coef);
    const double wl = inL[i] * s.inGain;
    const double wr = inR[i] * s.inGain;
    const double mid = (wl + wr) / 2.0;
    const double pl = (wl + (wl - mid) * s.width) * s.outGain * s.trimL;
    const double pr = (wr + (wr - mid) * s.width) * s.outGain * s.trimR;
    s.velL = s.velL + (pl - s.lowL) * t.filterGain;
    s.velR = s.velR + (pr - s.lowR) * t.filterGain;
    s.lowL = s.lowL + s.velL;
    s.lowR = s.lowR + s.velR;
    s.velL = s.velL * t.poleSq;
    s.velR = s.velR * t.poleSq;
    s.lowL = ClampLow(s.lowL);
    s.lowR = ClampLow(s.lowR);
    s.autoGain = Glide(t.autoGain, s.autoGain, t.step, t.coef);
    outL[i] = (pl - s.lowL * s.tilt) * s.autoGain * s.passL;
    outR[i] = (pr - s.lowR * s.tilt) * s.autoGain * s.passR;
  }
  state = s;
}

void BM_Floor(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  StereoBuffers buffers(frames);
  FloorState s;
  const double coef = std::exp(-2.0 * kPi / (0.02 * kSampleRate));
  const double w0 = 2.0 * kPi * 650.0 / kSampleRate;
  const double pole = 1.0 / (1.0 + w0 + w0 * w0);
  FloorTargets t{0.85,       1.2, 1.0,  0.42,       0.95, 0.53,
                 1.0,        1.0, 0.41, 1.0 - coef, coef, pole * pole + 1.0 - 2.0 * std::cos(w0) * pole,
                 pole * pole};
  bool solo = false;
  for (auto _ : state)
  {
    t.passR = solo ? 0.0 : 1.0;
    solo = !solo;
    benchmark::DoNotOptimize(t);
    FloorBlock(s, t, buffers.in, buffers.out, frames);
    benchmark::DoNotOptimize(buffers.outL.data());
    benchmark::ClobberMemory();
  }
  SetFrameCounters(state, frames);
}
BENCHMARK(BM_Floor)->Arg(32)->Arg(512)->Arg(4096);

}  // namespace

BENCHMARK_MAIN();
