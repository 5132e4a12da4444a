// Repainting dirty areas and the drawing calls controls use.

#include <algorithm>

#include "FontCache.h"
#include "igraphics/IGraphics.h"
#include "iplug/IPlugLogger.h"

namespace iplug {
namespace igraphics {

namespace {

// Controls may pull their edges within this distance of their rectangle
// (anti-aliasing, strokes on the edge), so their repaint area includes it.
constexpr float kClipGrowUnits = 0.75f;

// The result is the bounding box of both, so it can cover pixels in neither; {0,0,10,10} and
// {5,5,20,20} give {0,0,20,20}.
draw::RectI Union(const draw::RectI& a, const draw::RectI& b)
{
  return {std::min(a.l, b.l), std::min(a.t, b.t), std::max(a.r, b.r), std::max(a.b, b.b)};
}

// The comparisons are strict, so two areas that only share an edge (a.r == b.l) do not count as
// overlapping and stay separate.
bool Overlap(const draw::RectI& a, const draw::RectI& b)
{
  return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
}

// Unions overlapping areas until none overlap, so no pixel is drawn twice.
void MergeOverlapping(std::vector<draw::RectI>& areas)
{
  // After each merge the scan starts over, since the grown area may now overlap one that was
  // checked earlier. Each merge removes one entry, so the loop ends.
  bool merged = true;
  while (merged)
  {
    merged = false;
    for (size_t i = 0; i < areas.size() && !merged; ++i)
      for (size_t j = i + 1; j < areas.size(); ++j)
        if (Overlap(areas[i], areas[j]))
        {
          areas[i] = Union(areas[i], areas[j]);
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
  }
}

draw::RectF ToRectF(const IBounds& b)
{
  return {b.L, b.T, b.R, b.B};
}

draw::HAlign ToHAlign(EAlign a)
{
  // Any alignment other than near or far maps to centre.
  return a == kAlignNear  ? draw::HAlign::kLeft
         : a == kAlignFar ? draw::HAlign::kRight
                          : draw::HAlign::kCentre;
}

draw::VAlign ToVAlign(EVAlign a)
{
  // Any alignment other than top or bottom maps to middle.
  return a == kVAlignTop      ? draw::VAlign::kTop
         : a == kVAlignBottom ? draw::VAlign::kBottom
                              : draw::VAlign::kMiddle;
}

uint8_t Channel(int v)
{
  // Out-of-range channels saturate: 300 becomes 255 and -5 becomes 0.
  return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

}  // namespace

draw::RectI IGraphics::ControlClipArea(const IControl& control) const
{
  // The control rectangle is widened by kClipGrowUnits, and the canvas turns it into a
  // device-pixel rectangle.
  return mCanvas->DeviceRectOutward(ToRectF(control.GetRECT()), kClipGrowUnits);
}

int IGraphics::PaintDirty()
{
  // The return value is the number of areas presented. Here it is 0, and the dirty flags stay set,
  // so those controls repaint on a later call.
  if (!mPlatform->WindowIsOpen() || mSurface.Empty())
    return 0;

  std::vector<draw::RectI> areas;
  for (auto& control : mControls)
  {
    if (!control->IsDirty())
      continue;
    // Flags are cleared during collection, so a SetDirty raised while this call draws stays set
    // for the next call.
    control->SetClean();
    // A control that was just hidden still needs what lies beneath it repainted.
    const draw::RectI area = ControlClipArea(*control).Intersect(mSurface.Bounds());
    if (!area.Empty())
      areas.push_back(area);
  }
  // With no overlaps left, each pixel is cleared and drawn at most once per call.
  MergeOverlapping(areas);

  for (const draw::RectI& area : areas)
  {
    mCanvas->ResetClip();
    mCanvas->ClipToRect(area);
    // Clearing to transparent first keeps translucent controls from blending over stale pixels.
    mCanvas->Clear(draw::Color(0, 0, 0, 0));
    // Every visible control is drawn in list order, so later controls paint over earlier ones.
    // This is the reverse of the order GetMouseControl searches.
    for (auto& control : mControls)
      if (!control->IsHidden())
        DrawControl(*control, area);
    mCanvas->ResetClip();
    mPlatform->PresentArea(mSurface, area);
  }
  return static_cast<int>(areas.size());
}

void IGraphics::DrawControl(IControl& control, const draw::RectI& area)
{
  // Controls whose grown area misses this area are skipped without calling Draw.
  const draw::RectI clip = ControlClipArea(control).Intersect(area);
  if (clip.Empty())
    return;
  // Save and Restore keep any clip a control sets through PathClipRegion from leaking into the
  // next control.
  mCanvas->Save();
  mCanvas->ResetClip();
  mCanvas->ClipToRect(clip);
  // mPainting gates every drawing call below, so those calls do nothing outside a control's Draw.
  mPainting = true;
  control.Draw(*this);
  mPainting = false;
  mCanvas->Restore();
}

draw::Paint IGraphics::PaintOf(const IColor& color, const IBlend* blend) const
{
  const draw::Color c(Channel(color.A), Channel(color.R), Channel(color.G), Channel(color.B));
  // The blend weight, clamped to 0..1, goes to WithAlpha. Without a blend the colour is used as it
  // is.
  return draw::Paint(blend ? c.WithAlpha(std::clamp(blend->mWeight, 0.f, 1.f)) : c);
}

void IGraphics::DrawBitmap(const IBitmapHandle& bitmap, const IBounds& bounds, int frame, const IBlend* blend)
{
  const APIBitmap* api = bitmap.GetAPIBitmap();
  // Nothing is drawn outside Draw, without an image, or when the frame size is zero or negative.
  if (!mPainting || !api || api->GetImage().Empty() || bitmap.FW() <= 0 || bitmap.FH() <= 0)
    return;
  const draw::RectI src = draw::FilmstripFrame(api->GetWidth(), api->GetHeight(), bitmap.N(), frame,
                                               bitmap.GetFramesAreHorizontal());
  const float fw = static_cast<float>(bitmap.FW());
  const float fh = static_cast<float>(bitmap.FH());
  // The frame keeps its own size and is centred on the bounds, not stretched. For bounds 0..100
  // and fw 40, l is 30 and the right edge is 70.
  const float l = bounds.MW() - 0.5f * fw;
  const float t = bounds.MH() - 0.5f * fh;
  const float alpha = blend ? std::clamp(blend->mWeight, 0.f, 1.f) : 1.f;
  mCanvas->DrawImage(api->GetImage(), src, draw::RectF{l, t, l + fw, t + fh}, alpha);
}

void IGraphics::FillRect(const IColor& color, const IBounds& bounds, const IBlend* blend)
{
  // Fully transparent colours are skipped before any canvas work.
  if (mPainting && color.A > 0)
    mCanvas->FillRect(ToRectF(bounds), PaintOf(color, blend));
}

void IGraphics::DrawRect(const IColor& color, const IBounds& bounds, const IBlend* blend, float thickness)
{
  if (mPainting && color.A > 0)
    mCanvas->StrokeRect(ToRectF(bounds), thickness, PaintOf(color, blend));
}

void IGraphics::DrawLine(const IColor& color, float x1, float y1, float x2, float y2, const IBlend* blend,
                         float thickness)
{
  if (mPainting && color.A > 0)
    mCanvas->StrokeLine({x1, y1}, {x2, y2}, thickness, PaintOf(color, blend));
}

void IGraphics::FillCircle(const IColor& color, float cx, float cy, float r, const IBlend* blend)
{
  if (mPainting && color.A > 0)
    mCanvas->FillCircle({cx, cy}, r, PaintOf(color, blend));
}

void IGraphics::DrawCircle(const IColor& color, float cx, float cy, float r, const IBlend* blend,
                           float thickness)
{
  if (mPainting && color.A > 0)
    mCanvas->StrokeCircle({cx, cy}, r, thickness, PaintOf(color, blend));
}

void IGraphics::FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                             const IBlend* blend)
{
  if (mPainting && color.A > 0)
    mCanvas->FillTriangle({x1, y1}, {x2, y2}, {x3, y3}, PaintOf(color, blend));
}

void IGraphics::DrawText(const ITextFormat& text, const char* str, const IBounds& bounds, const IBlend* blend)
{
  // Null and empty strings draw nothing.
  if (!mPainting || !str || !*str)
    return;
  std::shared_ptr<draw::Font> font = FontCache::Find(text.mFont);
  if (!font)
  {
    DBGMSG("No font found - did you forget to load it?\n");
    return;
  }
  const draw::Paint paint = PaintOf(text.mFGColor, blend);
  // Text takes only the solid colour of the paint.
  mCanvas->DrawText(*font, str, text.mSize, paint.SolidColor(), ToRectF(bounds), ToHAlign(text.mAlign),
                    ToVAlign(text.mVAlign));
}

float IGraphics::MeasureText(const ITextFormat& text, const char* str) const
{
  std::shared_ptr<draw::Font> font = FontCache::Find(text.mFont);
  // A missing font or a null string measures 0.
  return (font && str) ? font->MeasureText(str, text.mSize) : 0.f;
}

void IGraphics::PathClipRegion(const IBounds& bounds)
{
  // This narrows the clip further inside a control's Draw; DrawControl's Restore undoes it.
  if (mPainting)
    mCanvas->ClipToRect(mCanvas->DeviceRectOutward(ToRectF(bounds)));
}

}  // namespace igraphics
}  // namespace iplug
