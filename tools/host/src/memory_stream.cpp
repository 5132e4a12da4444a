/*
 * Keeps a byte vector and a position under one mutex. Read and write move the position, while seek
 * and setStreamSize keep it and the size within kMaxSize. Each read and seek is logged before any
 * fault or argument check, so tests see every call. A read's outcome is built in order: the
 * available bytes (or endless padding), the maxPerRead cap, the one-shot crossing fault, then the
 * scripted reported count and result.
 */
#include "vst3_test_host/memory_stream.h"

#include <algorithm>
#include <cstring>

namespace vst3_test_host {

using namespace Steinberg;

tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
  std::lock_guard<std::mutex> lock(mMutex);
  // n is this read's index among all reads, counted from 0, including reads later rejected for bad
  // arguments.
  const int n = static_cast<int>(mReads.size());
  mReads.push_back({numBytes, numBytesRead != nullptr});
  if (numBytesRead)
    *numBytesRead = 0;
  if (numBytes < 0 || (numBytes > 0 && !buffer))
    return kInvalidArgument;

  const int64 size = static_cast<int64>(mBytes.size());
  // Example: 10 bytes, position 8, 4 asked gives 2 available and 2 delivered. At or past the end,
  // 0 are delivered with kResultOk. With endless set, all 4 are available, with 0x40 past the
  // data.
  const int64 available = mScript.endless ? numBytes : (mPosition < size ? size - mPosition : 0);
  int32 count = static_cast<int32>(std::min<int64>(numBytes, available));
  // With maxPerRead 1, the example above delivers 1 byte.
  if (mScript.maxPerRead > 0)
    count = std::min(count, mScript.maxPerRead);
  for (int32 i = 0; i < count; ++i)
  {
    const int64 at = mPosition + i;
    static_cast<std::uint8_t*>(buffer)[i] = at < size ? mBytes[static_cast<size_t>(at)] : 0x40;
  }

  // Fires when the offset lies in [position, position + count). With position 4, count 4 and
  // offset 6 it fails; a zero-byte read never consumes it. Position and reported count are still
  // updated.
  const bool fails =
      mFailReadArmed && count > 0 && mPosition <= mFailReadOffset && mFailReadOffset < mPosition + count;
  mPosition += count;
  if (numBytesRead)
    *numBytesRead = mScript.reportedCount ? mScript.reportedCount(n, count) : count;
  if (fails)
  {
    mFailReadArmed = false;
    return kResultFalse;
  }
  // The crossing fault takes precedence over a scripted result.
  return mScript.result ? mScript.result(n) : kResultOk;
}

tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
  std::lock_guard<std::mutex> lock(mMutex);
  ++mWriteCalls;
  if (numBytesWritten)
    *numBytesWritten = 0;
  if (numBytes < 0 || (numBytes > 0 && !buffer))
    return kInvalidArgument;
  // A refused write is still counted in writeCalls and reports 0 bytes.
  if (mRefuseWrites)
    return kResultFalse;
  if (numBytes == 0)
    return kResultOk;
  // numBytes is positive here, so kMaxSize - numBytes cannot overflow; this keeps position +
  // numBytes within kMaxSize.
  if (mPosition > kMaxSize - numBytes)
    return kOutOfMemory;

  const auto end = static_cast<size_t>(mPosition + numBytes);
  // After a seek past the end, the vector is first grown with zeros up to the write position.
  if (end > mBytes.size())
    mBytes.resize(end, 0);
  std::memcpy(mBytes.data() + mPosition, buffer, static_cast<size_t>(numBytes));
  mPosition += numBytes;
  if (numBytesWritten)
    *numBytesWritten = numBytes;
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek(int64 pos, int32 mode, int64* result)
{
  std::lock_guard<std::mutex> lock(mMutex);
  // Logged before the fault and mode checks, so failed and invalid seeks also appear in seeks().
  mSeeks.push_back(pos);
  if (mFailSeeks)
    return kResultFalse;
  int64 base;
  switch (mode)
  {
  case kIBSeekSet:
    base = 0;
    break;
  case kIBSeekCur:
    base = mPosition;
    break;
  case kIBSeekEnd:
    base = static_cast<int64>(mBytes.size());
    break;
  default:
    return kInvalidArgument;
  }
  // Overflow-safe base + pos, refusing anything outside [0, kMaxSize].
  if (pos < -base || pos > kMaxSize - base)
    return kResultFalse;
  // Example: kIBSeekEnd on 100 bytes with pos -120 fails the check above (-120 < -100), so
  // kResultFalse is returned, the position stays and result is not written.
  mPosition = base + pos;
  if (result)
    *result = mPosition;
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell(int64* pos)
{
  if (!pos)
    return kInvalidArgument;
  std::lock_guard<std::mutex> lock(mMutex);
  *pos = mPosition;
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::getStreamSize(int64& size)
{
  std::lock_guard<std::mutex> lock(mMutex);
  size = static_cast<int64>(mBytes.size());
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::setStreamSize(int64 size)
{
  std::lock_guard<std::mutex> lock(mMutex);
  if (size < 0 || size > kMaxSize)
    return kInvalidArgument;
  if (mRefuseWrites)
    return kResultFalse;
  // The position is not moved. Shrinking below it leaves it past the end, where reads deliver 0
  // bytes.
  mBytes.resize(static_cast<size_t>(size), 0);
  return kResultOk;
}

void MemoryStream::refuseWrites(bool on)
{
  std::lock_guard<std::mutex> lock(mMutex);
  mRefuseWrites = on;
}

void MemoryStream::failReadCrossing(int64 offset)
{
  std::lock_guard<std::mutex> lock(mMutex);
  // Arming again replaces the earlier offset; only one crossing fault is pending at a time.
  mFailReadArmed = true;
  mFailReadOffset = offset;
}

void MemoryStream::failSeeks(bool on)
{
  std::lock_guard<std::mutex> lock(mMutex);
  mFailSeeks = on;
}

void MemoryStream::scriptReads(ReadScript script)
{
  std::lock_guard<std::mutex> lock(mMutex);
  mScript = std::move(script);
}

std::vector<MemoryStream::Read> MemoryStream::reads() const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mReads;
}

std::vector<int64> MemoryStream::seeks() const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mSeeks;
}

std::vector<std::uint8_t> MemoryStream::bytes() const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mBytes;
}

int64 MemoryStream::position() const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mPosition;
}

int MemoryStream::readCalls() const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return static_cast<int>(mReads.size());
}

int MemoryStream::writeCalls() const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mWriteCalls;
}

}  // namespace vst3_test_host
