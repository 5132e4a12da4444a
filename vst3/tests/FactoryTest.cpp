// Class factory: host-visible answers, instance creation and the module's factory lifetime.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "test_objects.h"
#include "vst3/base/pluginfactory.h"
#include "vst3/ivstaudioprocessor.h"
#include "vst3/ivstcomponent.h"
#include "vst3/vstconstants.h"

using namespace Steinberg;
using testobj::Tracked;

namespace {
// Class id registered by the fixture; a test below flips each byte of it in turn.
const FUID kClassId(0xF2AEE70D, 0x00DE4F4E, 0x5A56464C, 0x5A56464C);

// Create function for registerClass. The context is the fixture's live counter, handed to each
// Tracked so that living instances can be counted.
FUnknown* createTracked(void* context)
{
  return static_cast<FObject*>(new Tracked(*static_cast<std::atomic<int>*>(context)));
}
// Create function that always fails, for checking how the factory handles a null instance.
FUnknown* createNothing(void*)
{
  return nullptr;
}

// Builds the class description used both to register and to compare against what the factory
// reports; the optional id lets tests register more classes.
PClassInfo2 classInfo(const FUID& cid = kClassId)
{
  TUID raw;
  cid.toTUID(raw);
  return PClassInfo2(raw, PClassInfo::kManyInstances, kVstAudioEffectClass, "Zarvo - Flarn",
                     Vst::kSimpleModeSupported, Vst::PlugType::kFx, "", "1.0.0", kVstVersionString);
}

struct FactoryTest : ::testing::Test
{
  std::atomic<int> live{0};
  // Starts with one reference, which TearDown releases and expects to reach zero.
  CPluginFactory* factory =
      new CPluginFactory(PFactoryInfo("Zarvo DSP", "https://x", "a@b", PFactoryInfo::kUnicode));
  void SetUp() override
  {
    PClassInfo2 info = classInfo();
    // &live is the create context, so every createTracked call updates the counter.
    ASSERT_TRUE(factory->registerClass(&info, createTracked, &live));
  }
  void TearDown() override { EXPECT_EQ(factory->release(), 0u); }
};
}  // namespace

