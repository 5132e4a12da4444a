/*
 * Runs host audio through RenderBlock in pieces no longer than the block size, using preallocated
 * double scratch buffers. ProcessBlock, for float or double host buffers, gathers the inputs into
 * the input scratch, points each output at the host buffer (doubles) or at the output scratch
 * (floats), renders or copies the input through when bypassed, then converts floats back and
 * silences host channels beyond the plug-in's outputs. SetBlockSize resizes both scratch buffers
 * and re-aims the channel pointers into them. The default RenderBlock copies each input to its
 * output and silences outputs that have no input.
 */
#include "iplug/IPlugProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>

namespace iplug {

// A negative latency is stored as 0.
IPlugProcessor::IPlugProcessor(const PluginDefinition& config)
  : mIO(ParseChannelIO(config.channelIoText)),
    mLatency(std::max(config.latencySamples, 0)),
    mPluginKind(config.pluginKind),
    mAcceptsMidi(config.acceptsMidi),
    mEmitsMidi(config.emitsMidi),
    mHandlesMpe(config.handlesMpe),
    mInPtrs(static_cast<size_t>(MaxNChannels(kInput)), nullptr),
    mOutPtrs(static_cast<size_t>(MaxNChannels(kOutput)), nullptr)
{
  // Processing may start before the host announces its block size.
  SetBlockSize(kDefaultBlockSize);
  // A block size still 0 here means the first allocation failed, and construction fails with
  // bad_alloc rather than leaving an instance that cannot process.
  if (mBlockSize == 0)
    throw std::bad_alloc();
}

IPlugProcessor::~IPlugProcessor() = default;

void IPlugProcessor::RenderBlock(double** inputs, double** outputs, int nFrames)
{
  const int nIn = MaxNChannels(kInput);
  const int nOut = MaxNChannels(kOutput);
  for (int c = 0; c < nOut; ++c)
  {
    // Output channels the host left null are skipped, and a zero or negative length copies
    // nothing.
    if (!outputs || !outputs[c] || nFrames <= 0)
      continue;
    if (c < nIn && inputs && inputs[c])
    {
      // memmove tolerates overlapping buffers; an in-place channel already holds its input and is
      // left untouched.
      if (inputs[c] != outputs[c])
        std::memmove(outputs[c], inputs[c], sizeof(double) * static_cast<size_t>(nFrames));
    }
    else
    {
      std::fill(outputs[c], outputs[c] + nFrames, 0.0);
    }
  }
}

void IPlugProcessor::SetSampleRate(double sampleRate)
{
  // A non-finite, zero or negative rate is ignored and the previous rate stays.
  if (std::isfinite(sampleRate) && sampleRate > 0.0)
    mSampleRate.store(sampleRate, std::memory_order_relaxed);
}

void IPlugProcessor::SetBlockSize(int nFrames)
{
  // For example 0 becomes 1, and anything above kMaxBlockSize becomes kMaxBlockSize.
  const int blockSize = std::clamp(nFrames, 1, kMaxBlockSize);
  try
  {
    // Both buffers are allocated before either is swapped in, so a failure leaves the old pair
    // together with the old size.
    std::vector<double> in(static_cast<size_t>(MaxNChannels(kInput)) * blockSize, 0.0);
    std::vector<double> out(static_cast<size_t>(MaxNChannels(kOutput)) * blockSize, 0.0);
    mInScratch.swap(in);
    mOutScratch.swap(out);
  }
  catch (const std::bad_alloc&)
  {
    return;  // keep the old buffers and size
  }
  mBlockSize = blockSize;
  // The swap moved the storage, so every channel pointer has to be aimed at the new buffers.
  PointChannelsAtScratch();
}

const IOConfig* IPlugProcessor::GetIOConfig(int idx) const
{
  return (idx >= 0 && idx < NIOConfigs()) ? &mIO.configs[static_cast<size_t>(idx)] : nullptr;
}

void IPlugProcessor::PointChannelsAtScratch()
{
  for (size_t c = 0; c < mInPtrs.size(); ++c)
    mInPtrs[c] = mInScratch.data() + c * static_cast<size_t>(mBlockSize);
  for (size_t c = 0; c < mOutPtrs.size(); ++c)
    mOutPtrs[c] = mOutScratch.data() + c * static_cast<size_t>(mBlockSize);
}

void IPlugProcessor::RenderZeroFrames()
{
  PointChannelsAtScratch();
  // With no channels on a side, mNoChannel stands in for the data pointer of an empty vector.
  RenderBlock(mInPtrs.empty() ? mNoChannel : mInPtrs.data(), mOutPtrs.empty() ? mNoChannel : mOutPtrs.data(),
              0);
}

void IPlugProcessor::ProcessBlock(float** hostIn, int nHostIn, float** hostOut, int nHostOut, int nFrames)
{
  ProcessBlockT(hostIn, nHostIn, hostOut, nHostOut, nFrames);
}

void IPlugProcessor::ProcessBlock(double** hostIn, int nHostIn, double** hostOut, int nHostOut, int nFrames)
{
  ProcessBlockT(hostIn, nHostIn, hostOut, nHostOut, nFrames);
}

template <typename T>
void IPlugProcessor::ProcessBlockT(T** hostIn, int nHostIn, T** hostOut, int nHostOut, int nFrames)
{
  // A zero block size means the scratch was never allocated, so nothing is processed.
  if (nFrames <= 0 || mBlockSize <= 0)
    return;
  if (!hostIn)
    nHostIn = 0;
  if (!hostOut)
    nHostOut = 0;

  const int nIn = MaxNChannels(kInput);
  const int nOut = MaxNChannels(kOutput);
  const bool bypassed = GetBypassed();
  // Doubles are rendered straight into the host's output channels; floats
  // go through the output scratch and are converted afterwards.
  constexpr bool kDirectOut = std::is_same<T, double>::value;

  for (int start = 0; start < nFrames; start += mBlockSize)
  {
    // For example 1000 frames with a block size of 512 are processed as 512 and then 488.
    const int n = std::min(mBlockSize, nFrames - start);

    // 1. Gather every input first: in-place host buffers are about to be written.
    for (int c = 0; c < nIn; ++c)
    {
      double* dst = mInScratch.data() + static_cast<size_t>(c) * mBlockSize;
      mInPtrs[static_cast<size_t>(c)] = dst;
      // Host inputs beyond nHostIn, or left null, are read as silence.
      const T* src = (c < nHostIn && hostIn[c]) ? hostIn[c] + start : nullptr;
      if (src)
        for (int i = 0; i < n; ++i)
          dst[i] = static_cast<double>(src[i]);
      else
        std::fill(dst, dst + n, 0.0);
    }

    for (int c = 0; c < nOut; ++c)
    {
      T* host = (c < nHostOut && hostOut[c]) ? hostOut[c] + start : nullptr;
      double* scratch = mOutScratch.data() + static_cast<size_t>(c) * mBlockSize;
      double* target = scratch;
      // A double host channel that is null is rendered into the scratch and then discarded.
      if constexpr (kDirectOut)
        if (host)
          target = host;
      mOutPtrs[static_cast<size_t>(c)] = target;
    }

    // 2. Render, or pass the input through when bypassed (no latency to emulate).
    if (bypassed)
    {
      for (int c = 0; c < nOut; ++c)
      {
        double* out = mOutPtrs[static_cast<size_t>(c)];
        // Outputs are copied from the gathered scratch, not from the host inputs, so an in-place
        // host buffer is still copied correctly.
        if (c < nIn)
          std::memcpy(out, mInPtrs[static_cast<size_t>(c)], sizeof(double) * static_cast<size_t>(n));
        else
          std::fill(out, out + n, 0.0);
      }
    }
    else
    {
      // RenderBlock gets mNoChannel rather than a pointer to an empty vector when a side has no
      // channels.
      RenderBlock(nIn ? mInPtrs.data() : mNoChannel, nOut ? mOutPtrs.data() : mNoChannel, n);
    }

    // 3. Hand floats back to the host.
    if constexpr (!kDirectOut)
    {
      // Only channels that the plug-in produces and the host supplies are converted.
      for (int c = 0; c < nOut && c < nHostOut; ++c)
      {
        T* host = hostOut[c];
        if (!host)
          continue;
        const double* src = mOutScratch.data() + static_cast<size_t>(c) * mBlockSize;
        for (int i = 0; i < n; ++i)
          host[start + i] = static_cast<T>(src[i]);
      }
    }

    // Host channels the plug-in does not produce are silent.
    for (int c = nOut; c < nHostOut; ++c)
      if (hostOut[c])
        std::fill(hostOut[c] + start, hostOut[c] + start + n, T(0));
  }
}

}  // namespace iplug
