#include "iplug/vst3/IPlugVST3ProcessorBase.h"

#include <cmath>
#include <type_traits>

#include "iplug/IPlugAPIBase.h"
#include "iplug/vst3/IPlugVST3Parameter.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace iplug {

IPlugVST3ProcessorBase::IPlugVST3ProcessorBase(const PluginDefinition& def) : IPlugProcessor(def) {}

void IPlugVST3ProcessorBase::ProcessParameterChanges(IParameterChanges* changes, IPlugAPIBase& plug)
{
  if (!changes)
    return;

  const int32 nQueues = changes->getParameterCount();
  for (int32 q = 0; q < nQueues; ++q)
  {
    IParamValueQueue* queue = changes->getParameterData(q);
    if (!queue)
      continue;
    const int32 nPoints = queue->getPointCount();
    if (nPoints <= 0)
      continue;
    int32 offset = 0;
    ParamValue value = 0.;
    if (queue->getPoint(nPoints - 1, offset, value) != kResultOk)
      continue;
    if (std::isnan(value))
      continue;  // a NaN never becomes a value

    const ParamID id = queue->getParameterId();
    if (id == IPlugVST3BypassParameter::kBypassParamID)
    {
      SetBypassed(value > 0.5);
    }
    else if (id < static_cast<ParamID>(plug.NParams()))
    {
      const int idx = static_cast<int>(id);
      plug.ParamAt(idx)->ParamSetNormalised(value);
      plug.OnParamChange(idx, kSourceHost, offset);
    }
    // MIDI controller IDs and unknown IDs have no effect.
  }
}

bool IPlugVST3ProcessorBase::IsKnownSampleSize(int32 symbolicSampleSize)
{
  return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64;
}

tresult IPlugVST3ProcessorBase::Process(ProcessData& data, IPlugAPIBase& plug)
{
  // Every refusal comes before the intake: the host keeps the parameters it
  // had when it is told the block failed.
  if (!IsKnownSampleSize(data.symbolicSampleSize))
    return kInvalidArgument;
  ProcessParameterChanges(data.inputParameterChanges, plug);
  ProcessAudio(data);
  return kResultOk;
}

bool IPlugVST3ProcessorBase::SetupProcessing(const ProcessSetup& setup)
{
  if (!IsKnownSampleSize(setup.symbolicSampleSize))
    return false;
  // A host never asks for a rate of zero or below; refuse it rather than
  // divide by it later.
  if (!(setup.sampleRate > 0.) || !std::isfinite(setup.sampleRate))
    return false;
  // Checked before anything is stored: a refused setup keeps the last one.
  if (setup.maxSamplesPerBlock < 0)
    return false;
  SetSampleRate(setup.sampleRate);
  SetBlockSize(setup.maxSamplesPerBlock);
  return true;
}

namespace {
// Channel pointers of the host's first bus, or none when the bus is missing.
template <typename T> T** BusChannels(AudioBusBuffers* buses, int32 nBuses, int& nChannels)
{
  nChannels = 0;
  if (!buses || nBuses < 1 || buses[0].numChannels <= 0)
    return nullptr;
  T** channels;
  if constexpr (std::is_same<T, Sample32>::value)
    channels = buses[0].channelBuffers32;
  else
    channels = buses[0].channelBuffers64;
  if (channels)
    nChannels = buses[0].numChannels;
  return channels;
}
}  // namespace

void IPlugVST3ProcessorBase::ProcessAudio(ProcessData& data)
{
  // Our output is never flagged silent.
  if (data.outputs && data.numOutputs > 0)
    data.outputs[0].silenceFlags = 0;

  if (data.numSamples <= 0)
  {
    // A parameter flush: the block routine still takes its per-block values.
    if (!GetBypassed())
      RenderZeroFrames();
    return;
  }

  int nIn = 0, nOut = 0;
  if (data.symbolicSampleSize == kSample32)
  {
    Sample32** in = BusChannels<Sample32>(data.inputs, data.numInputs, nIn);
    Sample32** out = BusChannels<Sample32>(data.outputs, data.numOutputs, nOut);
    ProcessBlock(in, nIn, out, nOut, data.numSamples);
  }
  else
  {
    Sample64** in = BusChannels<Sample64>(data.inputs, data.numInputs, nIn);
    Sample64** out = BusChannels<Sample64>(data.outputs, data.numOutputs, nOut);
    ProcessBlock(in, nIn, out, nOut, data.numSamples);
  }
}

}  // namespace iplug
