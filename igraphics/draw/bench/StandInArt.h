#pragma once
// Bitmaps for the repaint benchmark, drawn here in the sizes and frame counts
// of an editor's strips: an opaque background, knob and button strips with
// soft edges over transparency, a meter strip and a translucent overlay. The
// drawing cost depends on sizes and alpha coverage, not on the artwork.
#include <cmath>

#include "igraphics/draw/Canvas.h"
#include "igraphics/draw/Image.h"

namespace standin {

using namespace iplug::igraphics::draw;

// A vertical strip of `frames` square-ish frames of w x frameH pixels.
template <typename DrawFrame> Image Strip(int w, int frameH, int frames, DrawFrame drawFrame)
{
  Surface s(w, frameH * frames);
  Canvas c(s);
  for (int k = 0; k < frames; ++k)
  {
    c.Save();
    c.Translate(0.f, static_cast<float>(k * frameH));
    drawFrame(c, static_cast<float>(k) / static_cast<float>(frames > 1 ? frames - 1 : 1));
    c.Restore();
  }
  return Image::FromSurface(std::move(s));
}

inline Image Background(int w, int h)
{
  Surface s(w, h);
  Canvas c(s);
  c.Clear(Color(255, 200, 204, 196));
  for (int x = 0; x < w; x += 25)
    c.StrokeLine({static_cast<float>(x), 0.f}, {static_cast<float>(x), static_cast<float>(h)}, 1.f,
                 Color(255, 170, 176, 168));
  c.FillRoundedRect({10.f, 30.f, w - 10.f, h - 10.f}, 6.f, Color(255, 120, 128, 118));
  return Image::FromSurface(std::move(s));
}

// A round knob with a pointer turned by `position` (0..1).
inline Image Knob(int size, int frames)
{
  return Strip(size, size, frames, [size](Canvas& c, float position) {
    const float r = size * 0.45f, mid = size * 0.5f;
    c.FillCircle({mid, mid}, r, Color(255, 60, 64, 70));
    c.StrokeCircle({mid, mid}, r, 1.5f, Color(200, 10, 10, 10));
    const float a = (-0.75f + 1.5f * position) * 3.14159265f;
    c.StrokeLine({mid, mid}, {mid + r * 0.8f * std::sin(a), mid - r * 0.8f * std::cos(a)}, 2.f,
                 Color(255, 240, 240, 240), LineCap::kRound);
  });
}

inline Image Buttons(int size)
{
  return Strip(size, size, 2, [size](Canvas& c, float on) {
    c.FillRoundedRect({2.f, 2.f, size - 2.f, size - 2.f}, 5.f,
                      on > 0.5f ? Color(255, 230, 60, 40) : Color(255, 90, 90, 90));
  });
}

// LED bars, lit up to `level` (0..1).
inline Image Meter(int w, int h, int frames)
{
  return Strip(w, h, frames, [w, h](Canvas& c, float level) {
    const int bars = 20;
    for (int i = 0; i < bars; ++i)
    {
      const float x = 4.f + i * (w - 8.f) / bars;
      const bool lit = i < level * bars;
      c.FillRect({x, h * 0.3f, x + (w - 8.f) / bars - 2.f, h * 0.7f},
                 lit ? Color(255, 60, 220, 80) : Color(90, 20, 40, 20));
    }
  });
}

inline Image Overlay(int size)
{
  return Strip(size, size, 1, [size](Canvas& c, float) {
    c.FillCircle({size * 0.5f, size * 0.5f}, size * 0.4f, Color(70, 255, 255, 255));
  });
}

}  // namespace standin
