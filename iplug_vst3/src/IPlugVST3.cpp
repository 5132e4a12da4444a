#include "iplug/vst3/IPlugVST3.h"

#include <cctype>
#include <cstring>
#include <new>

#include "iplug/IPlugStructs.h"
#include "iplug/vst3/IPlugVST3View.h"
#include "vst3/base/ustring.h"
#include "vst3/ivstcontextmenu.h"
#include "vst3/ivsthostapplication.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace iplug {

namespace {
// A real chunk is 116 bytes; anything this large is not ours and must not
// keep the reader busy forever.
constexpr int kMaxStateBytes = 1 << 20;
constexpr int kStateReadPiece = 128;

bool IsSpeakerCountValid(SpeakerArrangement arr, int channels)
{
  int n = 0;
  for (; arr; arr &= arr - 1)
    ++n;
  return n == channels;
}
}  // namespace

IPlugVST3::IPlugVST3(const InstanceArgs& /*args*/, const PluginDefinition& def)
  : IPlugAPIBase(def),
    IPlugVST3ProcessorBase(def)
{
  // The idle timer comes last, on the creating thread. Without it the editor
  // would never hear of host changes: that fails the construction like any
  // other failed allocation. It is made held: the plug-in class starts its
  // ticks once it is whole (StartIdleTicks) and stops them first on its way
  // out (DestroyTimer).
  CreateTimer(true);
  if (!HasTimer())
    throw std::bad_alloc();
}

IPlugVST3::~IPlugVST3() = default;

// ---------------------------------------------------------------------------
// FUnknown

tresult PLUGIN_API IPlugVST3::queryInterface(const TUID iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  if (queryAs<IMidiMapping>(this, iid, obj) || queryAs<ChannelContext::IInfoListener>(this, iid, obj))
    return kResultOk;
  return SingleComponentEffect::queryInterface(iid, obj);
}

// ---------------------------------------------------------------------------
// IPluginBase

