// IPluginBase and the class-factory interfaces with their info records.
#pragma once

#include <cstddef>
#include <cstring>

#include "vst3/funknown.h"

namespace Steinberg {

// Two-call lifecycle: initialize receives the host's context as an FUnknown, from which further
// interfaces can be obtained through queryInterface, and terminate ends what initialize set up.
class IPluginBase : public FUnknown
{
public:
  virtual tresult PLUGIN_API initialize(FUnknown* context) = 0;
  virtual tresult PLUGIN_API terminate() = 0;

  SMTG_DECLARE_IID(IPluginBase, 0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625)
};

namespace detail {
// Copies at most size - 1 bytes and zero-fills the rest, so every field stays terminated.
inline void copyText8(char8* dst, const char8* src, std::size_t size)
{
  // Zeroing the whole field first means a null or short source leaves no stale bytes behind; a
  // null source yields an empty, fully zeroed field.
  std::memset(dst, 0, size);
  if (!src)
    return;
  // The bound i + 1 < size keeps the last byte as the zero from memset, so size 4 and source
  // "ABCDE" give "ABC" plus a terminator; with size 0 the unsigned test fails at once and nothing
  // is written.
  for (std::size_t i = 0; i + 1 < size && src[i]; ++i)
    dst[i] = src[i];
}
}  // namespace detail

// Factory-wide record filled in for getFactoryInfo; only fixed-size char arrays and one int32, so
// the byte layout checked at the end of the file is what the host reads.
struct PFactoryInfo
{
  // Single-bit values OR-ed into flags; bit 2 has no name here.
  enum FactoryFlags
  {
    kNoFlags = 0,
    kClassesDiscardable = 1 << 0,
    kLicenseCheck = 1 << 1,
    kComponentNonDiscardable = 1 << 3,
    kUnicode = 1 << 4,
  };
  enum
  {
    kURLSize = 256,
    kEmailSize = 128,
    kNameSize = 64
  };

  char8 vendor[kNameSize];
  char8 url[kURLSize];
  char8 email[kEmailSize];
  int32 flags;

  // Zeroing the whole struct gives empty texts and flags equal to kNoFlags.
  PFactoryInfo() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }
  // Unlike the other constructors this one skips a whole-struct memset, yet all 452 bytes still
  // end up set: copyText8 zero-fills each of the three text fields and flags is assigned.
  PFactoryInfo(const char8* vendorText, const char8* urlText, const char8* emailText, int32 flagBits)
  {
    detail::copyText8(vendor, vendorText, kNameSize);
    detail::copyText8(url, urlText, kURLSize);
    detail::copyText8(email, emailText, kEmailSize);
    flags = flagBits;
  }
};

// One class record for getClassInfo: the 16-byte class ID, an instance count limit, and 8-bit
// category and name texts.
struct PClassInfo
{
  enum ClassCardinality
  {
    // The largest int32 value, 0x7FFFFFFF, used as a cardinality.
    kManyInstances = 0x7FFFFFFF
  };
  enum
  {
    kCategorySize = 32,
    kNameSize = 64
  };

  TUID cid;
  int32 cardinality;
  char8 category[kCategorySize];
  char8 name[kNameSize];

  PClassInfo() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }
  PClassInfo(const TUID classId, int32 card, const char8* categoryText, const char8* nameText)
  {
    // Zeroing first means a null classId leaves cid as sixteen zero bytes.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    if (classId)
      std::memcpy(cid, classId, sizeof(TUID));
    cardinality = card;
    detail::copyText8(category, categoryText, kCategorySize);
    detail::copyText8(name, nameText, kNameSize);
  }
};

// Starts with the same fields and offsets as PClassInfo (name at 52), then appends flags,
// subcategories and the three version and vendor texts.
struct PClassInfo2
{
  enum
  {
    kCategorySize = 32,
    kNameSize = 64,
    kVendorSize = 64,
    kVersionSize = 64,
    kSubCategoriesSize = 128
  };

  TUID cid;
  int32 cardinality;
  char8 category[kCategorySize];
  char8 name[kNameSize];
  uint32 classFlags;
  char8 subCategories[kSubCategoriesSize];
  char8 vendor[kVendorSize];
  char8 version[kVersionSize];
  char8 sdkVersion[kVersionSize];

  PClassInfo2() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }
  PClassInfo2(const TUID classId, int32 card, const char8* categoryText, const char8* nameText, uint32 flags,
              const char8* subCategoriesText, const char8* vendorText, const char8* versionText,
              const char8* sdkVersionText)
  {
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    if (classId)
      std::memcpy(cid, classId, sizeof(TUID));
    cardinality = card;
    detail::copyText8(category, categoryText, kCategorySize);
    detail::copyText8(name, nameText, kNameSize);
    classFlags = flags;
    detail::copyText8(subCategories, subCategoriesText, kSubCategoriesSize);
    detail::copyText8(vendor, vendorText, kVendorSize);
    detail::copyText8(version, versionText, kVersionSize);
    detail::copyText8(sdkVersion, sdkVersionText, kVersionSize);
  }
};

