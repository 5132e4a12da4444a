// Fundamental VST3 types, result codes and calling-convention macros.
#pragma once

#include <cstdint>

namespace Steinberg {

// Fixed widths matter: these types appear inside host-visible structs.
using int8 = char;  // TUID is declared over plain char
using uint8 = unsigned char;
using uchar = unsigned char;
using int16 = short;
using uint16 = unsigned short;
using int32 = int;  // never long: long is 8 bytes on Linux x86-64
using uint32 = unsigned int;
using int64 = long long;
using uint64 = unsigned long long;
using TSize = int64;
using tresult = int32;
using TBool = uint8;
using char8 = char;
using char16 = char16_t;  // UTF-16 unit; wchar_t is 4 bytes on Linux
using tchar = char16;
using FIDString = const char8*;  // also carries binary 16-byte TUIDs
using TUID = int8[16];
using UCoord = int32;

static_assert(sizeof(int32) == 4 && sizeof(uint32) == 4, "int32 must be 4 bytes");
static_assert(sizeof(int64) == 8 && sizeof(uint64) == 8, "int64 must be 8 bytes");
static_assert(sizeof(char16) == 2, "char16 must be a 2-byte UTF-16 unit");
static_assert(sizeof(TBool) == 1, "TBool must be 1 byte");
static_assert(sizeof(TUID) == 16, "TUID must be 16 bytes");

// Windows uses COM HRESULTs; other platforms use small integers. "True" is 0 on all.
#if defined(_WIN32)
#define SMTG_COM_COMPATIBLE 1
enum : tresult
{
  kNoInterface = static_cast<tresult>(0x80004002u),
  kResultOk = 0,
  kResultTrue = kResultOk,
  kResultFalse = 1,
  kInvalidArgument = static_cast<tresult>(0x80070057u),
  kNotImplemented = static_cast<tresult>(0x80004001u),
  kInternalError = static_cast<tresult>(0x80004005u),
  kNotInitialized = static_cast<tresult>(0x8000FFFFu),
  kOutOfMemory = static_cast<tresult>(0x8007000Eu),
};
#else
#define SMTG_COM_COMPATIBLE 0
enum : tresult
{
  kNoInterface = -1,
  kResultOk = 0,
  kResultTrue = kResultOk,
  kResultFalse = 1,
  kInvalidArgument = 2,
  kNotImplemented = 3,
  kInternalError = 4,
  kNotInitialized = 5,
  kOutOfMemory = 6,
};
#endif

}  // namespace Steinberg

#if defined(_WIN32)
#define PLUGIN_API __stdcall
#define SMTG_STDMETHODCALLTYPE __stdcall
#define SMTG_EXPORT_SYMBOL __declspec(dllexport)
#define kPlatformString "WIN"
#else
#define PLUGIN_API
#define SMTG_STDMETHODCALLTYPE
#define SMTG_EXPORT_SYMBOL __attribute__((visibility("default")))
#define kPlatformString "Linux"
#endif
