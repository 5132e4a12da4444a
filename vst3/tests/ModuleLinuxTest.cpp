// Linux module entry: hosts may enter and exit more than once; only the first entry
// and the matching last exit reach the framework.
#include <gtest/gtest.h>

#include "vst3/base/module.h"

namespace {
int gInitCalls = 0;
int gDeinitCalls = 0;
bool gInitResult = true;
}  // namespace

void* gHandleSeenByInit = nullptr;

bool InitModule()
{
  ++gInitCalls;
  gHandleSeenByInit = Steinberg::GetModuleHandleFromEntry();
  return gInitResult;
}

bool DeinitModule()
{
  ++gDeinitCalls;
  return true;
}

TEST(ModuleEntryTest, CountsEntriesAndExits)
{
  gInitCalls = gDeinitCalls = 0;
  int handle = 0;
  EXPECT_TRUE(ModuleEntry(&handle));
  EXPECT_EQ(moduleHandle, &handle);
  EXPECT_EQ(gHandleSeenByInit, &handle);  // set before the framework is initialised
  EXPECT_TRUE(ModuleEntry(&handle));
  EXPECT_TRUE(InitDll());  // shares the count and keeps the handle
  EXPECT_EQ(gInitCalls, 1);
  EXPECT_EQ(moduleHandle, &handle);

  EXPECT_TRUE(ExitDll());
  EXPECT_TRUE(ModuleExit());
  EXPECT_EQ(gDeinitCalls, 0);
  EXPECT_TRUE(ModuleExit());
  EXPECT_EQ(gDeinitCalls, 1);
  EXPECT_EQ(moduleHandle, nullptr);

  EXPECT_FALSE(ModuleExit());  // unmatched exit: refused, nothing runs
  EXPECT_EQ(gDeinitCalls, 1);
  EXPECT_TRUE(ExitDll());  // ExitDll never reports failure; unmatched, it runs nothing either
  EXPECT_EQ(gDeinitCalls, 1);
}

TEST(ModuleEntryTest, FailedInitialisationLeavesTheModuleUnentered)
{
  gInitCalls = gDeinitCalls = 0;
  gInitResult = false;
  int handle = 0;
  EXPECT_FALSE(ModuleEntry(&handle));
  EXPECT_EQ(moduleHandle, nullptr);
  gInitResult = true;
  EXPECT_TRUE(ModuleEntry(&handle));  // a later entry tries again
  EXPECT_EQ(gInitCalls, 2);
  EXPECT_TRUE(ModuleExit());
  EXPECT_EQ(gDeinitCalls, 1);
}