tresult PLUGIN_API IPlugVST3::initialize(FUnknown* context)
{
  const tresult result = SingleComponentEffect::initialize(context);
  if (result != kResultOk)
    return result;

  DeclareBuses();
  RegisterParameters(*this, *this, GetPluginKind() == 1);

  // Host identification.
  IHostApplication* app = nullptr;
  if (context &&
      context->queryInterface(IHostApplication::iid.data(), reinterpret_cast<void**>(&app)) == kResultOk &&
      app)
  {
    String128 name = {};
    if (app->getName(name) == kResultOk)
    {
      char ascii[128];
      copyString128ToAscii(name, ascii, sizeof(ascii));
      SetHost(ascii);
    }
    app->release();
  }

  NotifyAllParamsChanged(kSourceReset);
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::terminate()
{
  UnregisterParameters();
  return SingleComponentEffect::terminate();
}

void IPlugVST3::DeclareBuses()
{
  // The inputs come from the configuration with the most input buses, the
  // outputs from the one with the most output buses.
  const IOConfig* ins = nullptr;
  const IOConfig* outs = nullptr;
  for (int i = 0; i < NIOConfigs(); ++i)
  {
    const IOConfig* config = GetIOConfig(i);
    if (!ins || config->NBuses(kInput) > ins->NBuses(kInput))
      ins = config;
    if (!outs || config->NBuses(kOutput) > outs->NBuses(kOutput))
      outs = config;
  }
  if (!ins || !outs)
    return;

  auto declare = [this](const IOConfig& config, ERoute dir) {
    const int nBuses = config.NBuses(dir);
    for (int b = 0; b < nBuses; ++b)
    {
      const int nChans = config.NChansOnBus(dir, b);
      String128 name;
      char text[32];
      if (nBuses == 1)
        std::snprintf(text, sizeof(text), "%s", dir == kInput ? "Input" : "Output");
      else
        std::snprintf(text, sizeof(text), "%s %d", dir == kInput ? "Input" : "Output", b + 1);
      copyAsciiToString128(text, name);
      const SpeakerArrangement arr = nChans == 1   ? SpeakerArr::kMono
                                     : nChans == 2 ? SpeakerArr::kStereo
                                                   : ((SpeakerArrangement(1) << nChans) - 1);
      const BusType type = b == 0 ? kMain : kAux;
      const int32 flags = b == 0 ? BusInfo::kDefaultActive : 0;
      if (dir == kInput)
        addAudioInput(name, arr, type, flags);
      else
        addAudioOutput(name, arr, type, flags);
    }
  };
  declare(*ins, kInput);
  declare(*outs, kOutput);
}

// ---------------------------------------------------------------------------
// IComponent

tresult PLUGIN_API IPlugVST3::setActive(TBool state)
{
  // Activation leaves the processing state as it is.
  return SingleComponentEffect::setActive(state);
}

tresult PLUGIN_API IPlugVST3::getComponentStateImpl(IBStream* state)
{
  if (!state)
    return kInvalidArgument;

  IByteChunk chunk;
  if (!SerializeParams(chunk))
    return kResultFalse;

  // The stream's answers are not examined: the values were collected.
  state->write(const_cast<uint8_t*>(chunk.GetData()), chunk.Size(), nullptr);

  const uint32_t bypass = GetBypassed() ? 1u : 0u;
  uint8_t word[4] = {static_cast<uint8_t>(bypass), static_cast<uint8_t>(bypass >> 8),
                     static_cast<uint8_t>(bypass >> 16), static_cast<uint8_t>(bypass >> 24)};
  state->write(word, 4, nullptr);
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::setComponentStateImpl(IBStream* state)
{
  if (!state)
    return kInvalidArgument;

  // Take the rest of the stream in pieces until a read brings nothing.
  IByteChunk chunk;
  uint8_t piece[kStateReadPiece] = {};  // zeroed: a stream that over-reports its count appends known bytes
  while (chunk.Size() < kMaxStateBytes)
  {
    int32 numRead = 0;
    const tresult result = state->read(piece, kStateReadPiece, &numRead);
    if (numRead <= 0)
      break;
    if (numRead > kStateReadPiece)  // a stream that claims more than it was asked for
      numRead = kStateReadPiece;
    if (result != kResultOk && !HostIsWaveLab())
      break;
    if (chunk.PutBytes(piece, numRead) <= 0)
      break;
  }

  // Complete values are applied, with the preset notification pass. A value
  // cut short is not applied and the restore reports failure.
  const int pos = UnserializeParams(chunk, 0);
  if (pos < 0)
    return kResultFalse;

  state->seek(pos, IBStream::kIBSeekSet, nullptr);

  uint8_t word[4] = {0, 0, 0, 0};
  if (state->read(word, 4, nullptr) != kResultOk)
    return kResultFalse;
  const int32 bypass =
      static_cast<int32>(static_cast<uint32_t>(word[0]) | static_cast<uint32_t>(word[1]) << 8 |
                         static_cast<uint32_t>(word[2]) << 16 | static_cast<uint32_t>(word[3]) << 24);

  // The host-visible "Bypass" follows the word; the processor's own flag
  // changes only when the host next sends a bypass change with a block.
  if (mBypassParameter)
    mBypassParameter->setNormalized(static_cast<ParamValue>(bypass));

  SendAllValuesToEditor();
  return kResultOk;
}

// ---------------------------------------------------------------------------
// IAudioProcessor

tresult PLUGIN_API IPlugVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                 SpeakerArrangement* outputs, int32 numOuts)
{
  if (numIns < 0 || numOuts < 0 || (numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
    return kInvalidArgument;
  if (numIns > MaxNBuses(kInput) || numOuts > MaxNBuses(kOutput))
    return kResultFalse;

  const IOConfig* match = nullptr;
  for (int i = 0; i < NIOConfigs() && !match; ++i)
  {
    const IOConfig* config = GetIOConfig(i);
    if (config->NBuses(kInput) != numIns || config->NBuses(kOutput) != numOuts)
      continue;
    bool same = true;
    for (int b = 0; b < numIns && same; ++b)
      same = IsSpeakerCountValid(inputs[b], config->NChansOnBus(kInput, b));
    for (int b = 0; b < numOuts && same; ++b)
      same = IsSpeakerCountValid(outputs[b], config->NChansOnBus(kOutput, b));
    if (same)
      match = config;
  }
  if (!match)
    return kResultFalse;

  // Buses whose channel count differs are declared anew from the matching
  // configuration; with equal counts they stay as they are.
  bool differs = false;
  for (int b = 0; b < audioInputs.size() && !differs; ++b)
    differs =
        b >= match->NBuses(kInput) || audioInputs.at(b)->getChannelCount() != match->NChansOnBus(kInput, b);
  for (int b = 0; b < audioOutputs.size() && !differs; ++b)
    differs = b >= match->NBuses(kOutput) ||
              audioOutputs.at(b)->getChannelCount() != match->NChansOnBus(kOutput, b);
  if (differs)
  {
    removeAudioBusses();
    DeclareBuses();
  }
  return kResultTrue;
}

tresult PLUGIN_API IPlugVST3::canProcessSampleSize(int32 symbolicSampleSize)
{
  return IsKnownSampleSize(symbolicSampleSize) ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API IPlugVST3::getLatencySamples()
{
  return static_cast<uint32>(GetLatency());
}

tresult PLUGIN_API IPlugVST3::setupProcessing(ProcessSetup& setup)
{
  if (!SetupProcessing(setup))
    return kResultFalse;
  return SingleComponentEffect::setupProcessing(setup);
}

tresult PLUGIN_API IPlugVST3::setProcessing(TBool /*state*/)
{
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::process(ProcessData& data)
{
  return Process(data, *this);
}

// ---------------------------------------------------------------------------
// IEditController

tresult PLUGIN_API IPlugVST3::setComponentState(IBStream* /*state*/)
{
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::setEditorState(IBStream* /*state*/)
{
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getEditorState(IBStream* /*state*/)
{
  return kResultOk;
}

ParamValue PLUGIN_API IPlugVST3::normalizedParamToPlain(ParamID id, ParamValue valueNormalized)
{
  if (id < static_cast<ParamID>(NParams()))
    return ParamAt(static_cast<int>(id))->ParamFromNormalised(valueNormalized);
  return SingleComponentEffect::normalizedParamToPlain(id, valueNormalized);
}

ParamValue PLUGIN_API IPlugVST3::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
  if (id < static_cast<ParamID>(NParams()))
    return ParamAt(static_cast<int>(id))->ParamToNormalised(plainValue);
  return SingleComponentEffect::plainParamToNormalized(id, plainValue);
}

ParamValue PLUGIN_API IPlugVST3::getParamNormalized(ParamID id)
{
  return GetParamNormalized(*this, id);
}

tresult PLUGIN_API IPlugVST3::setParamNormalized(ParamID id, ParamValue value)
{
  // A NaN never becomes a value on any road.
  if (value != value)
    return kResultFalse;
  SetParamNormalized(*this, id, value);
  return SingleComponentEffect::setParamNormalized(id, value);
}

IPlugView* PLUGIN_API IPlugVST3::createView(FIDString name)
{
  if (!name || std::strcmp(name, ViewType::kEditor) != 0 || !HasEditor() || mView)
    return nullptr;
  return new IPlugVST3View(*this);
}

// ---------------------------------------------------------------------------
// IMidiMapping, IInfoListener

tresult PLUGIN_API IPlugVST3::getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                          CtrlNumber midiControllerNumber, ParamID& id)
{
  return GetMidiControllerAssignment(busIndex, channel, midiControllerNumber, id);
}

tresult PLUGIN_API IPlugVST3::setChannelContextInfos(IAttributeList* /*list*/)
{
  return kResultOk;
}

// ---------------------------------------------------------------------------
// Editor → host

void IPlugVST3::BeginInformHostOfParamChange(int idx)
{
  beginEdit(static_cast<ParamID>(idx));
}

void IPlugVST3::InformHostOfParamChange(int idx, double normalizedValue)
{
  performEdit(static_cast<ParamID>(idx), normalizedValue);
}

void IPlugVST3::EndInformHostOfParamChange(int idx)
{
  endEdit(static_cast<ParamID>(idx));
}

bool IPlugVST3::EditorResize(int viewWidth, int viewHeight)
{
  if (!mView)
    return false;
  mView->ResizeFromPlugin(viewWidth, viewHeight);
  return true;
}

void IPlugVST3::RequestHostContextMenu(int paramIdx, float x, float y)
{
  if (!componentHandler || !mView)
    return;
  IComponentHandler3* handler3 = nullptr;
  if (componentHandler->queryInterface(IComponentHandler3::iid.data(), reinterpret_cast<void**>(&handler3)) !=
          kResultOk ||
      !handler3)
    return;
  const ParamID id = static_cast<ParamID>(paramIdx);
  if (IContextMenu* menu = handler3->createContextMenu(mView, &id))
  {
    menu->popup(static_cast<UCoord>(x), static_cast<UCoord>(y));
    menu->release();
  }
  handler3->release();
}

}  // namespace iplug