TEST_F(FactoryTest, AnswersTheFactoryInterfacesWithOneReferenceEachAndRefusesOthers)
{
  // Each factory interface, the base FUnknown included, must return the same IPluginFactory3
  // pointer and add exactly one reference.
  for (const FUID* iid : {&FUnknown::iid, &IPluginFactory::iid, &IPluginFactory2::iid, &IPluginFactory3::iid})
  {
    void* obj = nullptr;
    ASSERT_EQ(factory->queryInterface(iid->data(), &obj), kResultOk);
    EXPECT_EQ(obj, static_cast<IPluginFactory3*>(factory));
    EXPECT_EQ(factory->release(), 1u);  // the QI reference, back to ours
  }
  // obj starts non-null so the check can see queryInterface clear it on refusal.
  void* obj = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->queryInterface(Vst::IComponent::iid.data(), &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(factory->queryInterface(FUnknown::iid.data(), nullptr), kInvalidArgument);
  EXPECT_EQ(factory->setHostContext(nullptr), kNotImplemented);
}

TEST_F(FactoryTest, ClassInfoInAllThreeFormsAndBadArguments)
{
  PFactoryInfo fi;
  ASSERT_EQ(factory->getFactoryInfo(&fi), kResultOk);
  EXPECT_STREQ(fi.vendor, "Zarvo DSP");
  EXPECT_EQ(fi.flags, PFactoryInfo::kUnicode);
  EXPECT_EQ(factory->countClasses(), 1);

  PClassInfo2 ci2;
  ASSERT_EQ(factory->getClassInfo2(0, &ci2), kResultOk);
  const PClassInfo2 expected = classInfo();
  // The byte comparison shows the stored record equals what was registered.
  EXPECT_EQ(std::memcmp(&ci2, &expected, sizeof(ci2)), 0);

  PClassInfo ci;
  ASSERT_EQ(factory->getClassInfo(0, &ci), kResultOk);
  // The 8-bit form must match the leading sizeof(PClassInfo) bytes of the registered record.
  EXPECT_EQ(std::memcmp(&ci, &expected, sizeof(ci)), 0);

  PClassInfoW ciw;
  ASSERT_EQ(factory->getClassInfoUnicode(0, &ciw), kResultOk);
  EXPECT_EQ(std::u16string(ciw.name), u"Zarvo - Flarn");
  EXPECT_EQ(std::u16string(ciw.version), u"1.0.0");
  EXPECT_EQ(std::u16string(ciw.sdkVersion), u"VST 3.6.14");
  // The registered vendor was empty, so the wide vendor begins with its terminator.
  EXPECT_EQ(ciw.vendor[0], 0);
  EXPECT_STREQ(ciw.category, "Audio Module Class");  // stays 8-bit
  EXPECT_STREQ(ciw.subCategories, "Fx");
  EXPECT_EQ(ciw.classFlags, 2u);
  EXPECT_EQ(std::memcmp(ciw.cid, expected.cid, 16), 0);

  // 1 equals the class count and is the first invalid index.
  for (int32 index : {-1, 1, 1000})
  {
    EXPECT_EQ(factory->getClassInfo(index, &ci), kInvalidArgument);
    EXPECT_EQ(factory->getClassInfo2(index, &ci2), kInvalidArgument);
    EXPECT_EQ(factory->getClassInfoUnicode(index, &ciw), kInvalidArgument);
  }
  EXPECT_EQ(factory->getClassInfo(0, nullptr), kInvalidArgument);
  EXPECT_EQ(factory->getClassInfo2(0, nullptr), kInvalidArgument);
  EXPECT_EQ(factory->getClassInfoUnicode(0, nullptr), kInvalidArgument);
  EXPECT_EQ(factory->getFactoryInfo(nullptr), kInvalidArgument);
}

TEST_F(FactoryTest, UnicodeOnlyClassIsRefusedInEightBitForms)
{
  PClassInfoW w;
  // Registered only in wide form, which the 8-bit getters refuse.
  w.fromAscii(classInfo(FUID(1, 2, 3, 4)));
  ASSERT_TRUE(factory->registerClass(&w, createTracked, &live));
  PClassInfo2 ci2;
  // Filled with 0x55 so the check can see that the refused call clears the output instead of
  // leaving it filled.
  std::memset(static_cast<void*>(&ci2), 0x55, sizeof(ci2));
  EXPECT_EQ(factory->getClassInfo2(1, &ci2), kResultFalse);
  EXPECT_EQ(ci2.name[0], 0);
  PClassInfoW back;
  EXPECT_EQ(factory->getClassInfoUnicode(1, &back), kResultOk);
  EXPECT_EQ(std::memcmp(&back, &w, sizeof(w)), 0);
  EXPECT_TRUE(factory->isRegistered(FUID(1, 2, 3, 4)));
}

TEST_F(FactoryTest, CreateInstanceHandsTheHostTheOnlyReference)
{
  void* obj = nullptr;
  // createInstance must keep no reference of its own: the host's single release destroys the
  // object and live drops back to 0.
  ASSERT_EQ(factory->createInstance(kClassId.data(), FUnknown::iid.data(), &obj), kResultOk);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(live, 1);
  EXPECT_EQ(static_cast<FUnknown*>(obj)->release(), 0u);
  EXPECT_EQ(live, 0);
}

TEST_F(FactoryTest, CreateInstanceFailuresLeaveNothingBehind)
{
  // Refused interface: the object is built and destroyed again.
  void* obj = reinterpret_cast<void*>(1);
  // The object is built for the query and destroyed when the query answers kNoInterface, so live
  // stays 0.
  EXPECT_EQ(factory->createInstance(kClassId.data(), Vst::IComponent::iid.data(), &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(live, 0);

  // A class ID differing in any one byte constructs nothing.
  for (int i = 0; i < 16; ++i)
  {
    TUID cid;
    kClassId.toTUID(cid);
    // Flipping the top bit makes a one-byte difference at each position.
    cid[i] = static_cast<char>(cid[i] ^ 0x80);
    obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->createInstance(cid, FUnknown::iid.data(), &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
  }
  EXPECT_EQ(live, 0);

  // Null arguments are refused before anything is created.
  EXPECT_EQ(factory->createInstance(kClassId.data(), FUnknown::iid.data(), nullptr), kInvalidArgument);
  EXPECT_EQ(factory->createInstance(nullptr, FUnknown::iid.data(), &obj), kInvalidArgument);
  EXPECT_EQ(factory->createInstance(kClassId.data(), nullptr, &obj), kInvalidArgument);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(live, 0);

  // A create function that fails.
  PClassInfo2 other = classInfo(FUID(9, 9, 9, 9));
  // Registered without a context, for the createNothing path.
  ASSERT_TRUE(factory->registerClass(&other, createNothing));
  obj = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->createInstance(FUID(9, 9, 9, 9).data(), FUnknown::iid.data(), &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);

  // A null class info or a null create function must fail registration.
  EXPECT_FALSE(factory->registerClass(static_cast<const PClassInfo2*>(nullptr), createTracked));
  EXPECT_FALSE(factory->registerClass(&other, nullptr));
}

// --- module factory lifetime ---------------------------------------------------

namespace {
// Count factories built and destroyed across AcquirePluginFactory calls; SetUp resets them.
std::atomic<int> gBuilds{0};
std::atomic<int> gDestroyed{0};

// Factory subclass that counts its constructions and destructions.
class CountedFactory : public CPluginFactory
{
public:
  CountedFactory() : CPluginFactory(PFactoryInfo("Zarvo DSP", "", "", PFactoryInfo::kUnicode)) { ++gBuilds; }
  ~CountedFactory() override { ++gDestroyed; }
};

CPluginFactory* buildFactory()
{
  auto* f = new CountedFactory();
  PClassInfo2 info = classInfo();
  // Registers one class, so countClasses() returning 1 shows the factory is alive and complete.
  f->registerClass(&info, createNothing);
  return f;
}

struct ModuleFactoryTest : ::testing::Test
{
  void SetUp() override
  {
    gBuilds = 0;
    gDestroyed = 0;
    // Each test starts with no module factory; a leftover one would mean an earlier test kept a
    // reference.
    ASSERT_EQ(gPluginFactory, nullptr);
  }
};
}  // namespace

TEST_F(ModuleFactoryTest, SharedWhileAliveAndRebuiltAfterTheLastRelease)
{
  // Two acquires while the factory is alive share one build, and each holds its own reference.
  IPluginFactory* first = AcquirePluginFactory(buildFactory);
  IPluginFactory* second = AcquirePluginFactory(buildFactory);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(gBuilds, 1);
  // After the first release the shared factory is still the global one.
  EXPECT_EQ(first->release(), 1u);
  EXPECT_EQ(gPluginFactory, first);
  // The last release destroys it and clears gPluginFactory, so the next acquire builds a new one.
  EXPECT_EQ(second->release(), 0u);
  EXPECT_EQ(gDestroyed, 1);
  EXPECT_EQ(gPluginFactory, nullptr);

  IPluginFactory* third = AcquirePluginFactory(buildFactory);
  EXPECT_EQ(gBuilds, 2);
  EXPECT_EQ(third->countClasses(), 1);
  EXPECT_EQ(third->release(), 0u);
  // A null builder yields no factory when none is alive.
  EXPECT_EQ(AcquirePluginFactory(nullptr), nullptr);
}

TEST_F(ModuleFactoryTest, ConcurrentCallersNeverSeeTwoFactoriesOrADeadOne)
{
  constexpr int kThreads = 8;
  constexpr int kRounds = 2000;
  std::atomic<int> wrongClassCount{0};
  std::atomic<int> differentWhileHeld{0};

  // Each round acquires, uses and releases the factory; when a reference is held, getting any
  // other pointer counts as an error.
  auto worker = [&](IPluginFactory* held) {
    for (int i = 0; i < kRounds; ++i)
    {
      IPluginFactory* f = AcquirePluginFactory(buildFactory);
      if (held && f != held)
        ++differentWhileHeld;
      if (f->countClasses() != 1)
        ++wrongClassCount;  // also touches the object: ASan sees a dead one
      f->release();
    }
  };

  // Phase 1: a reference held throughout, so every caller must get that same factory.
  IPluginFactory* held = AcquirePluginFactory(buildFactory);
  {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back(worker, held);
    for (auto& t : threads)
      t.join();
  }
  // The held reference kept the factory alive throughout phase 1, so only one build took place.
  EXPECT_EQ(gBuilds, 1);
  EXPECT_EQ(held->release(), 0u);

  // Phase 2: churn through build / last release races.
  {
    std::vector<std::thread> threads;
    // Phase 2 holds no reference, so factories are built and destroyed repeatedly as the count
    // reaches zero.
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back(worker, nullptr);
    for (auto& t : threads)
      t.join();
  }
  EXPECT_EQ(differentWhileHeld, 0);
  EXPECT_EQ(wrongClassCount, 0);
  // Every build must be matched by a destruction, and the global must be cleared at the end.
  EXPECT_EQ(gBuilds.load(), gDestroyed.load());
  EXPECT_EQ(gPluginFactory, nullptr);
}
