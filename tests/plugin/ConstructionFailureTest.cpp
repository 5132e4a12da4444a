// Instance creation when memory runs out: every allocation that construction
// makes is failed in turn. The host must then get either no object at all or
// a whole one, never an object that quietly lacks a part.
//
// The allocation hook replaces the global allocation functions, so this is an
// executable of its own.

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "Zarvo_Flarn.h"
#include "vst3/base/pluginfactory.h"
#include "vst3/ivstaudioprocessor.h"

using namespace Steinberg;

extern "C" IPluginFactory* PLUGIN_API GetPluginFactory();

TEST(ConstructionFailure, EveryFailedAllocationGivesNoInstanceOrAWholeOne)
{
  IPluginFactory* factory = GetPluginFactory();
  ASSERT_NE(factory, nullptr);
  PClassInfo info;
  ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);

  long failAt = 0;
  for (;; ++failAt)
  {
    SCOPED_TRACE(testing::Message() << "allocation " << failAt << " fails");
    void* obj = reinterpret_cast<void*>(1);
    tresult result;
    bool failed;
    {
      const flarn_test::ScopedAllocationFailure failure(failAt);
      result = factory->createInstance(info.cid, Vst::IAudioProcessor::iid.data(), &obj);
      failed = failure.Failed();
    }

    if (result != kResultOk)
    {
      EXPECT_TRUE(failed) << "refused although every allocation succeeded";
      EXPECT_EQ(result, kNoInterface);
      EXPECT_EQ(obj, nullptr);
      continue;
    }
    ASSERT_NE(obj, nullptr);
    auto* plug = static_cast<Zarvo_Flarn*>(static_cast<Vst::IAudioProcessor*>(obj));
    // A whole instance: its idle timer, its one preset slot and every
    // parameter down to the last one initialised.
    EXPECT_TRUE(plug->HasTimer());
    EXPECT_EQ(plug->NPresets(), 1);
    EXPECT_EQ(plug->NParams(), ParamCount);
    EXPECT_STREQ(plug->ParamAt(ParamAuto)->Name(), "Auto");
    EXPECT_GT(plug->GetBlockSize(), 0);
    plug->release();
    if (!failed)
      break;  // construction needs fewer allocations than failAt + 1
  }
  EXPECT_GT(failAt, 10) << "construction should have been tried under many failures";
  factory->release();
}
