// The host-side objects on their own: the faults and edge behaviour that the
// module tests rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "vst3_test_host/component_handler.h"
#include "vst3_test_host/host_application.h"
#include "vst3_test_host/memory_stream.h"
#include "vst3_test_host/module.h"
#include "vst3_test_host/parameter_changes.h"
#include "vst3_test_host/plug_frame.h"
#include "vst3_test_host/process_buffers.h"
#include "vst3_test_host/strings.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace vst3_test_host;

// Returns n bytes that each hold their own offset modulo 256, so a byte read from a stream shows
// where it came from. For n = 300, index 256 holds 0 and index 299 holds 43.
std::vector<uint8_t> iota(size_t n)
{
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i)
    v[i] = static_cast<uint8_t>(i);
  return v;
}

TEST(MemoryStream, ReadsWritesAndSeeksLikeAFile)
{
  auto s = makeHostObject<MemoryStream>();
  uint8_t data[] = {1, 2, 3, 4};
  int32 n = -1;
  ASSERT_EQ(s->write(data, 4, &n), kResultOk);
  EXPECT_EQ(n, 4);

  int64 pos = -1;
  // The write that follows, at offset 6, grows the stream to 8 bytes.
  ASSERT_EQ(s->seek(6, IBStream::kIBSeekSet, &pos), kResultOk);  // past the end
  ASSERT_EQ(s->write(data, 2, nullptr), kResultOk);
  EXPECT_EQ(s->bytes(), (std::vector<uint8_t>{1, 2, 3, 4, 0, 0, 1, 2})) << "the gap is zero-filled";

  // From the end of the 8-byte stream, -3 lands on offset 5. The 8-byte read that follows
  // therefore gets only the 3 bytes at offsets 5 to 7.
  ASSERT_EQ(s->seek(-3, IBStream::kIBSeekEnd, &pos), kResultOk);
  EXPECT_EQ(pos, 5);
  uint8_t out[8] = {};
  ASSERT_EQ(s->read(out, 8, &n), kResultOk);
  EXPECT_EQ(n, 3) << "a read is cut at the end";
  ASSERT_EQ(s->read(out, 8, &n), kResultOk);
  EXPECT_EQ(n, 0) << "reading at the end delivers nothing, without error";

  // A seek before the start fails with kResultFalse, while an unknown seek mode and bad read
  // arguments give kInvalidArgument. None of them moves the position, which tell still reports as
  // 8.
  EXPECT_EQ(s->seek(-1, IBStream::kIBSeekSet, &pos), kResultFalse);
  EXPECT_EQ(s->seek(0, 7, &pos), kInvalidArgument);
  EXPECT_EQ(s->read(nullptr, 1, &n), kInvalidArgument);
  EXPECT_EQ(s->read(out, -1, &n), kInvalidArgument);
  EXPECT_EQ(s->tell(nullptr), kInvalidArgument);
  ASSERT_EQ(s->tell(&pos), kResultOk);
  EXPECT_EQ(pos, 8);

  int64 size = 0;
  // Shrinking the stream to 2 bytes truncates it, and a negative size is refused.
  ASSERT_EQ(s->setStreamSize(2), kResultOk);
  ASSERT_EQ(s->getStreamSize(size), kResultOk);
  EXPECT_EQ(size, 2);
  EXPECT_EQ(s->setStreamSize(-1), kInvalidArgument);
}

