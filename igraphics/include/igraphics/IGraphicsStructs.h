#pragma once
// Plain records of the graphics layer: rectangles in editor units, colours,
// blending, mouse modifiers and text formats.
//
// Units: controls live in editor units (650 x 170 for this editor, origin top
// left, y down). A device pixel is an editor unit times the total scale, which
// is the draw scale ("Size") times the integer screen scale.

#include <algorithm>
#include <cstring>

namespace iplug {
namespace igraphics {

constexpr int kNoParameter = -1;  // a control value bound to no parameter slot
constexpr int kNoValIdx = -1;     // "every value of the control"
constexpr int kNoTag = -1;        // a control without an entry in the tag map

// Rectangle in editor units; left/top inclusive, right/bottom exclusive.
struct IBounds
{
  float L = 0.f, T = 0.f, R = 0.f, B = 0.f;

  IBounds() = default;
  IBounds(float l, float t, float r, float b) : L(l), T(t), R(r), B(b) {}

  float W() const { return R - L; }
  float H() const { return B - T; }
  float MW() const { return 0.5f * (L + R); }
  float MH() const { return 0.5f * (T + B); }
  bool Empty() const { return !(R > L && B > T); }
  // Half-open containment: L <= x < R and T <= y < B.
  bool Contains(float x, float y) const { return x >= L && x < R && y >= T && y < B; }
  IBounds GetPadded(float d) const { return {L - d, T - d, R + d, B + d}; }
  bool operator==(const IBounds& o) const { return L == o.L && T == o.T && R == o.R && B == o.B; }
  bool operator!=(const IBounds& o) const { return !(*this == o); }
};

// Colour as four 0..255 integers in the order alpha, red, green, blue (straight alpha).
struct IColor
{
  int A = 255, R = 0, G = 0, B = 0;

  IColor() = default;
  IColor(int a, int r, int g, int b) : A(a), R(r), G(g), B(b) {}
  bool operator==(const IColor& o) const { return A == o.A && R == o.R && G == o.G && B == o.B; }
  bool operator!=(const IColor& o) const { return !(*this == o); }
};

const IColor COLOR_TRANSPARENT(0, 0, 0, 0);
const IColor COLOR_BLACK(255, 0, 0, 0);
const IColor COLOR_WHITE(255, 255, 255, 255);
const IColor COLOR_RED(255, 255, 0, 0);

// How a control's drawing is laid over what lies beneath it. Kind 0 is the
// default: source-over on premultiplied pixels; the weight scales the alpha.
enum EBlend
{
  kBlendDefault = 0
};

struct IBlend
{
  EBlend mMethod = kBlendDefault;
  float mWeight = 1.f;

  IBlend() = default;
  explicit IBlend(EBlend method, float weight = 1.f) : mMethod(method), mWeight(weight) {}
};

// Buttons and keys held during a mouse event.
struct IMouseMod
{
  bool L = false;  // left button
  bool R = false;  // right button
  bool S = false;  // Shift
  bool C = false;  // Ctrl
  bool A = false;  // Alt

  IMouseMod() = default;
  IMouseMod(bool l, bool r, bool s = false, bool c = false, bool a = false) : L(l), R(r), S(s), C(c), A(a) {}
};

enum EAlign
{
  kAlignNear = 0,    // left / top
  kAlignCenter = 1,  // centred / middle
  kAlignFar = 2      // right / bottom
};

enum EVAlign
{
  kVAlignTop = 0,
  kVAlignMiddle = 1,
  kVAlignBottom = 2
};

constexpr const char* kDefaultFontID = "Roboto-Regular";

// Text record: font ID, size in editor units, colours and alignment.
struct ITextFormat
{
  static constexpr int kMaxFontName = 64;

  char mFont[kMaxFontName] = {};
  float mSize = 14.f;
  IColor mFGColor = COLOR_BLACK;
  IColor mTextEntryBGColor = COLOR_WHITE;
  IColor mTextEntryFGColor = COLOR_BLACK;
  float mAngle = 0.f;
  EAlign mAlign = kAlignCenter;
  EVAlign mVAlign = kVAlignMiddle;

  // The framework's default text: "Roboto-Regular", 14, black, centred, middle.
  ITextFormat() { SetFont(kDefaultFontID); }
  ITextFormat(float size, const IColor& color, const char* font = nullptr, EAlign align = kAlignCenter,
              EVAlign valign = kVAlignMiddle, float angle = 0.f, const IColor& entryBG = COLOR_WHITE,
              const IColor& entryFG = COLOR_BLACK)
    : mSize(size),
      mFGColor(color),
      mTextEntryBGColor(entryBG),
      mTextEntryFGColor(entryFG),
      mAngle(angle),
      mAlign(align),
      mVAlign(valign)
  {
    SetFont(font && *font ? font : kDefaultFontID);
  }

  // Copies at most kMaxFontName - 1 characters.
  void SetFont(const char* font)
  {
    std::memset(mFont, 0, sizeof(mFont));
    if (font)
      std::strncpy(mFont, font, kMaxFontName - 1);
  }
};

}  // namespace igraphics
}  // namespace iplug
