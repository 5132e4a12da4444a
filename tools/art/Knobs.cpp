// The three filmstrip knobs: a soft-shadowed cap, a value arc and a pointer.
#include <cmath>

#include "ArtKit.h"
#include "Bitmaps.h"

namespace art {

namespace {
constexpr float kPi = 3.14159265358979f;
// Every strip stacks this many square frames, so the 112-pixel hero knob is 112 by 11312.
constexpr int kKnobFrames = 101;

// Every radius is in pixels from the frame's centre.
struct KnobLook
{
  float size;        // frame side
  float trackInner;  // value arc band
  float trackOuter;
  float capRadius;
  float pointerFrom;  // pointer line, radii from the centre
  float pointerTo;
  float pointerWidth;
  bool bipolar;  // arc grows from the top; centre mark
  int ticks;     // scale ticks outside the arc (0: none)
  float tickInner, tickOuter;
  bool knurled;  // grip ridges around the cap
};

// Same geometry as kSmallAngle; only the bipolar flag differs.
constexpr KnobLook kSmallSweep{50.f, 19.f, 21.5f, 15.f, 5.5f, 13.f, 2.2f, false, 0, 0.f, 0.f, false};
constexpr KnobLook kSmallAngle{50.f, 19.f, 21.5f, 15.f, 5.5f, 13.f, 2.2f, true, 0, 0.f, 0.f, false};
// The only look with scale ticks and grip ridges.
constexpr KnobLook kHero{112.f, 42.f, 45.5f, 34.f, 14.f, 31.f, 3.2f, false, 11, 48.5f, 53.f, true};

void DrawKnob(Canvas& c, const KnobLook& look, float v)
{
  const PointF ctr{0.5f * look.size, 0.5f * look.size};
  // a0 and a1 are the ends of the sweep, and av is where the value points.
  const float a0 = KnobAngle(0.f), a1 = KnobAngle(1.f), av = KnobAngle(v);

  for (int i = 0; i < look.ticks; ++i)
  {
    // Ticks are spaced evenly over values 0 to 1; with 11 ticks that is steps of 0.1.
    const float a = KnobAngle(static_cast<float>(i) / (look.ticks - 1));
    // With 11 ticks, ticks 0, 5 and 10 are major. Majors reach 0.5 past tickOuter and are 1.6
    // wide; minors stop 1 short and are 1.1 wide.
    const bool major = i == 0 || i == look.ticks - 1 || i == look.ticks / 2;
    c.StrokeLine(Polar(ctr, look.tickInner, a),
                 Polar(ctr, major ? look.tickOuter + 0.5f : look.tickOuter - 1.f, a), major ? 1.6f : 1.1f,
                 kTick, LineCap::kRound);
  }

  // Arc track with the value part lit.
  Path track;
  track.AddArcBand(ctr, look.trackInner, look.trackOuter, a0, a1);
  c.FillPath(track, kTrack);
  // A bipolar knob lights from the centre value 0.5; the others light from the sweep start.
  const float from = look.bipolar ? KnobAngle(0.5f) : a0;
  // A value sitting on the start lights nothing, so no zero-width band is filled.
  if (std::fabs(av - from) > 1e-4f)
  {
    Path lit;
    // min and max keep the start angle below the end whichever side of the start the value lies
    // on.
    lit.AddArcBand(ctr, look.trackInner, look.trackOuter, std::min(from, av), std::max(from, av));
    c.FillPath(lit, kAccent);
  }
  if (look.bipolar)
  {
    const float top = KnobAngle(0.5f);
    c.StrokeLine(Polar(ctr, look.trackInner - 1.f, top), Polar(ctr, look.trackOuter + 2.5f, top), 1.4f,
                 kPointer, LineCap::kRound);
  }

  // Cap: shadow below, a rim lit from above, a slightly dished face.
  SoftShadow(c, {ctr.x, ctr.y + 0.06f * look.capRadius}, look.capRadius, 0.14f * look.capRadius + 1.f,
             kShadow);
  // The lighter disc drawn 0.8 smaller leaves a thin rim of the edge colour.
  c.FillCircle(ctr, look.capRadius, kCapEdge);
  c.FillCircle(
      ctr, look.capRadius - 0.8f,
      Paint::Linear({0.f, ctr.y - look.capRadius}, {0.f, ctr.y + look.capRadius}, kCapLight, kCapDark));
  if (look.knurled)
  {
    // Grip ridges turn with the knob.
    const int ridges = 48;
    for (int i = 0; i < ridges; ++i)
    {
      // Offsetting by av turns the 48 ridges, 7.5 degrees apart, with the value.
      const float a = av + 2.f * kPi * i / ridges;
      c.StrokeLine(Polar(ctr, look.capRadius - 4.5f, a), Polar(ctr, look.capRadius - 1.2f, a), 1.1f,
                   Color(60, 70, 64, 56), LineCap::kRound);
    }
    c.FillCircle(ctr, look.capRadius - 5.5f, Color(90, 120, 114, 106));
  }
  // Hero face radius is 34-6.5=27.5; the small knobs get 15-3=12.
  const float face = look.knurled ? look.capRadius - 6.5f : look.capRadius - 3.f;
  c.FillCircle(ctr, face,
               Paint::Linear({0.f, ctr.y - face}, {0.f, ctr.y + face}, Color(255, 226, 223, 217),
                             Color(255, 250, 249, 246)));

  // Drawn last so the pointer lies on top of the face.
  c.StrokeLine(Polar(ctr, look.pointerFrom, av), Polar(ctr, look.pointerTo, av), look.pointerWidth, kPointer,
               LineCap::kRound);
}

struct StripContext
{
  const KnobLook* look;
};

// Recovers the look passed through StackFrames's untyped context pointer.
void DrawKnobFrame(Canvas& c, int k, int n, const void* context)
{
  DrawKnob(c, *static_cast<const StripContext*>(context)->look, FrameValue(k, n));
}

Surface KnobStrip(const KnobLook& look)
{
  // The context points at locals, so it is valid only while StackFrames runs.
  const StripContext ctx{&look};
  // The side length is truncated to whole pixels: 50 or 112.
  const int side = static_cast<int>(look.size);
  return StackFrames(side, side, kKnobFrames, DrawKnobFrame, &ctx);
}
}  // namespace

Surface MakeFlarnKnob()
{
  return KnobStrip(kHero);
}
Surface MakeAngleKnob()
{
  return KnobStrip(kSmallAngle);
}
Surface MakeSweepKnob()
{
  return KnobStrip(kSmallSweep);
}

}  // namespace art
