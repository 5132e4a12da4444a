#pragma once
// Plain data the framework passes around: the growable byte chunk used for
// saved state and presets, and the MIDI and SysEx message records.

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace iplug {

// Growable byte buffer. Arithmetic values are stored little-endian whatever
// the machine, so chunks written by one build read back in another.
class IByteChunk
{
public:
  // Appends sizeof(T) bytes; returns the new size, or 0 when the chunk cannot grow.
  template <class T> int Put(const T* pVal)
  {
    static_assert(std::is_trivially_copyable<T>::value, "Put needs a trivially copyable type");
    if (!pVal)
      return 0;
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, pVal, sizeof(T));
    ToLittleEndian<T>(bytes);
    return PutBytes(bytes, static_cast<int>(sizeof(T)));
  }

  // Reads sizeof(T) bytes at startPos; returns the position after them, or
  // -1 (leaving *pVal untouched) when they are not all there.
  template <class T> int Get(T* pVal, int startPos) const
  {
    static_assert(std::is_trivially_copyable<T>::value, "Get needs a trivially copyable type");
    if (!pVal)
      return -1;
    unsigned char bytes[sizeof(T)];
    const int endPos = GetBytes(bytes, static_cast<int>(sizeof(T)), startPos);
    if (endPos < 0)
      return -1;
    ToLittleEndian<T>(bytes);  // the swap is its own inverse
    std::memcpy(pVal, bytes, sizeof(T));
    return endPos;
  }

  // Appends nBytes raw bytes; returns the new size, or 0 on failure (null
  // data with nBytes > 0, negative count, size overflow, out of memory).
  int PutBytes(const void* pData, int nBytes);

  // Copies nBytes raw bytes from startPos; returns the position after them or -1.
  int GetBytes(void* pDst, int nBytes, int startPos) const;

  // Appends all bytes of another chunk; returns the new size or 0.
  int PutChunk(const IByteChunk& other);

  void Clear() { mBytes.clear(); }
  int Size() const { return static_cast<int>(mBytes.size()); }
  // Grows (zero-filled) or shrinks; returns the new size. A negative size or
  // a failed allocation leaves the chunk as it was and returns its size.
  int Resize(int newSize);
  uint8_t* GetData() { return mBytes.data(); }
  const uint8_t* GetData() const { return mBytes.data(); }

private:
  template <class T> static void ToLittleEndian(unsigned char* bytes)
  {
#if defined(__BYTE_ORDER__) && defined(__ORDER_BIG_ENDIAN__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    if (std::is_arithmetic<T>::value || std::is_enum<T>::value)
      for (size_t i = 0; i < sizeof(T) / 2; ++i)
        std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
#else
    (void)bytes;
#endif
  }

  std::vector<uint8_t> mBytes;
};

// A short MIDI message. This plug-in neither takes nor emits MIDI; the
// framework still keeps its queues so the idle road has one shape.
struct IMidiMsg
{
  int offset = 0;
  uint8_t status = 0;
  uint8_t data1 = 0;
  uint8_t data2 = 0;
};

// A SysEx block; the data is not owned.
struct ISysEx
{
  int offset = 0;
  const uint8_t* data = nullptr;
  int size = 0;
};

}  // namespace iplug
