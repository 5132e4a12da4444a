#pragma once
// Anti-aliased drawing onto a Surface: shapes, images and text, under a current
// transform (uniform scale + translation) and a clip rectangle in device pixels.
// Blending is source-over on premultiplied pixels. Nothing is drawn outside
// the clip, so a caller can repaint just a dirty rectangle.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "igraphics/draw/Color.h"
#include "igraphics/draw/Geometry.h"
#include "igraphics/draw/Paint.h"
#include "igraphics/draw/Path.h"
#include "igraphics/draw/Surface.h"

namespace iplug {
namespace igraphics {
namespace draw {

class Font;
class Image;

enum class HAlign
{
  kLeft = 0,
  kCentre = 1,
  kRight = 2
};
enum class VAlign
{
  kTop = 0,
  kMiddle = 1,
  kBottom = 2
};
enum class LineCap
{
  kButt,
  kRound,
  kSquare
};

class Canvas
{
public:
  explicit Canvas(Surface& target);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Surface& Target() { return mTarget; }

  // Transform and clip state.
  void Save();
  void Restore();  // without a matching Save it does nothing
  void SetTransform(const Transform& t);
  const Transform& GetTransform() const { return mState.transform; }
  void Translate(float dx, float dy);  // in current user units
  void Scale(float s);
  void ClipToRect(const RectI& device);  // intersects with the current clip
  void ResetClip();                      // back to the whole surface
  const RectI& Clip() const { return mState.clip; }

  // Device pixels covering a user rectangle grown by growUnits on every side,
  // rounded outward to whole pixels.
  RectI DeviceRectOutward(const RectF& user, float growUnits = 0.f) const;

  // Replaces the pixels inside the clip (no blending).
  void Clear(Color c);

  void FillRect(const RectF& rc, const Paint& paint);
  void FillRoundedRect(const RectF& rc, float radius, const Paint& paint);
  void StrokeRect(const RectF& rc, float width, const Paint& paint);
  void FillCircle(PointF centre, float r, const Paint& paint);
  void StrokeCircle(PointF centre, float r, float width, const Paint& paint);
  void FillTriangle(PointF a, PointF b, PointF c, const Paint& paint);
  void FillPolygon(const PointF* pts, size_t count, const Paint& paint);
  void StrokeLine(PointF a, PointF b, float width, const Paint& paint, LineCap cap = LineCap::kButt);
  void FillPath(const Path& path, const Paint& paint);

  // Draws the source rectangle (image pixels) into the destination (user units).
  // Magnification filters bilinearly, minification averages the covered area;
  // an unscaled draw at whole-pixel offsets copies the pixels exactly. Samples
  // never leave the source rectangle, so neighbouring strip frames don't bleed.
  void DrawImage(const Image& image, const RectI& src, const RectF& dst, float alpha = 1.f);

  // Text in a box: size in user units (see Font), aligned horizontally and
  // vertically inside the box. Text is not clipped to the box, only to the clip.
  void DrawText(const Font& font, std::string_view utf8, float size, Color color, const RectF& box,
                HAlign h = HAlign::kLeft, VAlign v = VAlign::kTop);

private:
  struct State
  {
    Transform transform;
    RectI clip;
  };

  void FillDeviceContours(const std::vector<std::vector<PointF>>& contours, const Paint& paint);
  std::vector<std::vector<PointF>>& ScratchContours(size_t count);
  void FillDeviceRect(const RectF& outer, const RectF* inner, const Paint& paint);
  void DrawMagnified(const Image& image, const RectI& src, const RectI& win, float alpha);

  Surface& mTarget;
  State mState;
  std::vector<State> mStack;

  // Buffers reused between calls so that drawing doesn't allocate per shape.
  struct Scratch;
  std::unique_ptr<Scratch> mScratch;
};

}  // namespace draw
}  // namespace igraphics
}  // namespace iplug
