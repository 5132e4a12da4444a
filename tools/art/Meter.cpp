// The LED level meter: a dark display with a segmented bar and its printed
// scale. Frame 1 is all off, frame 125 all on; segments from 0 dB (frame 107)
// up are amber, then red.
#include <cmath>
#include <string>
#include <vector>

#include "ArtKit.h"
#include "Bitmaps.h"

namespace art {

namespace {
constexpr float kFrameSteps = static_cast<float>(kMeterFrames - 1);
constexpr float kZeroDbStep = static_cast<float>(kZeroDbFrame - 1);
constexpr float kScaleMarksDb[] = {-20.f, -10.f, -6.f, -3.f, 0.f, 3.f};

struct Segment
{
  float threshold;  // level (in frame steps 0..124) at which the segment lights
  float left, right;
  Color colour;
};

float BarX(float step)
{
  return kBarLeft + step / kFrameSteps * (kBarRight - kBarLeft);
}
float MarkX(float db)
{
  return BarX((db - kDbFloor) / kDbRange * kFrameSteps);
}

std::string ScaleFigure(float db)
{
  const int n = static_cast<int>(db);
  std::string text = std::to_string(n);
  if (n > 0)
    text.insert(text.begin(), '+');  // not "+" + text: GCC 12 misreads that concatenation (-Wrestrict)
  return text;
}

std::vector<Segment> Segments()
{
  std::vector<Segment> segs;
  const auto add = [&](float threshold, float s0, float s1, Color col) {
    // Whole-pixel edges keep the segments crisp at 1x; one pixel gap between.
    segs.push_back({threshold, std::round(BarX(s0)) + 1.f, std::round(BarX(s1)), col});
  };
  for (int i = 0; i < kGreenSegments; ++i)
  {
    const float s0 = kZeroDbStep * i / kGreenSegments;
    add(s0, s0, kZeroDbStep * (i + 1) / kGreenSegments, kLedGreen);
  }
  // The hot segments light from 0 dB (frame 107) up to full scale (frame 125),
  // so the last one shows only a full-scale level.
  const float hot = kFrameSteps - kZeroDbStep;
  for (int i = 0; i < kHotSegments; ++i)
    add(kZeroDbStep + hot * i / (kHotSegments - 1), kZeroDbStep + hot * i / kHotSegments,
        kZeroDbStep + hot * (i + 1) / kHotSegments, i < kHotSegments / 2 ? kLedAmber : kLedRed);
  return segs;
}

struct MeterContext
{
  const Font* font;
  std::vector<Segment> segments;
};

void DrawMeterFrame(Canvas& c, int k, int, const void* context)
{
  const auto& ctx = *static_cast<const MeterContext*>(context);
  const float W = static_cast<float>(kMeterFrameW), H = static_cast<float>(kMeterFrameH);
  const Color displayMid = Mix(kDisplayTop, kDisplayBottom, 0.5f);

  // Bezel: light lower lip, dark rim, glass.
  c.FillRoundedRect({0.f, 0.5f, W, H}, 6.f, Color(200, 255, 255, 255));
  c.FillRoundedRect({0.f, 0.f, W, H - 1.f}, 6.f, Color(255, 120, 116, 109));
  c.FillRoundedRect({1.f, 1.f, W - 1.f, H - 2.f}, 5.f,
                    Paint::Linear({0.f, 0.f}, {0.f, H}, kDisplayTop, kDisplayBottom));
  c.FillRoundedRect({1.f, 1.f, W - 1.f, 4.f}, 2.f, Color(60, 0, 0, 0));  // inner top shadow

  // Scale: ticks above and below the bar at the printed dB marks, the figures under it.
  for (float db : kScaleMarksDb)
  {
    const float x = std::round(MarkX(db)) + 0.5f;
    const Color print = db >= 0.f ? Mix(kDisplayPrint, kLedAmber, 0.5f) : kDisplayPrint;
    const float above = kBarTop - kMeterTickGap, below = kBarBottom + kMeterTickGap;
    c.StrokeLine({x, above - kMeterTickLength}, {x, above}, 1.f, print);
    c.StrokeLine({x, below}, {x, below + kMeterTickLength}, 1.f, print);
    c.DrawText(*ctx.font, ScaleFigure(db), kTextSize, print,
               {x - 15.f, kMeterFiguresMid - 8.f, x + 15.f, kMeterFiguresMid + 8.f}, HAlign::kCentre,
               VAlign::kMiddle);
  }
  const RectF header{kBarLeft - 1.f, kMeterHeaderMid - 8.f, kBarRight + 1.f, kMeterHeaderMid + 8.f};
  c.DrawText(*ctx.font, "dB", kTextSize, kDisplayPrint, header, HAlign::kLeft, VAlign::kMiddle);
  c.DrawText(*ctx.font, "LEVEL", kTextSize, kDisplayPrint, header, HAlign::kRight, VAlign::kMiddle);

  // Segments: lit once the level reaches a segment's lower edge.
  const float level = static_cast<float>(k - 1);
  for (const Segment& s : ctx.segments)
  {
    const bool lit = k >= 2 && level >= s.threshold - 1e-3f;
    const RectF rc{s.left, kBarTop, s.right, kBarBottom};
    if (lit)
    {
      c.FillRoundedRect(rc.Grown(1.5f), 2.5f, s.colour.WithAlpha(0.22f));  // glow
      c.FillRoundedRect(rc, 1.f,
                        Paint::Linear({0.f, kBarTop}, {0.f, kBarBottom},
                                      Mix(s.colour, Color(255, 255, 255, 255), 0.35f), s.colour));
    }
    else
    {
      c.FillRoundedRect(rc, 1.f, Mix(displayMid, s.colour, 0.16f));
    }
  }
  // Glass sheen over the upper half.
  c.FillRoundedRect(
      {2.f, 2.f, W - 2.f, 0.45f * H}, 4.f,
      Paint::Linear({0.f, 2.f}, {0.f, 0.45f * H}, Color(22, 255, 255, 255), Color(0, 255, 255, 255)));
}
}  // namespace

Surface MakeLedMeter(const Font& font)
{
  const MeterContext ctx{&font, Segments()};
  return StackFrames(kMeterFrameW, kMeterFrameH, kMeterFrames, DrawMeterFrame, &ctx);
}

}  // namespace art
