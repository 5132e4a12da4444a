// FUID (16-byte interface/class IDs) and the root interface FUnknown.
#pragma once

#include <cstring>

#include "vst3/ftypes.h"

namespace Steinberg {

// A 16-byte ID built from four 32-bit words. The byte order is platform dependent:
// Windows stores the COM GUID layout, other platforms store four big-endian words.
// IDs are always compared as raw bytes, so the layout must match the host's.
class FUID
{
public:
  static constexpr bool kComCompatible = SMTG_COM_COMPATIBLE != 0;

  constexpr FUID() : mBytes{} {}
  constexpr FUID(uint32 l1, uint32 l2, uint32 l3, uint32 l4) : mBytes{}
  {
    setWords(l1, l2, l3, l4, kComCompatible);
  }

  // Builds an ID in an explicit byte order (lets tests check both conventions).
  static constexpr FUID fromWords(uint32 l1, uint32 l2, uint32 l3, uint32 l4, bool comCompatible)
  {
    FUID id;
    id.setWords(l1, l2, l3, l4, comCompatible);
    return id;
  }
  static FUID fromTUID(const TUID tuid)
  {
    FUID id;
    if (tuid)
      std::memcpy(id.mBytes, tuid, 16);
    return id;
  }

  // Word i (1..4) as written in source, read back with the given byte order.
  constexpr uint32 getWord(int index, bool comCompatible) const
  {
    const int base = (index - 1) * 4;
    if (comCompatible && index == 1)
      return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
    if (comCompatible && index == 2)
      return b(4) << 16 | b(5) << 24 | b(6) | b(7) << 8;
    return b(base) << 24 | b(base + 1) << 16 | b(base + 2) << 8 | b(base + 3);
  }
  constexpr uint32 getLong1() const { return getWord(1, kComCompatible); }
  constexpr uint32 getLong2() const { return getWord(2, kComCompatible); }
  constexpr uint32 getLong3() const { return getWord(3, kComCompatible); }
  constexpr uint32 getLong4() const { return getWord(4, kComCompatible); }

  void toTUID(TUID out) const
  {
    if (out)
      std::memcpy(out, mBytes, 16);
  }
  const char8* data() const { return mBytes; }
  bool isValid() const
  {
    for (char8 c : mBytes)
      if (c != 0)
        return true;
    return false;
  }

  // 32 upper-case hex digits of the four words (the same text on every platform);
  // out must hold 33 chars.
  void toString(char8* out) const
  {
    if (!out)
      return;
    static const char hex[] = "0123456789ABCDEF";
    for (int w = 0; w < 4; ++w)
    {
      const uint32 v = getWord(w + 1, kComCompatible);
      for (int n = 0; n < 8; ++n)
        out[w * 8 + n] = hex[(v >> (28 - 4 * n)) & 0xF];
    }
    out[32] = 0;
  }

  bool operator==(const FUID& other) const { return std::memcmp(mBytes, other.mBytes, 16) == 0; }
  bool operator!=(const FUID& other) const { return !(*this == other); }

private:
  constexpr uint32 b(int i) const { return static_cast<uint8>(mBytes[i]); }
  constexpr void put(int i, uint32 v) { mBytes[i] = static_cast<char8>(static_cast<uint8>(v & 0xFF)); }
  constexpr void putBigEndian(int at, uint32 v)
  {
    put(at, v >> 24);
    put(at + 1, v >> 16);
    put(at + 2, v >> 8);
    put(at + 3, v);
  }
  constexpr void setWords(uint32 l1, uint32 l2, uint32 l3, uint32 l4, bool com)
  {
    if (com)
    {
      // GUID {Data1 = l1, Data2 = l2 >> 16, Data3 = l2 & 0xFFFF} stored little-endian.
      put(0, l1);
      put(1, l1 >> 8);
      put(2, l1 >> 16);
      put(3, l1 >> 24);
      put(4, l2 >> 16);
      put(5, l2 >> 24);
      put(6, l2);
      put(7, l2 >> 8);
    }
    else
    {
      putBigEndian(0, l1);
      putBigEndian(4, l2);
    }
    putBigEndian(8, l3);
    putBigEndian(12, l4);
  }

  char8 mBytes[16];
};

static_assert(sizeof(FUID) == 16, "FUID must be exactly the 16 ID bytes");

// IIDs arrive as raw 16-byte pointers; a null pointer never matches.
inline bool iidEqual(const void* a, const void* b)
{
  return a && b && std::memcmp(a, b, 16) == 0;
}

}  // namespace Steinberg

// Declares the interface ID as a compile-time constant inside an interface class.
#define SMTG_DECLARE_IID(ClassName, l1, l2, l3, l4) static constexpr ::Steinberg::FUID iid{l1, l2, l3, l4};

namespace Steinberg {

class FUnknown
{
public:
  virtual tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) = 0;
  virtual uint32 PLUGIN_API addRef() = 0;
  virtual uint32 PLUGIN_API release() = 0;

  SMTG_DECLARE_IID(FUnknown, 0x00000000, 0x00000000, 0xC0000000, 0x00000046)
};

}  // namespace Steinberg
