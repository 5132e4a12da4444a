// The background picture: a light brushed panel with engraved labels around
// the controls' places, the maker's mark under the link and the product name.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include "ArtKit.h"
#include "Bitmaps.h"
#include "Zarvo_Flarn_Info.h"

namespace art {

namespace {
constexpr int kWidth = kEditorWidth;
constexpr int kHeight = kEditorHeight;
constexpr float kLabelBoxHeight = 15.f;
constexpr float kDividerXs[] = {199.5f, 412.5f};
constexpr float kSectionTop = 27.f;
constexpr float kSectionBottom = 165.f;

// Fine horizontal grain, the same on every run.
void BrushGrain(Surface& s, int top, int bottom)
{
  uint32_t seed = 0x2545F491u;
  const auto next = [&seed]() {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return static_cast<float>(seed & 0xFFFF) / 65535.f - 0.5f;
  };
  for (int y = top; y < bottom; ++y)
  {
    const float rowShift = 1.6f * next();
    float streak = 0.f;
    for (int x = 0; x < s.Width(); ++x)
    {
      streak = 0.92f * streak + 0.08f * 2.f * next();  // long, soft streaks
      const int delta = static_cast<int>(std::lround(rowShift + 3.f * streak));
      uint8_t* d = s.Row(y) + x * 4;
      for (int ch = 0; ch < 3; ++ch)
        d[ch] = static_cast<uint8_t>(std::clamp(d[ch] + delta, 0, 255));
    }
  }
}

void Divider(Canvas& c, float x, float top, float bottom)
{
  c.FillRect({x - 0.5f, top, x + 0.5f, bottom}, kGroove);
  c.FillRect({x + 0.5f, top, x + 1.5f, bottom}, kEngraveLight);
}

void CaptionSlot(Canvas& c, const Font& font, const RectF& caption, const std::string& label)
{
  RecessedField(c, caption.Grown(0.f), 3.f);
  EngravedLabel(c, font, label, kTextSize, {caption.l - 60.f, caption.t, caption.l - 5.f, caption.b},
                HAlign::kRight);
}

RectF Above(const RectF& control, float gap = 2.f)
{
  return {control.l - 20.f, control.t - gap - kLabelBoxHeight, control.r + 20.f, control.t - gap};
}
RectF Below(const RectF& control, float gap = 2.f)
{
  return {control.l - 20.f, control.b + gap, control.r + 20.f, control.b + gap + kLabelBoxHeight};
}

void MakerMark(Canvas& c, const Font& font)
{
  // The maker's name in capitals with an accent bar, centred under the link rectangle.
  std::string mark = kVendorName;
  std::transform(mark.begin(), mark.end(), mark.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  const float size = kTextSize, tracking = 0.8f;
  Lettered(c, font, mark, size, tracking, kEngraveLight, {kLink.l, kLink.t + 1.f, kLink.r, kLink.b + 1.f},
           HAlign::kCentre);
  Lettered(c, font, mark, size, tracking, Color(255, 38, 36, 33), kLink, HAlign::kCentre);
  Lettered(c, font, mark, size, tracking, Color(110, 38, 36, 33),
           {kLink.l + 0.35f, kLink.t, kLink.r + 0.35f, kLink.b}, HAlign::kCentre);  // a touch bolder
}

void ProductName(Canvas& c, const Font& font)
{
  const RectF box{430.f, 140.f, 640.f, 162.f};
  c.DrawText(font, kEffectName, 20.f, kEngraveLight, {box.l, box.t + 1.f, box.r, box.b + 1.f}, HAlign::kRight,
             VAlign::kMiddle);
  c.DrawText(font, kEffectName, 20.f, kPrint, box, HAlign::kRight, VAlign::kMiddle);
  c.DrawText(font, kEffectName, 20.f, kPrint.WithAlpha(0.45f), {box.l + 0.4f, box.t, box.r + 0.4f, box.b},
             HAlign::kRight, VAlign::kMiddle);
  const float width = font.MeasureText(kEffectName, 20.f);
  c.FillRect({std::round(box.r - width), box.b + 1.f, box.r, box.b + 2.f}, kAccent);
}

// "SOLO L" and "SOLO R" at a readable size would run into each other under
// the two switches: "SOLO" goes under both, each side letter above its switch.
void SoloLabels(Canvas& c, const Font& font)
{
  EngravedLabel(c, font, "SOLO", kTextSize, Below({kSoloL.l, kSoloL.t, kSoloR.r, kSoloR.b}, 0.f));
  EngravedLabel(c, font, "L", kTextSize, Above(kSoloL, -3.f));
  EngravedLabel(c, font, "R", kTextSize, Above(kSoloR, -3.f));
}

void PadSurround(Canvas& c)
{
  PadField(c, kPad);
  // Light lip on the right and bottom; the overlay's band darkens top and left.
  c.FillRect({kPad.r, kPad.t, kPad.r + 1.f, kPad.b + 1.f}, kEngraveLight);
  c.FillRect({kPad.l, kPad.b, kPad.r + 1.f, kPad.b + 1.f}, kEngraveLight);
  // Axis ticks under and beside the pad at quarters.
  for (int i = 0; i <= 4; ++i)
  {
    const float x = std::round(kPad.l + kPad.W() * i / 4.f) + 0.5f;
    const float len = i == 2 ? 4.f : 2.5f;
    c.FillRect({x - 0.5f, kPad.b + 2.f, x + 0.5f, kPad.b + 2.f + len}, kPrintSoft);
    const float y = std::round(kPad.t + kPad.H() * i / 4.f) + 0.5f;
    c.FillRect({kPad.l - 2.f - len, y - 0.5f, kPad.l - 2.f, y + 0.5f}, kPrintSoft);
  }
}
}  // namespace

Surface MakeBackground(const Font& font)
{
  Surface s(kWidth, kHeight);
  Canvas c(s);
  const float W = static_cast<float>(kWidth), H = static_cast<float>(kHeight);
  c.FillRect({0.f, 0.f, W, H}, Paint::Linear({0.f, kTopStripHeight}, {0.f, H}, kPanelTop, kPanelBottom));
  BrushGrain(s, static_cast<int>(kTopStripHeight) + 1, kHeight);
  c.FillRect({0.f, 0.f, W, kTopStripHeight},
             Paint::Linear({0.f, 0.f}, {0.f, kTopStripHeight}, kStripTop, kStripBottom));
  c.FillRect({0.f, kTopStripHeight, W, kTopStripHeight + 1.f}, kGroove);
  c.FillRect({0.f, kTopStripHeight + 1.f, W, kTopStripHeight + 2.f}, kEngraveLight);
  // Panel edge: a hairline frame so the editor reads as one plate.
  c.StrokeRect({0.5f, 0.5f, W - 0.5f, H - 0.5f}, 1.f, Color(60, 40, 36, 30));

  CaptionSlot(c, font, kSizeCaption, "SIZE");
  CaptionSlot(c, font, kVuModeCaption, "METER");
  CaptionSlot(c, font, kCalCaption, "CAL");
  MakerMark(c, font);

  for (float x : kDividerXs)
    Divider(c, x, kSectionTop, kSectionBottom);

  EngravedLabel(c, font, "ANGLE X", kTextSize, Above(kAngleXKnob));
  EngravedLabel(c, font, "ANGLE Y", kTextSize, Below(kAngleYKnob, 3.f));
  PadSurround(c);
  EngravedLabel(c, font, "FILTER", kTextSize, Above(kFilterKnob));
  SoloLabels(c, font);
  EngravedLabel(c, font, "FLARN", kTextSize + 1.f, Below(kFlarnKnob, 1.f), HAlign::kCentre, kPrint, 2.f);
  EngravedLabel(c, font, "OUTPUT", kTextSize, Above(kOutputKnob));
  EngravedLabel(c, font, "AUTO", kTextSize, Below(kAutoSwitch, 0.f));
  ProductName(c, font);
  return s;
}

}  // namespace art
