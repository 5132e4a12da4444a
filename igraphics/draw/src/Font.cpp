// The one translation unit that compiles stb_truetype, with internal linkage
// so that no other library's copy can clash with it.
#include "igraphics/draw/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "FontImpl.h"

namespace iplug {
namespace igraphics {
namespace draw {

namespace {
constexpr float kMaxPixelSize = 1024.f;  // larger text is not drawn (bounded glyph memory)
// Once this many glyph bitmaps are cached, the whole cache is cleared before adding another.
constexpr size_t kMaxCachedGlyphs = 4096;
constexpr int kSubpixelSteps = 4;  // horizontal pen positions per pixel

// Font files store integers big-endian.
uint32_t Be32(const uint8_t* p)
{
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint16_t Be16(const uint8_t* p)
{
  return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

// The table directory must lie inside the data, and so must every table it lists.
bool TablesInside(const std::vector<uint8_t>& data, size_t start)
{
  // The 12-byte header holds the table count at offset 4, and each following 16-byte record holds
  // a table offset at +8 and a length at +12.
  if (start + 12 > data.size())
    return false;
  const size_t n = Be16(&data[start + 4]);
  if (n == 0 || start + 12 + n * 16 > data.size())
    return false;
  for (size_t i = 0; i < n; ++i)
  {
    const uint8_t* rec = &data[start + 12 + i * 16];
    // 64-bit arithmetic keeps off + len from wrapping for any pair of 32-bit values.
    const uint64_t off = Be32(rec + 8), len = Be32(rec + 12);
    if (off + len > data.size())
      return false;
  }
  return true;
}

// Encodes one code point as 1 to 4 UTF-8 bytes; for example, 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, uint32_t cp)
{
  if (cp < 0x80)
  {
    out += static_cast<char>(cp);
  }
  else if (cp < 0x800)
  {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  else if (cp < 0x10000)
  {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  else
  {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Tries the Microsoft Unicode English name first, converted to UTF-8. Failing that, it takes the
// Mac Roman English name bytes as they are, and otherwise returns an empty string.
std::string NameString(const stbtt_fontinfo& info, int nameId)
{
  int len = 0;
  // Windows Unicode names are UTF-16 big-endian.
  if (const char* s = stbtt_GetFontNameString(&info, &len, STBTT_PLATFORM_ID_MICROSOFT,
                                              STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, nameId))
  {
    std::string out;
    const auto* u = reinterpret_cast<const uint8_t*>(s);
    for (int i = 0; i + 1 < len; i += 2)
    {
      uint32_t cp = Be16(u + i);
      // A high surrogate followed by a low one combines into one code point; for example, D83D
      // DE00 gives 0x1F600. An unpaired surrogate is encoded as it stands.
      if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < len)
      {
        const uint32_t lo = Be16(u + i + 2);
        if (lo >= 0xDC00 && lo < 0xE000)
        {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          i += 2;
        }
      }
      AppendUtf8(out, cp);
    }
    return out;
  }
  if (const char* s = stbtt_GetFontNameString(&info, &len, STBTT_PLATFORM_ID_MAC, STBTT_MAC_EID_ROMAN,
                                              STBTT_MAC_LANG_ENGLISH, nameId))
    return std::string(s, static_cast<size_t>(len));
  return {};
}
}  // namespace

// Decodes one code point at pos and advances past it. An invalid byte yields U+FFFD and advances
// one byte, so decoding resumes at the next byte. At or past the end, it returns 0 with pos set to
// the size.
uint32_t NextCodePoint(std::string_view text, size_t& pos)
{
  if (pos >= text.size())
  {
    pos = text.size();
    return 0;
  }
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t c = byte(pos);
  int extra = 0;
  uint32_t cp = 0;
  if (c < 0x80)
  {
    ++pos;
    return c;
  }
  else if ((c & 0xE0) == 0xC0)
  {
    extra = 1;
    cp = c & 0x1F;
  }
  else if ((c & 0xF0) == 0xE0)
  {
    extra = 2;
    cp = c & 0x0F;
  }
  else if ((c & 0xF8) == 0xF0)
  {
    extra = 3;
    cp = c & 0x07;
  }
  else
  {
    ++pos;
    return 0xFFFD;
  }
  // All continuation bytes must lie before the end of the text.
  if (pos + extra >= text.size())
  {  // truncated sequence
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i)
  {
    const uint8_t cc = byte(pos + i);
    if ((cc & 0xC0) != 0x80)
    {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  // Overlong forms, values above U+10FFFF and surrogates are rejected; for example, C0 80 decodes
  // to 0, below 0x80, and gives U+FFFD.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
  {
    ++pos;
    return 0xFFFD;
  }
  pos += extra + 1;
  return cp;
}

Font::Font(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
Font::~Font() = default;

// Any failed check returns nullptr. The bytes are moved into the impl before stbtt_InitFont,
// because the font info keeps pointers into that buffer.
std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes)
{
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  const auto& data = impl->bytes;
  if (data.size() < 12)
    return nullptr;
  const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !TablesInside(data, static_cast<size_t>(offset)))
    return nullptr;
  if (!stbtt_InitFont(&impl->info, data.data(), offset))
    return nullptr;
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  if (impl->ascent - impl->descent <= 0)
    return nullptr;
  impl->family = NameString(impl->info, 1);
  impl->style = NameString(impl->info, 2);
  // Reads the 16-bit field at offset 44 of the head table, only when it lies inside the data, and
  // keeps only the kBold, kItalic and kUnderline bits.
  if (impl->info.head > 0 && static_cast<size_t>(impl->info.head) + 46 <= data.size())
    impl->styleBits = Be16(&data[impl->info.head + 44]) & (kBold | kItalic | kUnderline);
  return std::shared_ptr<Font>(new Font(std::move(impl)));
}

std::shared_ptr<Font> Font::Load(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return nullptr;
  // An unreadable or short file gives fewer than 12 bytes, which FromBytes rejects.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return FromBytes(std::move(bytes));
}

const std::string& Font::FamilyName() const
{
  return mImpl->family;
}
const std::string& Font::StyleName() const
{
  return mImpl->style;
}
int Font::StyleBits() const
{
  return mImpl->styleBits;
}

float Font::Ascent(float size) const
{
  return mImpl->ascent * size / mImpl->UnitsPerSize();
}
float Font::Descent(float size) const
{
  return mImpl->descent * size / mImpl->UnitsPerSize();
}

// Sums glyph advances plus kerning between neighbours in font units, then scales once at the end.
float Font::MeasureText(std::string_view utf8, float size) const
{
  if (!(size > 0.f) || !std::isfinite(size))
    return 0.f;
  const float scale = size / mImpl->UnitsPerSize();
  int units = 0;
  int prev = 0;
  for (size_t pos = 0; pos < utf8.size();)
  {
    const int g = stbtt_FindGlyphIndex(&mImpl->info, static_cast<int>(NextCodePoint(utf8, pos)));
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&mImpl->info, g, &advance, &lsb);
    // A prev of zero, as for the first glyph, skips kerning.
    if (prev)
      units += stbtt_GetGlyphKernAdvance(&mImpl->info, prev, g);
    units += advance;
    prev = g;
  }
  return units * scale;
}

void Font::RenderText(std::string_view utf8, float pixelSize, float penX, int baselineY,
                      const std::function<void(const GlyphMask&, int x, int y)>& sink) const
{
  // Sizes above the limit, non-finite pens and an empty sink draw nothing.
  if (!(pixelSize > 0.f) || pixelSize > kMaxPixelSize || !std::isfinite(penX) || !sink)
    return;
  Impl& f = *mImpl;
  const float scale = stbtt_ScaleForPixelHeight(&f.info, pixelSize);
  // The key is in 1/16-pixel steps; for example, 12.5 becomes 200.
  const uint64_t sizeKey = static_cast<uint64_t>(pixelSize * 16.f + 0.5f);
  // The lock is held for the whole run, including every sink call, so threads drawing with one
  // Font are serialised on its cache.
  std::lock_guard<std::mutex> lock(f.cacheLock);
  float pen = penX;
  int prev = 0;
  for (size_t pos = 0; pos < utf8.size();)
  {
    const int g = stbtt_FindGlyphIndex(&f.info, static_cast<int>(NextCodePoint(utf8, pos)));
    if (prev)
      pen += stbtt_GetGlyphKernAdvance(&f.info, prev, g) * scale;
    prev = g;
    const float whole = std::floor(pen);
    // Pen 10.6 gives whole 10, step 2 and shift 0.5; the min keeps step at most 3 if float
    // rounding reaches 4.
    const int step = std::min(kSubpixelSteps - 1, static_cast<int>((pen - whole) * kSubpixelSteps));
    // The key packs the step into the low 4 bits, the glyph index above it and the size key from
    // bit 24 up.
    const uint64_t key = (sizeKey << 24) | (static_cast<uint64_t>(g) << 4) | static_cast<uint64_t>(step);
    auto it = f.cache.find(key);
    if (it == f.cache.end())
    {
      if (f.cache.size() >= kMaxCachedGlyphs)
        f.cache.clear();
      CachedGlyph cg;
      const float shift = static_cast<float>(step) / kSubpixelSteps;
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      stbtt_GetGlyphBitmapBoxSubpixel(&f.info, g, scale, scale, shift, 0.f, &x0, &y0, &x1, &y1);
      cg.width = std::max(0, x1 - x0);
      cg.height = std::max(0, y1 - y0);
      cg.offsetX = x0;
      cg.offsetY = y0;
      // Empty glyphs such as spaces are cached without coverage, so later lookups skip rasterising
      // and the sink is not called for them.
      if (cg.width > 0 && cg.height > 0)
      {
        cg.coverage.assign(static_cast<size_t>(cg.width) * cg.height, 0);
        stbtt_MakeGlyphBitmapSubpixel(&f.info, cg.coverage.data(), cg.width, cg.height, cg.width, scale,
                                      scale, shift, 0.f, g);
      }
      it = f.cache.emplace(key, std::move(cg)).first;
    }
    const CachedGlyph& cg = it->second;
    if (!cg.coverage.empty())
    {
      const GlyphMask mask{cg.width, cg.height, cg.offsetX, cg.offsetY, cg.coverage.data()};
      // The fractional pen part is already in the bitmap through shift, so the glyph is placed at
      // the whole pixel plus its bitmap offset.
      sink(mask, static_cast<int>(whole) + cg.offsetX, baselineY + cg.offsetY);
    }
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&f.info, g, &advance, &lsb);
    // The advance is applied after drawing, and kerning with the next glyph is added at the top of
    // the loop.
    pen += advance * scale;
  }
}

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
