/*
 * Bounded helpers for zero-terminated 16-bit strings. Each copy stops at the source terminator or
 * one unit before the limit, then writes a terminator. A null source yields an empty string, while
 * a null destination or a non-positive size leaves the destination untouched. The ASCII copy
 * widens bytes as unsigned, so 0xE9 becomes 233, and narrowing keeps only the low eight bits of
 * each unit.
 */
#include "vst3/base/ustring.h"

namespace Steinberg {
namespace Vst {

void copyAsciiToString128(const char* src, TChar* dst, int32 maxUnits)
{
  if (!dst || maxUnits <= 0)
    return;
  int32 i = 0;
  if (src)
    for (; i + 1 < maxUnits && src[i]; ++i)
      dst[i] = static_cast<TChar>(static_cast<unsigned char>(src[i]));
  dst[i] = 0;
}

void copyString128ToAscii(const TChar* src, char* dst, int32 dstSize)
{
  if (!dst || dstSize <= 0)
    return;
  int32 i = 0;
  if (src)
    for (; i + 1 < dstSize && i < 128 && src[i]; ++i)
      dst[i] = static_cast<char>(src[i] & 0xFF);
  dst[i] = 0;
}

void copyString16(const TChar* src, TChar* dst, int32 maxUnits)
{
  if (!dst || maxUnits <= 0)
    return;
  int32 i = 0;
  if (src)
    for (; i + 1 < maxUnits && src[i]; ++i)
      dst[i] = src[i];
  dst[i] = 0;
}

int32 stringLength16(const TChar* str, int32 maxUnits)
{
  int32 n = 0;
  if (str)
    while (n < maxUnits && str[n])
      ++n;
  return n;
}

// A null on either side compares unequal. Strings that agree on all maxUnits units without
// reaching a terminator count as equal.
bool equalStrings16(const TChar* a, const TChar* b, int32 maxUnits)
{
  if (!a || !b)
    return false;
  for (int32 i = 0; i < maxUnits; ++i)
  {
    if (a[i] != b[i])
      return false;
    if (a[i] == 0)
      return true;
  }
  return true;
}

}  // namespace Vst
}  // namespace Steinberg