TEST(MemoryStream, FaultsImitateFailingHosts)
{
  auto s = makeHostObject<MemoryStream>(iota(300));
  // The fault hits the read whose byte range covers offset 200. The first 128-byte read ends at
  // 127 and passes, the second covers 128 to 255 and fails, and the third starts at 256 and gets
  // the remaining 300 - 256 = 44 bytes.
  s->failReadCrossing(200);
  uint8_t buf[128];
  int32 n = 0;
  EXPECT_EQ(s->read(buf, 128, &n), kResultOk);  // 0..127
  EXPECT_EQ(s->read(buf, 128, &n), kResultFalse) << "the read over offset 200 reports an error";
  EXPECT_EQ(n, 128) << "...while still delivering its bytes";
  // A first byte of 128 confirms that the failing read began at offset 128.
  EXPECT_EQ(buf[0], 128);
  EXPECT_EQ(s->read(buf, 128, &n), kResultOk) << "the fault fires once";
  EXPECT_EQ(n, 44);

  // While seeks fail, the out-position keeps its planted -1, and the stream stays at offset 300,
  // where the reads left it.
  s->failSeeks(true);
  int64 pos = -1;
  EXPECT_EQ(s->seek(0, IBStream::kIBSeekSet, &pos), kResultFalse);
  EXPECT_EQ(pos, -1);
  EXPECT_EQ(s->position(), 300);

  // A refused write reports 0 bytes written and leaves the 300 bytes unchanged.
  s->refuseWrites(true);
  n = -1;
  EXPECT_EQ(s->write(buf, 4, &n), kResultFalse);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(s->bytes().size(), 300u);
}

TEST(MemoryStream, RefusesWritesThatWouldExhaustMemory)
{
  auto s = makeHostObject<MemoryStream>();
  uint8_t b = 0;
  // Seeking to offset 1 << 30 (1073741824) is accepted. The one-byte write there would make the
  // stream 1073741825 bytes long, and it must fail with kOutOfMemory.
  ASSERT_EQ(s->seek(int64{1} << 30, IBStream::kIBSeekSet, nullptr), kResultOk);
  EXPECT_EQ(s->write(&b, 1, nullptr), kOutOfMemory);
  // From offset 1 << 30, adding INT64_MAX would overflow a 64-bit position, so this relative seek
  // must be refused rather than wrap.
  EXPECT_EQ(s->seek(INT64_MAX, IBStream::kIBSeekCur, nullptr), kResultFalse);
}

TEST(ParameterChanges, KeepsOneOrderedQueuePerParameter)
{
  auto changes = makeHostObject<ParameterChanges>();
  int32 index = -1;
  // The first parameter added gets slot 0. Asking again for ID 7 returns the same queue, and ID 9
  // gets slot 1.
  IParamValueQueue* q = changes->addParameterData(7, index);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(changes->addParameterData(7, index), q) << "same ID, same queue";
  IParamValueQueue* second = changes->addParameterData(9, index);
  EXPECT_EQ(second, changes->getParameterData(1));
  EXPECT_EQ(index, 1);

  // Adding offset 10 after offset 100 places it at index 0. A second point at offset 100 then
  // replaces the first, which leaves (10, 0.1) at index 0 and (100, 0.7) at index 1.
  q->addPoint(100, 0.5, index);
  q->addPoint(10, 0.1, index);
  EXPECT_EQ(index, 0) << "points are kept in offset order";
  q->addPoint(100, 0.7, index);
  EXPECT_EQ(q->getPointCount(), 2) << "a point at an existing offset replaces it";
  int32 offset = -1;
  ParamValue value = -1;
  ASSERT_EQ(q->getPoint(1, offset, value), kResultTrue);
  EXPECT_EQ(offset, 100);
  EXPECT_EQ(value, 0.7);
  // With two points, indices 2 and -1 are out of range; with two queues, parameter slots 2 and -1
  // are out of range too.
  EXPECT_EQ(q->getPoint(2, offset, value), kResultFalse);
  EXPECT_EQ(q->getPoint(-1, offset, value), kResultFalse);
  EXPECT_EQ(q->addPoint(-1, 0.0, index), kInvalidArgument);
  EXPECT_EQ(changes->getParameterData(2), nullptr);
  EXPECT_EQ(changes->getParameterData(-1), nullptr);
}

