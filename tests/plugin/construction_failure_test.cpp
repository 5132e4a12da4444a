// Instance creation when memory runs out: every allocation that construction
// makes is failed in turn. The host must then get either no object at all or
// a whole one, never an object that quietly lacks a part.
//
// This file replaces the global allocation functions, so it is an executable
// of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "Zarvo_Flarn.h"
#include "vst3/base/pluginfactory.h"
#include "vst3/ivstaudioprocessor.h"

using namespace Steinberg;

extern "C" IPluginFactory* PLUGIN_API GetPluginFactory();

namespace
{
// Allocations of this thread counted from 0 while armed; number tFailAt fails.
thread_local bool tArmed = false;
thread_local long tCount = 0;
thread_local long tFailAt = -1;
thread_local bool tFailed = false;

void Arm(long failAt)
{
  tCount = 0;
  tFailAt = failAt;
  tFailed = false;
  tArmed = true;
}

void* Allocate(std::size_t size) noexcept
{
  if (tArmed && tCount++ == tFailAt)
  {
    tFailed = true;
    return nullptr;
  }
  return std::malloc(size ? size : 1);
}

#if defined(__GNUC__)
__attribute__((noinline))
#endif
void Release(void* p) noexcept
{
  std::free(p);
}
} // namespace

void* operator new(std::size_t size)
{
  if (void* p = Allocate(size))
    return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
  return Allocate(size);
}
void operator delete(void* p) noexcept
{
  Release(p);
}
void operator delete[](void* p) noexcept
{
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
  Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
  Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
  Release(p);
}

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
    Arm(failAt);
    const tresult result = factory->createInstance(info.cid, Vst::IAudioProcessor::iid.data(), &obj);
    tArmed = false;
    const bool failed = tFailed;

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
      break; // construction needs fewer allocations than failAt + 1
  }
  EXPECT_GT(failAt, 10) << "construction should have been tried under many failures";
  factory->release();
}