// Same fields as PClassInfo2, but name, vendor and both version texts are UTF-16; each char16
// array keeps its element count, so each doubles in bytes.
struct PClassInfoW
{
  enum
  {
    kCategorySize = 32,
    kNameSize = 64,
    kVendorSize = 64,
    kVersionSize = 64,
    kSubCategoriesSize = 128
  };

  TUID cid;
  int32 cardinality;
  char8 category[kCategorySize];  // stays 8-bit
  char16 name[kNameSize];
  uint32 classFlags;
  char8 subCategories[kSubCategoriesSize];  // stays 8-bit
  char16 vendor[kVendorSize];
  char16 version[kVersionSize];
  char16 sdkVersion[kVersionSize];

  PClassInfoW() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

  // Widens byte by byte (no UTF-8 decoding); the 8-bit fields are copied as they are.
  void fromAscii(const PClassInfo2& ci2)
  {
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    std::memcpy(cid, ci2.cid, sizeof(TUID));
    cardinality = ci2.cardinality;
    std::memcpy(category, ci2.category, sizeof(category));
    // widen copies all 64 bytes, the zeros after the text included, so a zero-terminated source
    // stays terminated.
    widen(name, ci2.name, kNameSize);
    classFlags = ci2.classFlags;
    std::memcpy(subCategories, ci2.subCategories, sizeof(subCategories));
    widen(vendor, ci2.vendor, kVendorSize);
    widen(version, ci2.version, kVersionSize);
    widen(sdkVersion, ci2.sdkVersion, kVersionSize);
  }

private:
  // Going through uint8 maps bytes 0x80 to 0xFF onto units U+0080 to U+00FF instead of
  // sign-extending them; byte 0xE9 becomes U+00E9, so a multi-byte UTF-8 name turns into one unit
  // per byte.
  static void widen(char16* dst, const char8* src, int32 size)
  {
    for (int32 i = 0; i < size; ++i)
      dst[i] = static_cast<char16>(static_cast<uint8>(src[i]));
  }
};

// Classes are enumerated by index from 0 to countClasses() - 1; createInstance takes a class ID
// and an interface ID as raw 16-byte FIDStrings and writes the new object to obj.
class IPluginFactory : public FUnknown
{
public:
  virtual tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) = 0;
  virtual int32 PLUGIN_API countClasses() = 0;
  virtual tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) = 0;
  virtual tresult PLUGIN_API createInstance(FIDString cid, FIDString _iid, void** obj) = 0;

  SMTG_DECLARE_IID(IPluginFactory, 0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F)
};

// Each newer factory derives from the previous one, so an IPluginFactory3 object also answers
// every IPluginFactory and IPluginFactory2 call.
class IPluginFactory2 : public IPluginFactory
{
public:
  virtual tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) = 0;

  SMTG_DECLARE_IID(IPluginFactory2, 0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB)
};

class IPluginFactory3 : public IPluginFactory2
{
public:
  virtual tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
  virtual tresult PLUGIN_API setHostContext(FUnknown* context) = 0;

  SMTG_DECLARE_IID(IPluginFactory3, 0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931)
};

// Sizes and offsets are pinned so a change to a field or its width fails the build instead of
// shifting bytes the host reads: 64 + 256 + 128 text bytes put flags at 448.
static_assert(sizeof(PFactoryInfo) == 452 && offsetof(PFactoryInfo, flags) == 448, "PFactoryInfo layout");
static_assert(sizeof(PClassInfo) == 116 && offsetof(PClassInfo, name) == 52, "PClassInfo layout");
// 16 + 4 + 32 + 64 puts classFlags at 116; then 120 + 128 = 248 for vendor, and each 64-byte text
// adds 64 up to 440.
static_assert(sizeof(PClassInfo2) == 440 && offsetof(PClassInfo2, classFlags) == 116 &&
                  offsetof(PClassInfo2, subCategories) == 120 && offsetof(PClassInfo2, vendor) == 248 &&
                  offsetof(PClassInfo2, version) == 312 && offsetof(PClassInfo2, sdkVersion) == 376,
              "PClassInfo2 layout");
// With 64 char16 units (128 bytes), name spans 52 to 180; subCategories keeps 128 bytes (184 to
// 312), and each wide text adds 128, ending at 696.
static_assert(sizeof(PClassInfoW) == 696 && offsetof(PClassInfoW, name) == 52 &&
                  offsetof(PClassInfoW, classFlags) == 180 && offsetof(PClassInfoW, subCategories) == 184 &&
                  offsetof(PClassInfoW, vendor) == 312 && offsetof(PClassInfoW, version) == 440 &&
                  offsetof(PClassInfoW, sdkVersion) == 568,
              "PClassInfoW layout");

}  // namespace Steinberg