TEST(ProcessBuffers, BuildsTheDataHostsSend)
{
  // Each case pairs a sample size with one shape of ProcessData: separate or shared input and
  // output memory, null bus arrays, or null channel pointer arrays.
  struct Case
  {
    const char* name;
    int32 sampleSize;
    bool inPlace, nullArrays, nullChannels;
  };
  for (const Case& c :
       {Case{"32", kSample32, false, false, false}, Case{"64 in place", kSample64, true, false, false},
        Case{"null bus arrays", kSample32, false, true, false},
        Case{"null channel arrays", kSample64, false, false, true}})
  {
    SCOPED_TRACE(c.name);
    ProcessBuffers::Layout l;
    l.sampleSize = c.sampleSize;
    l.numSamples = 16;
    l.inPlace = c.inPlace;
    l.nullBusArrays = c.nullArrays;
    l.nullChannelArrays = c.nullChannels;
    ProcessBuffers b(l);
    ProcessData& d = b.data();
    EXPECT_EQ(d.symbolicSampleSize, c.sampleSize);
    EXPECT_EQ(d.numSamples, 16);
    // The default layout gives one input bus and one output bus, the output with two channels.
    EXPECT_EQ(d.numInputs, 1);
    EXPECT_EQ(d.numOutputs, 1);
    ASSERT_EQ(d.inputs == nullptr, c.nullArrays);
    if (c.nullArrays)
      continue;
    EXPECT_EQ(d.outputs[0].numChannels, 2);
    // channelBuffers32 and channelBuffers64 share storage in AudioBusBuffers, so checking the
    // 32-bit pointer covers the 64-bit cases too.
    ASSERT_EQ(d.outputs[0].channelBuffers32 == nullptr, c.nullChannels);
    if (c.nullChannels)
      continue;
    void* in0 = c.sampleSize == kSample64 ? static_cast<void*>(d.inputs[0].channelBuffers64[0])
                                          : static_cast<void*>(d.inputs[0].channelBuffers32[0]);
    void* out0 = c.sampleSize == kSample64 ? static_cast<void*>(d.outputs[0].channelBuffers64[0])
                                           : static_cast<void*>(d.outputs[0].channelBuffers32[0]);
    // In place means that the first input channel and the first output channel point at the same
    // memory.
    EXPECT_EQ(in0 == out0, c.inPlace);

    // A value written through setInput must read back through input with the same arguments.
    b.setInput(0, 1, 15, 0.5);
    EXPECT_EQ(b.input(0, 1, 15), 0.5);
    b.fillOutputs(NAN);
    EXPECT_FALSE(b.outputsFinite());
  }

  // Empty channel lists give no buses at all: numInputs is 0 and both bus arrays are null.
  ProcessBuffers::Layout flush;
  flush.inputChannels = {};
  flush.outputChannels = {};
  ProcessBuffers f(flush);
  EXPECT_EQ(f.data().numInputs, 0);
  EXPECT_EQ(f.data().inputs, nullptr);
  EXPECT_EQ(f.data().outputs, nullptr);
}

TEST(HostApplication, GivesItsNameCutToFitString128)
{
  // A 200-character name must come back as 127 characters, since String128 holds 128 UTF-16 units
  // and one is kept for the terminator. The 0xFF fill shows whether the copy wrote that
  // terminator.
  auto host = makeHostObject<HostApplication>(std::u16string(200, u'x'));
  String128 name;
  std::memset(name, 0xFF, sizeof name);
  ASSERT_EQ(host->getName(name), kResultOk);
  EXPECT_EQ(fromUtf16(name), std::u16string(127, u'x'));
  EXPECT_EQ(host->getName(nullptr), kInvalidArgument);

  host->setName(u"Other");
  ASSERT_EQ(host->getName(name), kResultOk);
  EXPECT_EQ(fromUtf16(name), u"Other");

  // The host creates nothing for null IDs and clears the planted out-pointer.
  void* obj = reinterpret_cast<void*>(1);
  EXPECT_NE(host->createInstance(nullptr, nullptr, &obj), kResultOk);
  EXPECT_EQ(obj, nullptr);
}

