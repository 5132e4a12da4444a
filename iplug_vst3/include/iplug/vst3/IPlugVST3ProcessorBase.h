#pragma once

// Audio-thread side of the VST3 glue: the intake of a block's parameter
// changes and the hand-over of the host's buffers to the block routine.

#include "iplug/IPlugProcessor.h"
#include "vst3/ivstaudioprocessor.h"
#include "vst3/ivstparameterchanges.h"

namespace iplug {

class IPlugAPIBase;

class IPlugVST3ProcessorBase : public IPlugProcessor
{
public:
  explicit IPlugVST3ProcessorBase(const PluginDefinition& def);

  // One host process call: its parameter changes, then its block (32- or
  // 64-bit) through the block routine. A refused call takes none of its changes.
  Steinberg::tresult Process(Steinberg::Vst::ProcessData& data, IPlugAPIBase& plug);

  // 32- or 64-bit samples: the two sizes the block routine takes.
  static bool IsKnownSampleSize(Steinberg::int32 symbolicSampleSize);

  // The host's setupProcessing values; false when they cannot be used.
  bool SetupProcessing(const Steinberg::Vst::ProcessSetup& setup);

private:
  // Takes the last point of each parameter queue. No allocation, lock or text
  // work: it runs on the audio thread.
  void ProcessParameterChanges(Steinberg::Vst::IParameterChanges* changes, IPlugAPIBase& plug);

  // Hands the host's buffers of a block of known sample size to the block routine.
  void ProcessAudio(Steinberg::Vst::ProcessData& data);
};

}  // namespace iplug
