// The module's entry and class factory as a host meets them on load.
#include <cstring>
#include <string>

#include "module_path.h"
#include "vst3/ivstcomponent.h"
#include "vst3/ivstmessage.h"
#include "vst3_test_host/strings.h"

namespace host_test {
namespace {

using namespace Steinberg;
using vst3_test_host::ComPtr;
using vst3_test_host::fromChar8;
using vst3_test_host::fromUtf16;

// Formats exactly 16 bytes as uppercase hex pairs joined by single spaces, so a class ID mismatch
// prints readably in the failure message. A byte 0xAB becomes "AB" through its high nibble 10 and
// its low nibble 11, and the whole result is 47 characters: 32 digits plus 15 spaces. The caller
// must pass at least 16 readable bytes.
std::string hex(const char* bytes)
{
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (int i = 0; i < 16; ++i)
  {
    // The cast stops bytes of 0x80 and above from turning negative where char is signed, which
    // would make the shifted value an out-of-range index into digits.
    const auto b = static_cast<unsigned char>(bytes[i]);
    out += digits[b >> 4];
    out += digits[b & 15];
    if (i < 15)
      out += ' ';
  }
  return out;
}

using FactoryTest = ModuleTest;

// Checks that repeated requests share one factory while it is referenced. It also checks that once
// the last reference is gone, a fresh request builds a factory whose records match the old ones
// byte for byte.
TEST_F(FactoryTest, IsSharedWhileReferencedAndRebuiltEqualAfterLastRelease)
{
  PFactoryInfo infoBefore;
  PClassInfo2 classBefore;
  ASSERT_EQ(factory->getFactoryInfo(&infoBefore), kResultOk);
  ASSERT_EQ(factory.as<IPluginFactory2>()->getClassInfo2(0, &classBefore), kResultOk);

  IPluginFactory* first = factory.detach();  // the fixture's call, owned here now
  // The same object is expected, now holding two references, so the first release leaves 1 and the
  // second reaches 0.
  IPluginFactory* second = module->getPluginFactory();
  ASSERT_EQ(first, second);
  EXPECT_EQ(first->release(), 1u);
  EXPECT_EQ(second->release(), 0u) << "the second release must destroy the factory";

  // Reassigning the fixture's pointer requests a new factory. The memcmp calls below compare whole
  // records, including bytes past the string terminators.
  factory = module->factory();
  ASSERT_TRUE(factory);
  PFactoryInfo infoAfter;
  PClassInfo2 classAfter;
  ASSERT_EQ(factory->getFactoryInfo(&infoAfter), kResultOk);
  EXPECT_EQ(factory->countClasses(), 1) << "the class must be registered once in the new factory";
  auto f2 = factory.as<IPluginFactory2>();
  ASSERT_TRUE(f2);
  ASSERT_EQ(f2->getClassInfo2(0, &classAfter), kResultOk);
  EXPECT_EQ(std::memcmp(&infoBefore, &infoAfter, sizeof infoAfter), 0);
  EXPECT_EQ(std::memcmp(&classBefore, &classAfter, sizeof classAfter), 0);

  void* obj = nullptr;
  // Creating and releasing a component shows that the rebuilt factory still serves its class.
  ASSERT_EQ(factory->createInstance(expectedClassId(), Vst::IComponent::iid.data(), &obj), kResultOk);
  static_cast<Vst::IComponent*>(obj)->release();
}

// Each supported interface must resolve to the same object identity. Each successful query adds a
// reference, which is released at once to keep the count balanced.
TEST_F(FactoryTest, AnswersOnlyTheFactoryInterfacesWithOneObject)
{
  for (const FUID& iid : {FUnknown::iid, IPluginFactory::iid, IPluginFactory2::iid, IPluginFactory3::iid})
  {
    void* obj = nullptr;
    ASSERT_EQ(factory->queryInterface(iid.data(), &obj), kResultOk);
    EXPECT_EQ(static_cast<FUnknown*>(obj), static_cast<FUnknown*>(factory.get()));
    static_cast<FUnknown*>(obj)->release();
  }
  // The out-pointer starts non-null, so the check below proves that a refused query clears it.
  void* obj = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->queryInterface(Vst::IComponent::iid.data(), &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
}

TEST_F(FactoryTest, DescribesItsVendorAndTheOneClass)
{
  PFactoryInfo info;
  ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
  EXPECT_EQ(fromChar8(info.vendor, sizeof info.vendor), "Zarvo DSP");
  EXPECT_EQ(info.flags, 16);
  ASSERT_EQ(factory->countClasses(), 1);

  auto f2 = factory.as<IPluginFactory2>();
  ASSERT_TRUE(f2);
  PClassInfo2 c2;
  // Filling the record with 0xAB first keeps any byte the factory leaves unwritten visible, and
  // the padding checks below rely on that.
  std::memset(static_cast<void*>(&c2), 0xAB, sizeof c2);
  ASSERT_EQ(f2->getClassInfo2(0, &c2), kResultOk);
  EXPECT_EQ(hex(c2.cid), hex(expectedClassId()));
  EXPECT_EQ(c2.cardinality, PClassInfo::kManyInstances);
  EXPECT_EQ(fromChar8(c2.category, sizeof c2.category), "Audio Module Class");
  EXPECT_EQ(fromChar8(c2.name, sizeof c2.name), "Zarvo - Flarn");
  EXPECT_EQ(c2.classFlags, 2u);
  EXPECT_EQ(fromChar8(c2.subCategories, sizeof c2.subCategories), "Fx");
  EXPECT_EQ(fromChar8(c2.vendor, sizeof c2.vendor), "");
  EXPECT_EQ(fromChar8(c2.version, sizeof c2.version), "1.0.0");
  EXPECT_EQ(fromChar8(c2.sdkVersion, sizeof c2.sdkVersion), "VST 3.6.14");
  // Text fields are zero-padded to their full width (the record is zeroed first).
  for (size_t i = std::strlen(c2.name); i < sizeof c2.name; ++i)
    ASSERT_EQ(c2.name[i], 0) << "name byte " << i;
  // The vendor field is expected empty, so every one of its bytes must be zero.
  for (size_t i = 0; i < sizeof c2.vendor; ++i)
    ASSERT_EQ(c2.vendor[i], 0) << "vendor byte " << i;

  PClassInfo c1;
  ASSERT_EQ(factory->getClassInfo(0, &c1), kResultOk);
  // Only the first sizeof c1 bytes are compared. This relies on PClassInfo2 starting with the same
  // fields, in the same layout, as PClassInfo.
  EXPECT_EQ(std::memcmp(&c1, &c2, sizeof c1), 0)
      << "getClassInfo differs from the first fields of getClassInfo2";

  auto f3 = factory.as<IPluginFactory3>();
  ASSERT_TRUE(f3);
  PClassInfoW cw;
  ASSERT_EQ(f3->getClassInfoUnicode(0, &cw), kResultOk);
  EXPECT_EQ(hex(cw.cid), hex(expectedClassId()));
  EXPECT_EQ(cw.cardinality, PClassInfo::kManyInstances);
  EXPECT_EQ(fromChar8(cw.category, sizeof cw.category), "Audio Module Class");
  EXPECT_EQ(fromUtf16(cw.name, 64), u"Zarvo - Flarn");
  EXPECT_EQ(cw.classFlags, 2u);
  EXPECT_EQ(fromChar8(cw.subCategories, sizeof cw.subCategories), "Fx");
  EXPECT_EQ(fromUtf16(cw.vendor, 64), u"");
  EXPECT_EQ(fromUtf16(cw.version, 64), u"1.0.0");
  EXPECT_EQ(fromUtf16(cw.sdkVersion, 64), u"VST 3.6.14");

  EXPECT_EQ(f3->setHostContext(nullptr), kNotImplemented);
}

TEST_F(FactoryTest, RefusesBadIndicesAndNullRecords)
{
  auto f3 = factory.as<IPluginFactory3>();
  ASSERT_TRUE(f3);
  // Index 1 is the first past the single class, -1 tests the sign check, and 0x7FFFFFFF is the
  // largest int32. Each must be refused by all three record getters.
  for (int32 index : {1, -1, 0x7FFFFFFF})
  {
    SCOPED_TRACE(index);
    PClassInfo c1;
    PClassInfo2 c2;
    PClassInfoW cw;
    EXPECT_EQ(f3->getClassInfo(index, &c1), kInvalidArgument);
    EXPECT_EQ(f3->getClassInfo2(index, &c2), kInvalidArgument);
    EXPECT_EQ(f3->getClassInfoUnicode(index, &cw), kInvalidArgument);
  }
  EXPECT_EQ(f3->getClassInfo(0, nullptr), kInvalidArgument);
  EXPECT_EQ(f3->getClassInfo2(0, nullptr), kInvalidArgument);
  EXPECT_EQ(f3->getClassInfoUnicode(0, nullptr), kInvalidArgument);
  f3->getFactoryInfo(nullptr);  // any answer but a crash
}

TEST_F(FactoryTest, CreatesComponentsOwnedByOneReference)
{
  void* obj = nullptr;
  ASSERT_EQ(factory->createInstance(expectedClassId(), Vst::IComponent::iid.data(), &obj), kResultOk);
  ASSERT_NE(obj, nullptr);
  // A result of 0 from this first release shows that createInstance handed over the component with
  // exactly one reference.
  EXPECT_EQ(static_cast<Vst::IComponent*>(obj)->release(), 0u) << "the host must hold the only reference";
}

TEST_F(FactoryTest, RefusedInterfaceOrUnknownClassGivesNoObject)
{
  // A known class asked for an interface it does not offer must fail with kNoInterface and clear
  // the planted non-null out-pointer.
  void* obj = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->createInstance(expectedClassId(), Vst::IConnectionPoint::iid.data(), &obj),
            kNoInterface);
  EXPECT_EQ(obj, nullptr);

  // A class ID differing from the registered one in any single byte.
  for (int i = 0; i < 16; ++i)
  {
    TUID wrong;
    std::memcpy(wrong, expectedClassId(), 16);
    // Flipping the lowest bit of byte i changes only that byte. Across the 16 passes, a class ID
    // comparison that skipped any byte would wrongly succeed.
    wrong[i] = static_cast<char>(wrong[i] ^ 0x01);
    obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->createInstance(wrong, Vst::IComponent::iid.data(), &obj), kNoInterface)
        << "byte " << i;
    EXPECT_EQ(obj, nullptr) << "byte " << i;
  }
}

TEST_F(FactoryTest, NullArgumentsToCreateInstanceAreRefused)
{
  void* obj = reinterpret_cast<void*>(1);
  // Any error code is accepted for a null class ID or a null interface ID, but the out-pointer
  // must still come back null.
  EXPECT_NE(factory->createInstance(nullptr, Vst::IComponent::iid.data(), &obj), kResultOk);
  EXPECT_EQ(obj, nullptr);
  obj = reinterpret_cast<void*>(1);
  EXPECT_NE(factory->createInstance(expectedClassId(), nullptr, &obj), kResultOk);
  EXPECT_EQ(obj, nullptr);
  // With no out-pointer there is nowhere to hand the object, so the call must not report success.
  EXPECT_NE(factory->createInstance(expectedClassId(), Vst::IComponent::iid.data(), nullptr), kResultOk);
}

}  // namespace
}  // namespace host_test