#if !defined(_WIN32)
// A timer that counts its calls and can unregister itself from inside onTimer.
class CountingTimer : public HostObject<Linux::ITimerHandler>
{
public:
  // Given a run loop, the timer unregisters itself on its first call; without one, it runs on
  // every round of fireTimers.
  explicit CountingTimer(Linux::IRunLoop* loop = nullptr) : mLoop(loop) {}
  void PLUGIN_API onTimer() override
  {
    ++calls;
    if (mLoop)
      mLoop->unregisterTimer(this);
  }
  int calls = 0;

private:
  Linux::IRunLoop* mLoop;
};

TEST(HostApplication, RunLoopFiresTimersAndHoldsThemUntilUnregistered)
{
  auto host = makeHostObject<HostApplication>();
  auto loop = ComPtr<HostApplication>::share(host.get()).as<Linux::IRunLoop>();
  ASSERT_TRUE(loop);

  auto repeating = makeHostObject<CountingTimer>();
  auto oneShot = makeHostObject<CountingTimer>(loop.get());
  // Registration takes a reference to each timer, so the repeating timer's count goes from 1 to 2,
  // and each interval is kept as given.
  ASSERT_EQ(loop->registerTimer(repeating.get(), 10), kResultTrue);
  ASSERT_EQ(loop->registerTimer(oneShot.get(), 16), kResultTrue);
  EXPECT_EQ(repeating->refCount(), 2u) << "the run loop holds a reference";
  EXPECT_EQ(host->timerInterval(oneShot.get()), 16u);

  // In two rounds the repeating timer runs twice, while the one-shot timer removes itself during
  // the first round. The loop must therefore cope with a timer unregistering inside its own
  // callback, and it must drop that timer's reference, bringing the count back to 1.
  host->fireTimers();
  host->fireTimers();
  EXPECT_EQ(repeating->calls, 2);
  EXPECT_EQ(oneShot->calls, 1) << "unregistered itself during its first call";
  EXPECT_EQ(oneShot->refCount(), 1u);

  // A null handler and a zero interval are refused, and so is unregistering a timer that is no
  // longer registered.
  EXPECT_EQ(loop->registerTimer(nullptr, 10), kInvalidArgument);
  EXPECT_EQ(loop->registerTimer(repeating.get(), 0), kInvalidArgument);
  EXPECT_EQ(loop->unregisterTimer(oneShot.get()), kInvalidArgument);
  // Unregistering the last timer gives back its reference and empties the timer list.
  ASSERT_EQ(loop->unregisterTimer(repeating.get()), kResultTrue);
  EXPECT_EQ(repeating->refCount(), 1u);
  EXPECT_EQ(host->timerCount(), 0u);

  // A frame offers the same run loop, as hosts do.
  auto frame = makeHostObject<PlugFrame>(host->unknown());
  auto viaFrame = ComPtr<PlugFrame>::share(frame.get()).as<Linux::IRunLoop>();
  EXPECT_EQ(viaFrame.get(), loop.get());
}

TEST(Module, RefusesLibrariesWithoutTheLinuxEntryPair)
{
  std::string error;
  // A missing file fails at dlopen, while a library that loads but lacks the entry functions fails
  // with an error naming ModuleEntry. libm.so.6 serves as such a library because it exists on
  // glibc systems and exports no such function.
  EXPECT_EQ(Module::load("/nonexistent/none.so", error), nullptr);
  EXPECT_NE(error.find("dlopen"), std::string::npos) << error;
  error.clear();
  EXPECT_EQ(Module::load("libm.so.6", error), nullptr);
  EXPECT_NE(error.find("ModuleEntry"), std::string::npos) << error;
}
#endif

