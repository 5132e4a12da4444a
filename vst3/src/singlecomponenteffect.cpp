/*
 * Makes one object act as component, audio processor and edit controller, using four bus lists.
 * Audio and event inputs and outputs are added through the add* helpers. getBusList maps a media
 * type and direction to one of the lists, and the bus queries use that lookup. queryInterface
 * exposes all the roles from this single object but refuses IConnectionPoint. terminate clears the
 * buses before the controller base shuts down, and setupProcessing accepts only a valid 32-bit
 * setup.
 */
#include "vst3/base/singlecomponenteffect.h"

#include <cmath>

#include "vst3/ivstmessage.h"

namespace Steinberg {
namespace Vst {

SingleComponentEffect::SingleComponentEffect() = default;

SingleComponentEffect::~SingleComponentEffect() = default;

tresult PLUGIN_API SingleComponentEffect::initialize(FUnknown* context)
{
  // Initialization is left entirely to the controller base.
  return EditControllerEx1::initialize(context);
}

tresult PLUGIN_API SingleComponentEffect::terminate()
{
  // Buses are released first, so they are gone before the base terminates.
  removeAudioBusses();
  removeEventBusses();
  return EditControllerEx1::terminate();
}

tresult PLUGIN_API SingleComponentEffect::getControllerClassId(TUID)
{
  return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::setIoMode(IoMode)
{
  return kNotImplemented;
}

BusList* SingleComponentEffect::getBusList(MediaType type, BusDirection dir)
{
  // An unknown direction or media type yields null. Callers turn that into a count of 0 or
  // kInvalidArgument.
  if (type == kAudio)
    return dir == kInput ? &audioInputs : dir == kOutput ? &audioOutputs : nullptr;
  if (type == kEvent)
    return dir == kInput ? &eventInputs : dir == kOutput ? &eventOutputs : nullptr;
  return nullptr;
}

int32 PLUGIN_API SingleComponentEffect::getBusCount(MediaType type, BusDirection dir)
{
  BusList* list = getBusList(type, dir);
  return list ? list->size() : 0;
}

tresult PLUGIN_API SingleComponentEffect::getBusInfo(MediaType type, BusDirection dir, int32 index,
                                                     BusInfo& info)
{
  BusList* list = getBusList(type, dir);
  Bus* bus = list ? list->at(index) : nullptr;
  if (!bus)
    return kInvalidArgument;
  // The type and direction come from the request. The name, type, flags and channels come from the
  // bus itself.
  info.mediaType = type;
  info.direction = dir;
  return bus->getInfo(info) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::getRoutingInfo(RoutingInfo&, RoutingInfo&)
{
  return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::activateBus(MediaType type, BusDirection dir, int32 index,
                                                      TBool state)
{
  BusList* list = getBusList(type, dir);
  Bus* bus = list ? list->at(index) : nullptr;
  if (!bus)
    return kInvalidArgument;
  // Any nonzero TBool counts as active.
  bus->setActive(state != 0);
  return kResultTrue;
}

tresult PLUGIN_API SingleComponentEffect::setActive(TBool)
{
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setComponentStateImpl(IBStream*)
{
  return kNotImplemented;
}
tresult PLUGIN_API SingleComponentEffect::getComponentStateImpl(IBStream*)
{
  return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                             SpeakerArrangement* outputs, int32 numOuts)
{
  // Counts are checked before the pointers, so a null array is allowed when its count is 0.
  if (numIns < 0 || numOuts < 0)
    return kInvalidArgument;
  if ((numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
    return kInvalidArgument;
  // Asking for more buses than exist changes nothing. For example, with 2 inputs, numIns = 3
  // returns kResultFalse before any bus is touched.
  if (numIns > audioInputs.size() || numOuts > audioOutputs.size())
    return kResultFalse;
  // Only the first numIns buses change. The rest keep their arrangement.
  for (int32 i = 0; i < numIns; ++i)
    static_cast<AudioBus*>(audioInputs.at(i))->setArrangement(inputs[i]);
  for (int32 i = 0; i < numOuts; ++i)
    static_cast<AudioBus*>(audioOutputs.at(i))->setArrangement(outputs[i]);
  return kResultTrue;
}

tresult PLUGIN_API SingleComponentEffect::getBusArrangement(BusDirection dir, int32 index,
                                                            SpeakerArrangement& arr)
{
  // Only audio lists are used here, since event buses have no arrangement.
  BusList* list = getBusList(kAudio, dir);
  Bus* bus = list ? list->at(index) : nullptr;
  if (!bus)
    return kInvalidArgument;
  arr = static_cast<AudioBus*>(bus)->getArrangement();
  return kResultTrue;
}

tresult PLUGIN_API SingleComponentEffect::canProcessSampleSize(int32 symbolicSampleSize)
{
  // Only kSample32 is accepted, so setupProcessing rejects 64-bit setups.
  return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API SingleComponentEffect::getLatencySamples()
{
  return 0;
}

tresult PLUGIN_API SingleComponentEffect::setupProcessing(ProcessSetup& setup)
{
  // A rate that is not a positive finite number or a negative block size would
  // poison every later computation; refuse it and keep the previous setup.
  if (!std::isfinite(setup.sampleRate) || setup.sampleRate <= 0. || setup.maxSamplesPerBlock < 0)
    return kInvalidArgument;
  // For example, a finite positive rate with a 64-bit sample size gets kResultFalse, while a NaN
  // rate has already returned kInvalidArgument.
  if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue)
    return kResultFalse;
  processSetup = setup;
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setProcessing(TBool)
{
  return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::process(ProcessData&)
{
  return kNotImplemented;
}

uint32 PLUGIN_API SingleComponentEffect::getTailSamples()
{
  // Reports kNoTail.
  return kNoTail;
}

tresult PLUGIN_API SingleComponentEffect::queryInterface(const TUID _iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  // Refused first and explicitly: the host must not try to connect us to ourselves.
  if (iidEqual(_iid, IConnectionPoint::iid.data()))
  {
    *obj = nullptr;
    return kNoInterface;
  }
  // IPluginBase and FUnknown are reached through IComponent so one base path is chosen.
  // IEditController also derives from IPluginBase, so without the cast the conversion would be
  // ambiguous.
  if (queryAs<IComponent>(this, _iid, obj) || queryAs<IAudioProcessor>(this, _iid, obj) ||
      queryAs<IUnitInfo>(this, _iid, obj) || queryAs<IEditController>(this, _iid, obj) ||
      queryAs<IEditController2>(this, _iid, obj) ||
      queryAs<IPluginBase>(static_cast<IComponent*>(this), _iid, obj) ||
      queryAs<FUnknown>(static_cast<IComponent*>(this), _iid, obj))
    return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

AudioBus* SingleComponentEffect::addAudioInput(const TChar* name, SpeakerArrangement arr, BusType type,
                                               int32 flags)
{
  // The list keeps this bus. The returned pointer stays usable until removeAudioBusses or
  // terminate releases it.
  auto* bus = new AudioBus(name, type, flags, arr);
  audioInputs.append(bus);
  return bus;
}

AudioBus* SingleComponentEffect::addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType type,
                                                int32 flags)
{
  auto* bus = new AudioBus(name, type, flags, arr);
  audioOutputs.append(bus);
  return bus;
}

EventBus* SingleComponentEffect::addEventInput(const TChar* name, int32 channels, BusType type, int32 flags)
{
  auto* bus = new EventBus(name, type, flags, channels);
  eventInputs.append(bus);
  return bus;
}

EventBus* SingleComponentEffect::addEventOutput(const TChar* name, int32 channels, BusType type, int32 flags)
{
  auto* bus = new EventBus(name, type, flags, channels);
  eventOutputs.append(bus);
  return bus;
}

void SingleComponentEffect::removeAudioBusses()
{
  // Inputs are cleared first, then outputs. Afterwards getBusCount returns 0 for audio.
  audioInputs.clear();
  audioOutputs.clear();
}

void SingleComponentEffect::removeEventBusses()
{
  eventInputs.clear();
  eventOutputs.clear();
}

}  // namespace Vst
}  // namespace Steinberg
