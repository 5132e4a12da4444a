/*
 * Creates one plug-in object for each test after ModuleTest has loaded the module. It then makes
 * the host objects, creates the object through the factory and queries its processor and
 * controller interfaces from that component. TearDown undoes this in reverse order and checks that
 * every reference was given back.
 */
#include "instance_fixture.h"

namespace host_test {

using namespace Steinberg;
using namespace vst3_test_host;

void InstanceTest::SetUp()
{
  ModuleTest::SetUp();
  // A skip or failed assertion in the base SetUp leaves no usable factory, so nothing below may
  // run.
  if (IsSkipped() || HasFatalFailure())
    return;
  host = makeHostObject<HostApplication>(u"Flarn Test Host");
  handler = makeHostObject<ComponentHandler>();
  void* obj = nullptr;
  ASSERT_EQ(factory->createInstance(expectedClassId(), Vst::IComponent::iid.data(), &obj), kResultOk);
  component = static_cast<Vst::IComponent*>(obj);
  ASSERT_NE(component, nullptr);
  processor = ComPtr<Vst::IComponent>::share(component).as<Vst::IAudioProcessor>();
  controller = ComPtr<Vst::IComponent>::share(component).as<Vst::IEditController>();
  ASSERT_TRUE(processor);
  ASSERT_TRUE(controller);
}

void InstanceTest::initialize()
{
  ASSERT_EQ(component->initialize(host->unknown()), kResultOk);
  initialized = true;
  ASSERT_EQ(controller->setComponentHandler(handler.get()), kResultTrue);
}

void InstanceTest::TearDown()
{
  if (component)
  {
    if (initialized)
    {
      EXPECT_EQ(component->terminate(), kResultOk);
    }
    // The query references are dropped first, so the creation reference is the last one and its
    // release must return 0.
    processor.reset();
    controller.reset();
    EXPECT_EQ(component->release(), 0u) << "the host's last reference must destroy the object";
    component = nullptr;
  }
  if (host)
  {
    // A count of 1 means only the fixture's own reference remains.
    EXPECT_EQ(host->refCount(), 1u) << "the plug-in kept a reference to the host context";
  }
  if (handler)
  {
    EXPECT_EQ(handler->refCount(), 1u) << "the plug-in kept a reference to the component handler";
  }
  handler.reset();
  host.reset();
  ModuleTest::TearDown();
}

}  // namespace host_test
