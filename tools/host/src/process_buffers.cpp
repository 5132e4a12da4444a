/*
 * Builds one ProcessData block from a Layout. For each side, bus and channel it owns sample
 * storage, then builds pointer arrays in 32-bit or 64-bit form, the AudioBusBuffers, and a
 * ProcessContext that is always playing at 120 BPM in 4/4. The constructor builds inputs before
 * outputs, because in-place outputs point into input storage. The accessors go through the pointer
 * arrays, so with inPlace an output reads and writes its input's samples. Layout flags can null
 * the bus arrays, the channel arrays or the context, so a plugin can be given such blocks.
 */
#include "vst3_test_host/process_buffers.h"

#include <cmath>

namespace vst3_test_host {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {
constexpr int kIn = 0;
constexpr int kOut = 1;
}  // namespace

ProcessBuffers::ProcessBuffers(const Layout& layout) : mLayout(layout)
{
  // A negative block length is treated as 0.
  if (mLayout.numSamples < 0)
    mLayout.numSamples = 0;
  // Must come first, because the output side's in-place check reads the already sized
  // mStorage[kIn].
  buildSide(true);
  buildSide(false);

  mContext.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kTimeSigValid;
  mContext.sampleRate = mLayout.sampleRate;
  mContext.tempo = 120.0;
  mContext.timeSigNumerator = 4;
  mContext.timeSigDenominator = 4;

  mData.processMode = kRealtime;
  mData.symbolicSampleSize = mLayout.sampleSize;
  mData.numSamples = mLayout.numSamples;
  mData.numInputs = static_cast<int32>(mLayout.inputChannels.size());
  mData.numOutputs = static_cast<int32>(mLayout.outputChannels.size());
  const bool noArrays = mLayout.nullBusArrays;
  // An empty bus list gives null instead of data() of an empty vector.
  mData.inputs = noArrays || mBuses[kIn].empty() ? nullptr : mBuses[kIn].data();
  mData.outputs = noArrays || mBuses[kOut].empty() ? nullptr : mBuses[kOut].data();
  mData.processContext = mLayout.withContext ? &mContext : nullptr;
}

void ProcessBuffers::buildSide(bool input)
{
  const int side = input ? kIn : kOut;
  const auto& counts = input ? mLayout.inputChannels : mLayout.outputChannels;
  // Any sample size other than kSample64 is handled as 32-bit.
  const bool is64 = mLayout.sampleSize == kSample64;
  // Never empty, so channel pointers are valid even for a 0-frame block.
  const auto frames = static_cast<size_t>(mLayout.numSamples > 0 ? mLayout.numSamples : 1);

  mStorage[side].resize(counts.size());
  mPointers32[side].resize(counts.size());
  mPointers64[side].resize(counts.size());
  mBuses[side].resize(counts.size());
  for (size_t b = 0; b < counts.size(); ++b)
  {
    // A negative channel count allocates no channels, while bus.numChannels below still reports
    // the count as given.
    const auto n = static_cast<size_t>(counts[b] > 0 ? counts[b] : 0);
    mStorage[side][b].resize(n);
    mPointers32[side][b].resize(n);
    mPointers64[side][b].resize(n);
    for (size_t c = 0; c < n; ++c)
    {
      Channel& ch = mStorage[side][b][c];
      if (is64)
        ch.s64.resize(frames, 0.0);
      else
        ch.s32.resize(frames, 0.0f);
      // In place, output channel c of bus b uses the input channel with the same bus and channel
      // index, if one exists. With inputs {2} and outputs {2, 1}, both channels of output bus 0
      // share input memory, and output bus 1 has its own. The channel's own storage is still
      // allocated.
      const bool shared =
          !input && mLayout.inPlace && b < mStorage[kIn].size() && c < mStorage[kIn][b].size();
      Channel& memory = shared ? mStorage[kIn][b][c] : ch;
      mPointers32[side][b][c] = is64 ? nullptr : memory.s32.data();
      mPointers64[side][b][c] = is64 ? memory.s64.data() : nullptr;
    }
    AudioBusBuffers& bus = mBuses[side][b];
    bus.numChannels = counts[b];
    bus.silenceFlags = 0;
    // channelBuffers32 and channelBuffers64 share storage in AudioBusBuffers, so nulling the
    // 32-bit member also nulls the 64-bit one.
    if (mLayout.nullChannelArrays || n == 0)
      bus.channelBuffers32 = nullptr;
    else if (is64)
      bus.channelBuffers64 = mPointers64[side][b].data();
    else
      bus.channelBuffers32 = mPointers32[side][b].data();
  }
}

double ProcessBuffers::input(int bus, int ch, int frame) const
{
  // Nothing is bounds-checked: bus and channel must exist in the layout, and frame must be below
  // numSamples.
  const auto b = static_cast<size_t>(bus), c = static_cast<size_t>(ch), i = static_cast<size_t>(frame);
  return mLayout.sampleSize == kSample64 ? mPointers64[kIn][b][c][i] : mPointers32[kIn][b][c][i];
}

double ProcessBuffers::output(int bus, int ch, int frame) const
{
  const auto b = static_cast<size_t>(bus), c = static_cast<size_t>(ch), i = static_cast<size_t>(frame);
  return mLayout.sampleSize == kSample64 ? mPointers64[kOut][b][c][i] : mPointers32[kOut][b][c][i];
}

void ProcessBuffers::setInput(int bus, int ch, int frame, double value)
{
  const auto b = static_cast<size_t>(bus), c = static_cast<size_t>(ch), i = static_cast<size_t>(frame);
  if (mLayout.sampleSize == kSample64)
    mPointers64[kIn][b][c][i] = value;
  else
    mPointers32[kIn][b][c][i] = static_cast<float>(value);
}

void ProcessBuffers::fillOutputs(double value)
{
  for (size_t b = 0; b < mLayout.outputChannels.size(); ++b)
    for (size_t c = 0; c < mPointers32[kOut][b].size(); ++c)
      for (int i = 0; i < mLayout.numSamples; ++i)
      {
        if (mLayout.sampleSize == kSample64)
          mPointers64[kOut][b][c][i] = value;
        else
          mPointers32[kOut][b][c][i] = static_cast<float>(value);
      }
}

// False on the first NaN or infinity in any output sample; a 0-frame block is always finite.
bool ProcessBuffers::outputsFinite() const
{
  for (size_t b = 0; b < mLayout.outputChannels.size(); ++b)
    for (size_t c = 0; c < mPointers32[kOut][b].size(); ++c)
      for (int i = 0; i < mLayout.numSamples; ++i)
        if (!std::isfinite(output(static_cast<int>(b), static_cast<int>(c), i)))
          return false;
  return true;
}

}  // namespace vst3_test_host