class CountingTarget : public HostObject<IContextMenuTarget>
{
public:
  // Records each executed tag in call order and reports success.
  tresult PLUGIN_API executeMenuItem(int32 tag) override
  {
    executed.push_back(tag);
    return kResultTrue;
  }
  std::vector<int32> executed;
};

TEST(ComponentHandler, RecordsEditsAndContextMenus)
{
  auto handler = makeHostObject<ComponentHandler>();
  // The four handler calls are recorded in call order, so index 1 is performEdit and index 3 is
  // restartComponent. takeRecords hands them over and leaves the log empty.
  handler->beginEdit(3);
  handler->performEdit(3, 0.25);
  handler->endEdit(3);
  handler->restartComponent(kParamValuesChanged);
  auto records = handler->takeRecords();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[1].call, ComponentHandler::Call::PerformEdit);
  EXPECT_EQ(records[1].id, 3u);
  EXPECT_EQ(records[1].value, 0.25);
  EXPECT_EQ(records[3].flags, kParamValuesChanged);
  EXPECT_TRUE(handler->records().empty());

  // Preselects tag 2, which popup then executes on the item's target as a user's pick would.
  handler->chooseOnPopup(2);
  auto target = makeHostObject<CountingTarget>();
  const ParamID param = 5;
  IContextMenu* menu = handler->createContextMenu(nullptr, &param);
  ASSERT_NE(menu, nullptr);
  IContextMenuItem item{};
  copyToString128(u"Reset", item.name);
  item.tag = 2;
  // Adding an item takes a reference to its target, raising the count from 1 to 2.
  ASSERT_EQ(menu->addItem(item, target.get()), kResultTrue);
  EXPECT_EQ(target->refCount(), 2u);
  IContextMenuTarget* got = nullptr;
  // getItem returns the target with an added reference, which is released at once. Index 1 is past
  // the single item and is refused.
  ASSERT_EQ(menu->getItem(0, item, &got), kResultTrue);
  EXPECT_EQ(got, target.get());
  got->release();
  EXPECT_EQ(menu->getItem(1, item, &got), kInvalidArgument);

  ASSERT_EQ(menu->popup(40, 12), kResultTrue);
  EXPECT_EQ(target->executed, std::vector<int32>{2}) << "the chosen item runs as a user's pick";
  // Destroying the menu releases its targets, yet the handler's log keeps the menu's parameter ID,
  // popup position and items for inspection afterwards.
  EXPECT_EQ(menu->release(), 0u);
  EXPECT_EQ(target->refCount(), 1u) << "the menu gives back its targets";

  auto menus = handler->contextMenus();
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_TRUE(menus[0].hasParamId);
  EXPECT_EQ(menus[0].paramId, 5u);
  ASSERT_EQ(menus[0].popups.size(), 1u);
  EXPECT_EQ(menus[0].popups[0].x, 40);
  EXPECT_EQ(menus[0].popups[0].y, 12);
  ASSERT_EQ(menus[0].items.size(), 1u);
  EXPECT_EQ(fromUtf16(menus[0].items[0].name), u"Reset");
}

// A view that records the sizes its frame gives it.
class SizedView : public HostObject<IPlugView>
{
public:
  // Only onSize does anything: it stores each rectangle the frame passes. The other methods return
  // fixed results.
  tresult PLUGIN_API isPlatformTypeSupported(FIDString) override { return kResultTrue; }
  tresult PLUGIN_API attached(void*, FIDString) override { return kResultTrue; }
  tresult PLUGIN_API removed() override { return kResultTrue; }
  tresult PLUGIN_API onWheel(float) override { return kResultFalse; }
  tresult PLUGIN_API onKeyDown(char16, int16, int16) override { return kResultFalse; }
  tresult PLUGIN_API onKeyUp(char16, int16, int16) override { return kResultFalse; }
  tresult PLUGIN_API getSize(ViewRect*) override { return kResultTrue; }
  tresult PLUGIN_API onSize(ViewRect* r) override
  {
    sizes.push_back(*r);
    return kResultTrue;
  }
  tresult PLUGIN_API onFocus(TBool) override { return kResultTrue; }
  tresult PLUGIN_API setFrame(IPlugFrame*) override { return kResultTrue; }
  tresult PLUGIN_API canResize() override { return kResultFalse; }
  tresult PLUGIN_API checkSizeConstraint(ViewRect*) override { return kResultTrue; }
  std::vector<ViewRect> sizes;
};

