// A plug-in object's interfaces, initialisation and buses.
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "instance_fixture.h"
#include "vst3/ivstchannelcontextinfo.h"
#include "vst3/ivstmessage.h"
#include "vst3/ivstmidicontrollers.h"
#include "vst3/ivstunits.h"
#include "vst3_test_host/strings.h"

namespace host_test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3_test_host::fromUtf16;

// Queries each interface a host may ask for and checks that every one leads back to the object
// that answers FUnknown, then checks that three unrelated interfaces are refused.
TEST_F(InstanceTest, AnswersTheInterfacesHostsAskForAsOneObject)
{
  struct Case
  {
    const char* name;
    FUID iid;
  };
  const Case answered[] = {
      {"FUnknown", FUnknown::iid},
      {"IPluginBase", IPluginBase::iid},
      {"IComponent", IComponent::iid},
      {"IAudioProcessor", IAudioProcessor::iid},
      {"IEditController", IEditController::iid},
      {"IEditController2", IEditController2::iid},
      {"IUnitInfo", IUnitInfo::iid},
      {"IMidiMapping", IMidiMapping::iid},
      {"ChannelContext::IInfoListener", ChannelContext::IInfoListener::iid},
  };
  // The FUnknown pointer taken first is the identity that every later query is compared against.
  // It holds one reference until the release after the loop.
  void* identity = nullptr;
  ASSERT_EQ(component->queryInterface(FUnknown::iid.data(), &identity), kResultOk);
  for (const Case& c : answered)
  {
    SCOPED_TRACE(c.name);
    void* obj = nullptr;
    ASSERT_EQ(component->queryInterface(c.iid.data(), &obj), kResultOk);
    ASSERT_NE(obj, nullptr);
    // Every interface leads back to the same object.
    auto* unknown = static_cast<FUnknown*>(obj);
    void* again = nullptr;
    // Asking the returned interface for FUnknown again must give the identical pointer; a
    // different one would mean the interfaces live on separate objects. Both references taken in
    // this pass are released, so the count ends where it began.
    ASSERT_EQ(unknown->queryInterface(FUnknown::iid.data(), &again), kResultOk);
    EXPECT_EQ(again, identity);
    static_cast<FUnknown*>(again)->release();
    unknown->release();
  }
  static_cast<FUnknown*>(identity)->release();

  for (const FUID& refused : {IConnectionPoint::iid, IPluginFactory::iid, IComponentHandler::iid})
  {
    // Seeded with a non-null value, so the test can tell that a refusal also clears the out
    // pointer rather than leaving it untouched.
    void* obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(component->queryInterface(refused.data(), &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
  }
}

// Checks the lifecycle order: one initialize, a refused second one, a terminate that gives back
// held references, then a fresh initialize on the same object.
TEST_F(InstanceTest, InitializesOnceWithTheHostContextAndAgainAfterTerminate)
{
  initialize();
  // After initialize, the plug-in holds at least one reference to the host context besides the
  // test's own.
  EXPECT_GT(host->refCount(), 0u);
  EXPECT_EQ(component->initialize(host->unknown()), kResultFalse) << "a second initialize must be refused";
  ASSERT_EQ(component->terminate(), kResultOk);
  // A count back at 1 means only the test's own reference remains, so every reference the plug-in
  // took during initialize was released.
  EXPECT_EQ(host->refCount(), 1u) << "terminate must give back the host context";
  EXPECT_EQ(handler->refCount(), 1u) << "terminate must give back the component handler";
  // Resets the fixture's initialised flag before initialize() is called a second time on the same
  // object.
  initialized = false;
  initialize();
}

// Checks the bus counts, then each audio bus's info, its index bounds, the absence of event bus 0,
// and that activating bus 0 succeeds.
TEST_F(InstanceTest, ShowsOneStereoBusEachWayAndNoEventBuses)
{
  initialize();
  EXPECT_EQ(component->getBusCount(kAudio, kInput), 1);
  EXPECT_EQ(component->getBusCount(kAudio, kOutput), 1);
  EXPECT_EQ(component->getBusCount(kEvent, kInput), 0);
  EXPECT_EQ(component->getBusCount(kEvent, kOutput), 0);

  struct Expected
  {
    BusDirection dir;
    const char16_t* name;
  };
  for (const Expected& e : {Expected{kInput, u"Input"}, Expected{kOutput, u"Output"}})
  {
    SCOPED_TRACE(e.dir);
    BusInfo info{};
    ASSERT_EQ(component->getBusInfo(kAudio, e.dir, 0, info), kResultTrue);
    EXPECT_EQ(info.mediaType, kAudio);
    EXPECT_EQ(info.direction, e.dir);
    EXPECT_EQ(info.channelCount, 2);
    EXPECT_EQ(fromUtf16(info.name), e.name);
    EXPECT_EQ(info.busType, kMain);
    EXPECT_EQ(info.flags, static_cast<uint32>(BusInfo::kDefaultActive));
    // Only index 0 exists, so one past the end and a negative index must both be rejected as
    // invalid arguments.
    for (int32 bad : {1, -1})
      EXPECT_EQ(component->getBusInfo(kAudio, e.dir, bad, info), kInvalidArgument) << bad;
    EXPECT_NE(component->getBusInfo(kEvent, e.dir, 0, info), kResultTrue);
    EXPECT_EQ(component->activateBus(kAudio, e.dir, 0, true), kResultTrue);
  }
}

// Stereo in and out is accepted. Mono is refused and must leave the stereo arrangement in place,
// not half-applied.
TEST_F(InstanceTest, AdoptsStereoAndKeepsItWhenMonoIsRefused)
{
  initialize();
  SpeakerArrangement in = SpeakerArr::kStereo, out = SpeakerArr::kStereo;
  EXPECT_EQ(processor->setBusArrangements(&in, 1, &out, 1), kResultTrue);

  SpeakerArrangement monoIn = SpeakerArr::kMono, monoOut = SpeakerArr::kMono;
  EXPECT_EQ(processor->setBusArrangements(&monoIn, 1, &monoOut, 1), kResultFalse);
  for (BusDirection dir : {kInput, kOutput})
  {
    SpeakerArrangement arr = 0;
    ASSERT_EQ(processor->getBusArrangement(dir, 0, arr), kResultTrue);
    EXPECT_EQ(arr, SpeakerArr::kStereo) << "direction " << dir;
  }
  // Null arrays and negative counts must not be accepted.
  EXPECT_NE(processor->setBusArrangements(nullptr, 1, nullptr, 1), kResultTrue);
  EXPECT_NE(processor->setBusArrangements(&in, -1, &out, -1), kResultTrue);
}

// Typed numbers as the module reads them with its own C++ library (in the
// Windows module, mingw-w64's): as strtod reads them, "p+-1" no exponent.
TEST_F(InstanceTest, ReadsTypedNumbersAsTheCLibraryDoes)
{
  initialize();
  // Each case pairs text with the normalized value it must yield. " 50 %" and "0x32p+-1" both give
  // 0.5, because only the hexadecimal part, 50, is read. "0x1p+-2000" reads as 1 and "5e+-1" as 5.
  // "1e999" overflows to the top, 1.0. "-1e-400" underflows and must land at 0.0 with no negative
  // sign.
  const struct
  {
    ParamID id;
    const char16_t* text;
    double normalized;
  } cases[] = {
      {0, u" 50 %", 0.5},  {0, u"0x32p+-1", 0.5}, {0, u"0x1p+-2000", 0.01}, {1, u"-0x1.8p+-1", 4.5 / 12.0},
      {0, u"5e+-1", 0.05}, {0, u"1e999", 1.0},    {0, u"-1e-400", 0.0},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(vst3_test_host::toUtf8(c.text));
    String128 text = {};
    vst3_test_host::copyToString128(c.text, text);
    // Seeded with -1, so a call that leaves out unwritten fails the value check.
    ParamValue out = -1.0;
    EXPECT_EQ(controller->getParamValueByString(c.id, text, out), kResultTrue);
    EXPECT_DOUBLE_EQ(out, c.normalized);
    EXPECT_FALSE(std::signbit(out));
  }
}

// Hosts create instances from several threads; each must come out whole.
// All objects are alive together before any is released, so equal pointers
// would mean one object handed out twice.
using ConcurrentCreationTest = ModuleTest;

TEST_F(ConcurrentCreationTest, ObjectsCreatedOnSeveralThreadsAtOnceAreDistinctAndWhole)
{
  constexpr int kThreads = 8;
  std::mutex mutex;
  std::condition_variable cv;
  int ready = 0;    // threads waiting for the start
  int created = 0;  // threads done creating (successfully or not)
  // The result vectors start at sentinels (null, -1, 99), so a thread that never reached a step
  // leaves a value the checks below reject.
  std::vector<IComponent*> objects(kThreads, nullptr);
  std::vector<int32> inputBuses(kThreads, -1);
  std::vector<uint32> lastRelease(kThreads, 99);

  // Each worker meets the others at a start barrier. It then creates, initializes, reads the input
  // bus count of and terminates its own instance. Finally it waits at a second barrier, so every
  // object is alive at once before any is released.
  auto worker = [&](int index) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      ++ready;
      cv.notify_all();
      // No thread calls createInstance until all kThreads have arrived, which makes the creations
      // overlap as closely as the scheduler allows.
      cv.wait(lock, [&] { return ready == kThreads; });
    }
    void* obj = nullptr;
    IComponent* c = nullptr;
    if (factory->createInstance(expectedClassId(), IComponent::iid.data(), &obj) == kResultOk)
      c = static_cast<IComponent*>(obj);
    auto context = vst3_test_host::makeHostObject<vst3_test_host::HostApplication>();
    if (c && c->initialize(context->unknown()) == kResultOk)
    {
      inputBuses[index] = c->getBusCount(kAudio, kInput);
      c->terminate();
    }
    {
      std::unique_lock<std::mutex> lock(mutex);
      objects[index] = c;
      ++created;
      cv.notify_all();
      // Holding each object until all threads have created theirs keeps addresses from being
      // reused, so a repeated pointer can only mean one object was returned twice.
      cv.wait(lock, [&] { return created == kThreads; });
    }
    // Released on the creating thread, where a host's UI thread would do it.
    if (c)
      lastRelease[index] = c->release();
  };

  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back(worker, i);
  for (auto& t : threads)
    t.join();

  std::set<IComponent*> distinct;
  for (int i = 0; i < kThreads; ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_NE(objects[i], nullptr);
    EXPECT_EQ(inputBuses[i], 1);
    EXPECT_EQ(lastRelease[i], 0u);
    distinct.insert(objects[i]);
  }
  // Any null or shared pointer shrinks the set below kThreads.
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads));
}

}  // namespace
}  // namespace host_test
