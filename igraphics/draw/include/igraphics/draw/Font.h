#pragma once
// A TrueType font from bytes in memory, rendered through stb_truetype at the
// device pixel size, with a small glyph cache of its own.
//
// Size convention: a font size is the height from the font's ascender to its
// descender, the convention of common vector drawing libraries.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace iplug {
namespace igraphics {
namespace draw {

// A rendered glyph: an 8-bit coverage mask placed relative to the pen.
struct GlyphMask
{
  int width = 0;
  int height = 0;
  int offsetX = 0;                    // from the pen's whole pixel to the mask's left column
  int offsetY = 0;                    // from the baseline row to the mask's top row
  const uint8_t* coverage = nullptr;  // width * height bytes, row after row
};

class Font
{
public:
  enum StyleBit
  {
    kBold = 1,
    kItalic = 2,
    kUnderline = 4
  };

  // Null when the bytes are no usable TrueType font. Font bytes are trusted
  // input (they ship inside the module); only the table directory is checked.
  static std::shared_ptr<Font> FromBytes(std::vector<uint8_t> bytes);
  static std::shared_ptr<Font> Load(const std::string& path);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& FamilyName() const;  // 'name' table, name 1
  const std::string& StyleName() const;   // 'name' table, name 2
  int StyleBits() const;                  // 'head' macStyle: bold, italic, underline

  // Vertical metrics in the units of the given size; Descent is negative.
  float Ascent(float size) const;
  float Descent(float size) const;

  // Advance width of UTF-8 text, kerning included, in the units of the size.
  float MeasureText(std::string_view utf8, float size) const;

  // Lays out UTF-8 text at a device pixel size starting at the pen position
  // (device pixels, baseline row) and hands each visible glyph's mask and its
  // top-left device pixel to the callback. Glyphs come from the cache.
  void RenderText(std::string_view utf8, float pixelSize, float penX, int baselineY,
                  const std::function<void(const GlyphMask&, int x, int y)>& sink) const;

  size_t CachedGlyphCount() const;

private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> mImpl;
};

// Next code point of UTF-8 text; malformed bytes give U+FFFD and advance by one.
uint32_t NextCodePoint(std::string_view text, size_t& pos);

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
