// Processor and controller in one object: the host finds the controller by QI on
// the component, and IConnectionPoint is refused so no connection is attempted.
#pragma once

#include "vst3/base/buses.h"
#include "vst3/base/vsteditcontroller.h"
#include "vst3/ivstaudioprocessor.h"
#include "vst3/ivstcomponent.h"

namespace Steinberg {
namespace Vst {

// IComponent::setState/getState have the same signature as IEditController's pair.
// This adapter gives the component pair its own names so one class can implement
// both; override setComponentStateImpl/getComponentStateImpl for the component.
class ComponentStateAdapter : public IComponent
{
public:
  tresult PLUGIN_API setState(IBStream* state) final { return setComponentStateImpl(state); }
  tresult PLUGIN_API getState(IBStream* state) final { return getComponentStateImpl(state); }

  virtual tresult PLUGIN_API setComponentStateImpl(IBStream* state) = 0;
  virtual tresult PLUGIN_API getComponentStateImpl(IBStream* state) = 0;
};

// How a derived class overrides the four state calls:
//   IComponent::setState          -> setComponentStateImpl(IBStream*)
//   IComponent::getState          -> getComponentStateImpl(IBStream*)
//   IEditController::setState     -> setEditorState(IBStream*)
//   IEditController::getState     -> getEditorState(IBStream*)
//   IEditController::setComponentState stays setComponentState(IBStream*).
// All default to kNotImplemented.
class SingleComponentEffect : public EditControllerEx1, public ComponentStateAdapter, public IAudioProcessor
{
public:
  SingleComponentEffect();
  ~SingleComponentEffect() override;

  // IPluginBase (shared by the component and controller vtables)
  tresult PLUGIN_API initialize(FUnknown* context) override;
  // Also removes all buses.
  tresult PLUGIN_API terminate() override;

  // IComponent. Both work before initialize.
  tresult PLUGIN_API getControllerClassId(TUID classId) override;  // kNotImplemented
  tresult PLUGIN_API setIoMode(IoMode mode) override;              // kNotImplemented
  int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) override;
  tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) override;
  tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) override;
  tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) override;
  tresult PLUGIN_API setActive(TBool state) override;
  tresult PLUGIN_API setComponentStateImpl(IBStream* state) override;
  tresult PLUGIN_API getComponentStateImpl(IBStream* state) override;

  // IAudioProcessor
  tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                        int32 numOuts) override;
  tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) override;
  tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override;
  uint32 PLUGIN_API getLatencySamples() override;
  tresult PLUGIN_API setupProcessing(ProcessSetup& setup) override;
  tresult PLUGIN_API setProcessing(TBool state) override;
  tresult PLUGIN_API process(ProcessData& data) override;
  uint32 PLUGIN_API getTailSamples() override;

  // FUnknown, answered in this order: IConnectionPoint refused; IComponent;
  // IAudioProcessor; IUnitInfo; IEditController; IEditController2; IPluginBase; FUnknown.
  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;
  uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  uint32 PLUGIN_API release() override { return FObject::release(); }

  // Bus helpers. New buses start inactive.
  AudioBus* addAudioInput(const TChar* name, SpeakerArrangement arr, BusType type = kMain,
                          int32 flags = BusInfo::kDefaultActive);
  AudioBus* addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType type = kMain,
                           int32 flags = BusInfo::kDefaultActive);
  EventBus* addEventInput(const TChar* name, int32 channels = 16, BusType type = kMain,
                          int32 flags = BusInfo::kDefaultActive);
  EventBus* addEventOutput(const TChar* name, int32 channels = 16, BusType type = kMain,
                           int32 flags = BusInfo::kDefaultActive);
  void removeAudioBusses();
  void removeEventBusses();
  BusList* getBusList(MediaType type, BusDirection dir);  // nullptr for unknown type/direction

  BusList audioInputs{kAudio, kInput};
  BusList audioOutputs{kAudio, kOutput};
  BusList eventInputs{kEvent, kInput};
  BusList eventOutputs{kEvent, kOutput};
  ProcessSetup processSetup{kRealtime, kSample32, 1024, 44100.0};
};

}  // namespace Vst
}  // namespace Steinberg
