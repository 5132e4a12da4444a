// A loaded module with one plug-in object and the host objects around it.
#pragma once

#include "module_path.h"
#include "vst3/ivstaudioprocessor.h"
#include "vst3/ivstcomponent.h"
#include "vst3/ivsteditcontroller.h"
#include "vst3_test_host/component_handler.h"
#include "vst3_test_host/host_application.h"

namespace host_test {

class InstanceTest : public ModuleTest
{
protected:
  void SetUp() override;
  // Releases the object (its last reference must destroy it) and checks the
  // plug-in gave back every reference it took on the host objects.
  void TearDown() override;

  // initialize + setComponentHandler, as a host does right after creation.
  void initialize();

  vst3_test_host::ComPtr<vst3_test_host::HostApplication> host;
  vst3_test_host::ComPtr<vst3_test_host::ComponentHandler> handler;
  Steinberg::Vst::IComponent* component = nullptr;  // the creation reference
  vst3_test_host::ComPtr<Steinberg::Vst::IAudioProcessor> processor;
  vst3_test_host::ComPtr<Steinberg::Vst::IEditController> controller;
  bool initialized = false;
};

}  // namespace host_test
