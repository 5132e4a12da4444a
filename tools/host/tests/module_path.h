// Where host_test finds the module under test, and the fixture that loads it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vst3/ipluginbase.h"
#include "vst3_test_host/com_ptr.h"
#include "vst3_test_host/module.h"

namespace host_test {

void setModulePath(std::string path);
const std::string& modulePath();

// Loads the module for each test and unloads it afterwards in host order:
// the test releases its objects, then the factory goes, then the exit
// function runs and the library is closed.
class ModuleTest : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<vst3_test_host::Module> module;
  vst3_test_host::ComPtr<Steinberg::IPluginFactory> factory;
};

// The registered class ID as the bytes a host on this platform receives.
const Steinberg::TUID& expectedClassId();

}  // namespace host_test
