#pragma once

// A host stream that misbehaves on purpose: each read can be answered with a
// chosen result, can claim more bytes than it was asked for, and the stream can
// be endless. Every call is recorded so that tests can see what the reader did.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "vst3/ibstream.h"
#include "vst3_test_host/host_object.h"

namespace flarn_test
{

class ScriptedStream : public vst3_test_host::HostObject<Steinberg::IBStream>
{
public:
  struct Read
  {
    Steinberg::int32 asked;
    bool countRequested;
  };

  explicit ScriptedStream(std::vector<std::uint8_t> bytes) : mBytes(std::move(bytes)) {}

  // Result of read number n (0-based), given the bytes it delivered; default kResultOk.
  std::function<Steinberg::tresult(int n)> readResult;
  // Count reported for read number n, given the bytes really delivered.
  std::function<Steinberg::int32(int n, Steinberg::int32 delivered)> reportedCount;
  // Every read delivers all it was asked for, with 0x40 bytes past the data.
  bool endless = false;

  Steinberg::tresult PLUGIN_API read(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override
  {
    const int n = static_cast<int>(reads.size());
    reads.push_back({numBytes, numBytesRead != nullptr});
    Steinberg::int32 delivered = 0;
    if (buffer && numBytes > 0)
    {
      const auto size = static_cast<std::int64_t>(mBytes.size());
      const std::int64_t available = mPosition < size ? size - mPosition : 0;
      delivered = endless ? numBytes : static_cast<Steinberg::int32>(std::min<std::int64_t>(numBytes, available));
      for (Steinberg::int32 i = 0; i < delivered; ++i)
      {
        const std::int64_t at = mPosition + i;
        static_cast<std::uint8_t*>(buffer)[i] = at < size ? mBytes[static_cast<size_t>(at)] : 0x40;
      }
      mPosition += delivered;
    }
    if (numBytesRead)
      *numBytesRead = reportedCount ? reportedCount(n, delivered) : delivered;
    return readResult ? readResult(n) : Steinberg::kResultOk;
  }

  Steinberg::tresult PLUGIN_API write(void*, Steinberg::int32, Steinberg::int32* numBytesWritten) override
  {
    ++writes;
    if (numBytesWritten)
      *numBytesWritten = 0;
    return Steinberg::kResultFalse;
  }

  Steinberg::tresult PLUGIN_API seek(Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override
  {
    seeks.push_back(pos);
    if (mode != kIBSeekSet || pos < 0)
      return Steinberg::kResultFalse;
    mPosition = pos;
    if (result)
      *result = pos;
    return Steinberg::kResultOk;
  }

  Steinberg::tresult PLUGIN_API tell(Steinberg::int64* pos) override
  {
    if (pos)
      *pos = mPosition;
    return Steinberg::kResultOk;
  }

  std::vector<Read> reads;
  std::vector<Steinberg::int64> seeks;
  int writes = 0;

private:
  std::vector<std::uint8_t> mBytes;
  std::int64_t mPosition = 0;
};

} // namespace flarn_test
