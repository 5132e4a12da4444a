#pragma once
// Processor base: channel layout from the channel I/O text, sample rate,
// block size, bypass and the audio-thread block driver that brings host
// buffers of any width and precision to RenderBlock as double channels.

#include <atomic>
#include <vector>

#include "iplug/ChannelIO.h"
#include "iplug/PluginDefinition.h"

namespace iplug {

class IPlugProcessor
{
public:
  static constexpr double kDefaultSampleRate = 48000.0;
  static constexpr int kDefaultBlockSize = 1024;
  static constexpr int kMaxBlockSize = 1 << 16;

  explicit IPlugProcessor(const PluginDefinition& config);
  virtual ~IPlugProcessor();

  IPlugProcessor(const IPlugProcessor&) = delete;
  IPlugProcessor& operator=(const IPlugProcessor&) = delete;

  // Block routine: MaxNChannels(kInput) inputs, MaxNChannels(kOutput)
  // outputs, nFrames samples each. The default copies each input channel to
  // the output of the same index and zeroes outputs without an input.
  virtual void RenderBlock(double** inputs, double** outputs, int nFrames);

  double CurrentSampleRate() const { return mSampleRate.load(std::memory_order_relaxed); }
  // Values that are not finite and above 0 are ignored.
  void SetSampleRate(double sampleRate);

  int GetBlockSize() const { return mBlockSize; }
  // UI thread, while not processing: (re)allocates the scratch buffers for
  // nFrames per channel, kept within [1, kMaxBlockSize]. When the allocation
  // fails the old buffers (and block size) stay.
  void SetBlockSize(int nFrames);

  int GetLatency() const { return mLatency; }
  bool GetBypassed() const { return mBypassed.load(std::memory_order_relaxed); }
  void SetBypassed(bool bypassed) { mBypassed.store(bypassed, std::memory_order_relaxed); }

  int MaxNChannels(ERoute dir) const { return mIO.maxNChannels[dir]; }
  int MaxNBuses(ERoute dir) const { return mIO.maxNBuses[dir]; }
  int NIOConfigs() const { return static_cast<int>(mIO.configs.size()); }
  // The configuration, or nullptr outside 0..NIOConfigs()-1.
  const IOConfig* GetIOConfig(int idx) const;

  int GetPluginKind() const { return mPluginKind; }
  bool DoesMidiIn() const { return mAcceptsMidi; }
  bool DoesMidiOut() const { return mEmitsMidi; }
  bool DoesMPE() const { return mHandlesMpe; }

  // Audio-thread block drivers. Null channel arrays, null channel pointers
  // and channels the host lacks are unconnected: they read as zeros and
  // their output goes to scratch. Inputs are copied before any output is
  // written, so in-place host buffers are safe. Blocks longer than the block
  // size are processed in slices. When bypassed, inputs are copied to outputs
  // and RenderBlock is not called. Host outputs beyond MaxNChannels(kOutput)
  // are zeroed. nFrames <= 0 does nothing. No allocation, no lock.
  void ProcessBlock(float** hostIn, int nHostIn, float** hostOut, int nHostOut, int nFrames);
  void ProcessBlock(double** hostIn, int nHostIn, double** hostOut, int nHostOut, int nFrames);

  // RenderBlock with valid channel pointers and 0 frames.
  void RenderZeroFrames();

private:
  template <typename T> void ProcessBlockT(T** hostIn, int nHostIn, T** hostOut, int nHostOut, int nFrames);
  void PointChannelsAtScratch();

  ChannelIOInfo mIO;
  int mLatency = 0;
  int mPluginKind = kPluginEffect;
  bool mAcceptsMidi = false;
  bool mEmitsMidi = false;
  bool mHandlesMpe = false;

  std::atomic<double> mSampleRate{kDefaultSampleRate};
  std::atomic<bool> mBypassed{false};
  int mBlockSize = 0;

  std::vector<double> mInScratch;   // MaxNChannels(kInput) x mBlockSize
  std::vector<double> mOutScratch;  // MaxNChannels(kOutput) x mBlockSize
  std::vector<double*> mInPtrs;     // what RenderBlock receives
  std::vector<double*> mOutPtrs;
  double* mNoChannel[1] = {nullptr};  // stands in for an empty pointer array
};

}  // namespace iplug
