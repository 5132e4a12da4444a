/*
 * Keeps the module path given at startup and loads that module for each test, skipping the test
 * when no path is set. TearDown drops the factory reference before unloading, so the module's exit
 * function runs only after the test's objects and the factory are gone. expectedClassId gives the
 * registered class ID in the byte order a host sees on this platform.
 */
#include "module_path.h"

namespace host_test {

namespace {
std::string& storedPath()
{
  // A function-local static is created on first use, so the path is available even before other
  // statics are set up.
  static std::string path;
  return path;
}
}  // namespace

void setModulePath(std::string path)
{
  storedPath() = std::move(path);
}
const std::string& modulePath()
{
  return storedPath();
}

void ModuleTest::SetUp()
{
  if (modulePath().empty())
  {
    // GTEST_SKIP returns from SetUp, which is why InstanceTest::SetUp checks IsSkipped before
    // going on.
    GTEST_SKIP() << "no module: set FLARN_MODULE or pass its path";
  }
  std::string error;
  module = vst3_test_host::Module::load(modulePath(), error);
  ASSERT_TRUE(module) << modulePath() << ": " << error;
  factory = module->factory();
  ASSERT_TRUE(factory) << "GetPluginFactory returned null";
}

void ModuleTest::TearDown()
{
  factory.reset();
  if (module)
  {
    // EXPECT rather than ASSERT, so a failed exit still lets the module be reset below.
    EXPECT_TRUE(module->unload()) << "the module's exit function reported failure";
  }
  module.reset();
}

const Steinberg::TUID& expectedClassId()
{
  // Words 0xF2AEE70D, 0x00DE4F4E, 'ZVFL', 'ZVFL': COM GUID layout on Windows,
  // four big-endian words elsewhere.
#if defined(_WIN32)
  static const Steinberg::TUID id = {'\x0D', '\xE7', '\xAE', '\xF2', '\xDE', '\x00', '\x4E', '\x4F',
                                     'Z',    'V',    'F',    'L',    'Z',    'V',    'F',    'L'};
#else
  static const Steinberg::TUID id = {'\xF2', '\xAE', '\xE7', '\x0D', '\x00', '\xDE', '\x4F', '\x4E',
                                     'Z',    'V',    'F',    'L',    'Z',    'V',    'F',    'L'};
#endif
  return id;
}

}  // namespace host_test
