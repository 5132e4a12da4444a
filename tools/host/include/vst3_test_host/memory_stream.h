// An IBStream over a byte vector, as hosts hand plug-ins for state, with
// switchable faults to imitate failing hosts and truncated files.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "vst3/ibstream.h"
#include "vst3_test_host/host_object.h"

namespace vst3_test_host {

class MemoryStream : public HostObject<Steinberg::IBStream, Steinberg::ISizeableStream>
{
public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<std::uint8_t> bytes) : mBytes(std::move(bytes)) {}

  // IBStream. Reads at or past the end deliver 0 bytes with kResultOk;
  // negative sizes or a null buffer give kInvalidArgument.
  Steinberg::tresult PLUGIN_API read(void* buffer, Steinberg::int32 numBytes,
                                     Steinberg::int32* numBytesRead) override;
  Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes,
                                      Steinberg::int32* numBytesWritten) override;
  // A position before 0 gives kResultFalse (position unchanged); past the end is
  // allowed and a later write fills the gap with zeros.
  Steinberg::tresult PLUGIN_API seek(Steinberg::int64 pos, Steinberg::int32 mode,
                                     Steinberg::int64* result) override;
  Steinberg::tresult PLUGIN_API tell(Steinberg::int64* pos) override;

  // ISizeableStream
  Steinberg::tresult PLUGIN_API getStreamSize(Steinberg::int64& size) override;
  Steinberg::tresult PLUGIN_API setStreamSize(Steinberg::int64 size) override;

  // Faults.
  // Every write stores nothing, reports 0 bytes and returns kResultFalse.
  void refuseWrites(bool on);
  // The first read whose bytes include offset `offset` still delivers its
  // bytes (and reports their count) but returns kResultFalse. One-shot.
  void failReadCrossing(Steinberg::int64 offset);
  // Every seek returns kResultFalse and leaves the position alone.
  void failSeeks(bool on);

  // Reads scripted call by call, to imitate hosts that misreport; n counts the
  // reads from 0. Unset parts behave as above.
  struct ReadScript
  {
    // Result of read n.
    std::function<Steinberg::tresult(int n)> result = nullptr;
    // Count reported for read n, given the bytes it really delivered.
    std::function<Steinberg::int32(int n, Steinberg::int32 delivered)> reportedCount = nullptr;
    // Most bytes one read delivers; 0: all that is asked for and available.
    Steinberg::int32 maxPerRead = 0;
    // Every read delivers all it was asked for, with 0x40 bytes past the data.
    bool endless = false;
  };
  void scriptReads(ReadScript script);
  // Every read asked for, and every seek's position, granted or not.
  struct Read
  {
    Steinberg::int32 asked;
    bool countRequested;
  };
  std::vector<Read> reads() const;
  std::vector<Steinberg::int64> seeks() const;

  std::vector<std::uint8_t> bytes() const;
  Steinberg::int64 position() const;
  int readCalls() const;
  int writeCalls() const;

protected:
  ~MemoryStream() override = default;

private:
  // Writes beyond this are refused with kOutOfMemory instead of exhausting memory.
  static constexpr Steinberg::int64 kMaxSize = Steinberg::int64{1} << 30;

  mutable std::mutex mMutex;
  std::vector<std::uint8_t> mBytes;
  Steinberg::int64 mPosition = 0;
  bool mRefuseWrites = false;
  bool mFailSeeks = false;
  bool mFailReadArmed = false;
  Steinberg::int64 mFailReadOffset = 0;
  ReadScript mScript;
  std::vector<Read> mReads;
  std::vector<Steinberg::int64> mSeeks;
  int mWriteCalls = 0;
};

}  // namespace vst3_test_host
