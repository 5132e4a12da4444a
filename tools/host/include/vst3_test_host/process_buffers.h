// Audio buffers and a ProcessData for one process() call, in 32 or 64 bit.
#pragma once

#include <vector>

#include "vst3/ivstaudioprocessor.h"

namespace vst3_test_host {

class ProcessBuffers
{
public:
  struct Layout
  {
    Steinberg::int32 sampleSize = Steinberg::Vst::kSample32;  // kSample32 or kSample64
    Steinberg::int32 numSamples = 0;
    std::vector<Steinberg::int32> inputChannels{2};   // one entry per input bus
    std::vector<Steinberg::int32> outputChannels{2};  // one entry per output bus
    // Output channel c of bus b uses the memory of input channel c of bus b
    // where that exists (legal for hosts: process in place).
    bool inPlace = false;
    // inputs/outputs are null while the counts stay as given. With no buses
    // this is the parameter flush hosts send; with buses it is a hostile call.
    bool nullBusArrays = false;
    // Every bus has numChannels as given but null channel arrays (an inactive bus).
    bool nullChannelArrays = false;
    // Attach a ProcessContext (sample rate, playing, tempo).
    bool withContext = true;
    double sampleRate = 48000.0;
  };

  explicit ProcessBuffers(const Layout& layout);
  ProcessBuffers(const ProcessBuffers&) = delete;
  ProcessBuffers& operator=(const ProcessBuffers&) = delete;

  // Valid as long as this object; pointers inside stay stable.
  Steinberg::Vst::ProcessData& data() { return mData; }
  const Layout& layout() const { return mLayout; }

  // Sample access in double whatever the sample size; bus/channel must exist.
  double input(int bus, int channel, int frame) const;
  double output(int bus, int channel, int frame) const;
  void setInput(int bus, int channel, int frame, double value);
  // Fills every input channel: value = f(bus, channel, frame).
  template <typename F> void fillInputs(F f)
  {
    for (int b = 0; b < static_cast<int>(mLayout.inputChannels.size()); ++b)
      for (int c = 0; c < mLayout.inputChannels[static_cast<size_t>(b)]; ++c)
        for (int i = 0; i < mLayout.numSamples; ++i)
          setInput(b, c, i, f(b, c, i));
  }
  // Writes value into every output sample (to see what the plug-in overwrote).
  void fillOutputs(double value);
  // True when every output sample is finite.
  bool outputsFinite() const;

  void setInputParameterChanges(Steinberg::Vst::IParameterChanges* changes)
  {
    mData.inputParameterChanges = changes;
  }
  void setOutputParameterChanges(Steinberg::Vst::IParameterChanges* changes)
  {
    mData.outputParameterChanges = changes;
  }
  Steinberg::Vst::ProcessContext& context() { return mContext; }

private:
  struct Channel
  {
    std::vector<float> s32;
    std::vector<double> s64;
  };
  void buildSide(bool input);

  Layout mLayout;
  // Per side: storage per bus and channel, pointer arrays, bus structs.
  std::vector<std::vector<Channel>> mStorage[2];
  std::vector<std::vector<float*>> mPointers32[2];
  std::vector<std::vector<double*>> mPointers64[2];
  std::vector<Steinberg::Vst::AudioBusBuffers> mBuses[2];
  Steinberg::Vst::ProcessContext mContext{};
  Steinberg::Vst::ProcessData mData{};
};

}  // namespace vst3_test_host