TEST(PlugFrame, RecordsResizesAndAnswersThemLikeAWindow)
{
  auto frame = makeHostObject<PlugFrame>();
  auto view = makeHostObject<SizedView>();
  // An accepted resize is passed on to the view through onSize, so the view sees the 650-wide
  // rectangle.
  ViewRect r(0, 0, 650, 170);
  ASSERT_EQ(frame->resizeView(view.get(), &r), kResultTrue);
  ASSERT_EQ(view->sizes.size(), 1u);
  EXPECT_EQ(view->sizes[0].getWidth(), 650);

  // Once the frame is set to refuse, resizeView returns the refusal without calling onSize. After
  // the null rectangle is also refused as invalid, the log holds two entries from the three calls.
  frame->setResizeResult(kResultFalse);
  EXPECT_EQ(frame->resizeView(view.get(), &r), kResultFalse);
  EXPECT_EQ(view->sizes.size(), 1u) << "a refused resize does not resize the view";
  EXPECT_EQ(frame->resizeView(view.get(), nullptr), kInvalidArgument);
  EXPECT_EQ(frame->resizes().size(), 2u);
}

TEST(HostObject, AnswersItsInterfacesAndCountsReferences)
{
  auto handler = makeHostObject<ComponentHandler>();
  void* a = nullptr;
  void* b = nullptr;
  // Querying one interface and then FUnknown through it must give the handler's single FUnknown
  // identity. Each query adds a reference, so the count is 1 + 2 = 3 until both are released.
  ASSERT_EQ(handler->queryInterface(IComponentHandler2::iid.data(), &a), kResultOk);
  ASSERT_EQ(static_cast<FUnknown*>(a)->queryInterface(FUnknown::iid.data(), &b), kResultOk);
  EXPECT_EQ(b, static_cast<FUnknown*>(static_cast<IComponentHandler*>(handler.get())));
  EXPECT_EQ(handler->refCount(), 3u);
  static_cast<FUnknown*>(a)->release();
  static_cast<FUnknown*>(b)->release();
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(handler->queryInterface(IPlugFrame::iid.data(), &none), kNoInterface);
  EXPECT_EQ(none, nullptr);
  // A null interface ID is answered as not supported rather than as an invalid argument.
  EXPECT_EQ(handler->queryInterface(nullptr, &none), kNoInterface);
  EXPECT_EQ(handler->refCount(), 1u);
}

TEST(Strings, ConvertBetweenUtf8AndUtf16)
{
  // The round trip covers three-byte and four-byte UTF-8 sequences; the four-byte one becomes a
  // surrogate pair in UTF-16.
  EXPECT_EQ(toUtf8(fromUtf8("Zarvo – Flarn ✓ 𝄞")), "Zarvo – Flarn ✓ 𝄞");
  // A byte that cannot start a sequence becomes one U+FFFD, and decoding resumes at the next byte.
  EXPECT_EQ(fromUtf8("a\xFF"
                     "b"),
            u"a\uFFFDb");
  // A three-byte lead followed by only one continuation byte yields one U+FFFD for each of the two
  // bytes.
  EXPECT_EQ(fromUtf8("\xE2\x82"), u"\uFFFD\uFFFD") << "a cut sequence";
  const char16_t unterminated[3] = {u'a', u'b', u'c'};
  // With an explicit length, conversion stops after three units and needs no terminator.
  EXPECT_EQ(fromUtf16(unterminated, 3), u"abc");
}

}  // namespace
