/*
 * Implements a growable byte buffer whose size stays within INT_MAX. Appends return the new size,
 * or 0 when nothing was added; reads return the position after the bytes read, or -1.
 */
#include "iplug/IPlugStructs.h"

#include <climits>
#include <new>

namespace iplug {

int IByteChunk::PutBytes(const void* pData, int nBytes)
{
  if (nBytes < 0 || (nBytes > 0 && !pData))
    return 0;
  // Summed in long long, so Size() + nBytes cannot overflow int.
  if (static_cast<long long>(mBytes.size()) + nBytes > INT_MAX)
    return 0;
  // An allocation failure in insert at the end leaves the bytes unchanged, so 0 means nothing was
  // appended.
  try
  {
    const auto* bytes = static_cast<const uint8_t*>(pData);
    mBytes.insert(mBytes.end(), bytes, bytes + nBytes);
  }
  catch (const std::bad_alloc&)
  {
    return 0;
  }
  return Size();
}

int IByteChunk::GetBytes(void* pDst, int nBytes, int startPos) const
{
  if (!pDst || nBytes < 0 || startPos < 0)
    return -1;
  // A read running past the end fails whole, with no partial copy.
  if (static_cast<long long>(startPos) + nBytes > static_cast<long long>(mBytes.size()))
    return -1;
  if (nBytes > 0)
    std::memcpy(pDst, mBytes.data() + startPos, static_cast<size_t>(nBytes));
  return startPos + nBytes;
}

int IByteChunk::PutChunk(const IByteChunk& other)
{
  if (&other == this)  // appending to itself: grow first, then copy the old bytes
  {
    const int n = Size();
    // Fails when doubling would pass INT_MAX or Resize fell short, as on allocation failure.
    if (static_cast<long long>(n) * 2 > INT_MAX || Resize(n * 2) != n * 2)
      return 0;
    if (n > 0)
      std::memcpy(mBytes.data() + n, mBytes.data(), static_cast<size_t>(n));
    return Size();
  }
  return PutBytes(other.GetData(), other.Size());
}

int IByteChunk::Resize(int newSize)
{
  if (newSize < 0)
    return Size();
  try
  {
    // New bytes are zero; on failure the size is left as it was and returned.
    mBytes.resize(static_cast<size_t>(newSize), 0);
  }
  catch (const std::bad_alloc&)
  {}
  return Size();
}

}  // namespace iplug
