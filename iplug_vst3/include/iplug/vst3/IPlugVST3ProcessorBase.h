#pragma once

// Audio-thread side of the VST3 glue: the intake of a block's parameter
// changes and the hand-over of the host's buffers to the block routine.

#include "iplug/IPlugProcessor.h"
#include "vst3/ivstaudioprocessor.h"
#include "vst3/ivstparameterchanges.h"

namespace iplug
{

class IPlugAPIBase;

class IPlugVST3ProcessorBase : public IPlugProcessor
{
public:
  explicit IPlugVST3ProcessorBase(const PluginDefinition& def);

  // Takes the last point of each parameter queue. No allocation, lock or text
  // work: it runs on the audio thread.
  void ProcessParameterChanges(Steinberg::Vst::IParameterChanges* changes, IPlugAPIBase& plug);

  // Runs one host block (32- or 64-bit) through the block routine.
  Steinberg::tresult ProcessAudio(Steinberg::Vst::ProcessData& data);

  // The host's setupProcessing values; false when they cannot be used.
  bool SetupProcessing(const Steinberg::Vst::ProcessSetup& setup);
};

} // namespace iplug
