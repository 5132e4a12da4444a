/*
 * Converts between the plugins' UTF-16 text, UTF-8 std::string, and fixed String128 buffers. Both
 * decoders replace ill-formed input with U+FFFD and carry on. The bounded readers stop at a
 * terminator or at the limit, whichever comes first, and a null pointer gives an empty string.
 */
#include "vst3_test_host/strings.h"

#include <algorithm>

namespace vst3_test_host {

void copyToString128(const std::u16string& text, Steinberg::Vst::String128 out)
{
  // At most 127 units are copied, so the last slot always ends the string; longer text is cut,
  // even in the middle of a surrogate pair.
  const std::size_t n = std::min<std::size_t>(text.size(), 127);
  std::copy_n(text.data(), n, out);
  std::fill(out + n, out + 128, u'\0');
}

std::u16string fromUtf16(const Steinberg::char16* text, std::size_t maxUnits)
{
  if (!text)
    return {};
  std::size_t n = 0;
  while (n < maxUnits && text[n] != 0)
    ++n;
  return std::u16string(text, n);
}

namespace {
// Expects a scalar value of at most 0x10FFFF that is not a surrogate. For example, U+00E9 becomes
// 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t c)
{
  if (c < 0x80)
  {
    out += static_cast<char>(c);
  }
  else if (c < 0x800)
  {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  else if (c < 0x10000)
  {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  else
  {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void appendUtf16(std::u16string& out, char32_t c)
{
  if (c < 0x10000)
  {
    out += static_cast<char16_t>(c);
  }
  else
  {
    // For example, U+1F600 minus 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}
}  // namespace

std::string toUtf8(const std::u16string& text)
{
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i)
  {
    char32_t c = text[i];
    // A high surrogate followed by a low one combines into one code point; any surrogate without
    // its partner becomes U+FFFD.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
    {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    else if (c >= 0xD800 && c < 0xE000)
    {
      c = 0xFFFD;
    }
    appendUtf8(out, c);
  }
  return out;
}

std::string toUtf8(const Steinberg::char16* text, std::size_t maxUnits)
{
  return toUtf8(fromUtf16(text, maxUnits));
}

std::u16string fromUtf8(const std::string& text)
{
  std::u16string out;
  std::size_t i = 0;
  while (i < text.size())
  {
    const auto b0 = static_cast<unsigned char>(text[i]);
    // The lead byte gives the number of continuation bytes: 0xxxxxxx gives 0, 110xxxxx 1, 1110xxxx
    // 2, 11110xxx 3; a stray continuation byte or 0xF8 and above gives -1.
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    // A sequence cut short by the end is rejected; a lone 0xC3 as the last byte has i + 1 equal to
    // the size.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size())
    {
      appendUtf16(out, 0xFFFD);
      ++i;
      continue;
    }
    // 0x3F >> extra keeps the 5, 4 or 3 payload bits of a 2, 3 or 4 byte lead.
    char32_t c = extra == 0 ? b0 : (b0 & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k)
    {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80)
      {
        ok = false;
        break;
      }
      c = (c << 6) | (b & 0x3F);
    }
    // Values past 0x10FFFF and encoded surrogates are replaced too. On any failure only the lead
    // byte is consumed, so the following bytes are decoded again from scratch.
    if (!ok || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
    {
      appendUtf16(out, 0xFFFD);
      ++i;
      continue;
    }
    appendUtf16(out, c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// The same bounded, null-tolerant scan as fromUtf16, on 8-bit text.
std::string fromChar8(const char* text, std::size_t maxBytes)
{
  if (!text)
    return {};
  std::size_t n = 0;
  while (n < maxBytes && text[n] != 0)
    ++n;
  return std::string(text, n);
}

}  // namespace vst3_test_host
