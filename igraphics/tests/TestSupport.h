#pragma once
// Shared fixtures of the graphics tests: a delegate that records what the
// editor sends towards the host, an installable fake resource table, small
// generated PNG strips and a control that records what reaches it.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "igraphics/IControl.h"
#include "igraphics/IGEditorDelegate.h"
#include "igraphics/IGraphics.h"
#include "igraphics/IGraphicsResources.h"
#include "igraphics/draw/Png.h"
#include "igraphics/platform/IGraphicsHeadless.h"

namespace testsupport {

using namespace iplug::igraphics;

// The editor size of the tests, in editor units; scales go from half to twice.
constexpr int kTestWidth = 400;
constexpr int kTestHeight = 300;

struct RecordingDelegate : IGEditorDelegate
{
  explicit RecordingDelegate(int nParams = 4) : IGEditorDelegate(nParams)
  {
    SetEditorSize(kTestWidth, kTestHeight);
    SetEditorSizeLimits(kTestWidth / 2, kTestWidth * 2, kTestHeight / 2, kTestHeight * 2);
    for (int i = 0; i < nParams; ++i)
      ParamAt(i)->ParamInitContinuous("p", 0., 0., 1., 0.001, "");
  }

  void BeginInformHostOfParamChangeFromUI(int idx) override { log.push_back("begin " + std::to_string(idx)); }
  void EndInformHostOfParamChangeFromUI(int idx) override { log.push_back("end " + std::to_string(idx)); }
  void SendParameterValueFromUI(int idx, double v) override
  {
    log.push_back("value " + std::to_string(idx) + " " + std::to_string(v));
    IGEditorDelegate::SendParameterValueFromUI(idx, v);
  }
  void RequestParamContextMenuFromUI(int idx, float x, float y) override
  {
    log.push_back("menu " + std::to_string(idx) + " " + std::to_string(int(x)) + "," +
                  std::to_string(int(y)));
  }
  bool EditorResizeFromUI(int w, int h, bool platform) override
  {
    resizes.push_back({w, h});
    SetEditorSize(w, h);
    return platform;
  }

  std::vector<std::string> log;
  std::vector<std::pair<int, int>> resizes;
};

// A fake module resource table; installed for the lifetime of the object.
class FakeResources
{
public:
  FakeResources() { mPrevious = SetResourceSource(&mSource); }
  ~FakeResources() { SetResourceSource(mPrevious); }

  // name: stored name including quotes, or nullptr for an integer identifier.
  void Add(const char* type, const char* name, std::vector<uint8_t> bytes)
  {
    mBytes.push_back(std::make_unique<std::vector<uint8_t>>(std::move(bytes)));
    mNames.push_back(name ? std::make_unique<std::string>(name) : nullptr);
    mTypes.push_back(std::make_unique<std::string>(type));
    mTable.push_back(EmbeddedResource{mTypes.back()->c_str(),
                                      mNames.back() ? mNames.back()->c_str() : nullptr, mBytes.back()->data(),
                                      mBytes.back()->size()});
    mSource = EmbeddedResourceSource(mTable.data(), mTable.size());
  }

private:
  std::vector<std::unique_ptr<std::vector<uint8_t>>> mBytes;
  std::vector<std::unique_ptr<std::string>> mNames;
  std::vector<std::unique_ptr<std::string>> mTypes;
  std::vector<EmbeddedResource> mTable;
  EmbeddedResourceSource mSource;
  const IResourceSource* mPrevious = nullptr;
};

// Straight-alpha colour of frame k (from 1) of a generated strip.
inline iplug::igraphics::draw::Color FrameColor(int k, uint8_t alpha = 255)
{
  return iplug::igraphics::draw::Color(alpha, static_cast<uint8_t>(10 * k), static_cast<uint8_t>(200 - k),
                                       static_cast<uint8_t>(3 * k));
}

// PNG of a vertical strip of nFrames solid frames, frame k in FrameColor(k).
inline std::vector<uint8_t> StripPng(int w, int frameH, int nFrames, uint8_t alpha = 255)
{
  iplug::igraphics::draw::Surface s(w, frameH * nFrames);
  for (int k = 1; k <= nFrames; ++k)
  {
    const auto p = iplug::igraphics::draw::Premultiply(FrameColor(k, alpha));
    for (int y = (k - 1) * frameH; y < k * frameH; ++y)
      for (int x = 0; x < w; ++x)
        std::memcpy(s.Row(y) + x * 4, &p, 4);
  }
  return iplug::igraphics::draw::EncodePng(s);
}

// A control that fills its rectangle and logs what reaches it.
struct ProbeControl : IControl
{
  ProbeControl(const IBounds& b, int param = kNoParameter, IColor c = COLOR_RED)
    : IControl(b, param),
      color(c)
  {}
  ProbeControl(const IBounds& b, std::initializer_list<int> params) : IControl(b, params) {}

  void Draw(IGraphics& g) override
  {
    ++draws;
    g.FillRect(color, GetRECT());
  }
  void OnMouseDown(float x, float y, const IMouseMod&) override { log.push_back("down"); }
  void OnMouseUp(float, float, const IMouseMod&) override { log.push_back("up"); }
  void OnMouseDrag(float, float, float dX, float dY, const IMouseMod&) override { log.push_back("drag"); }
  void OnMouseDblClick(float, float, const IMouseMod&) override
  {
    log.push_back(IsHeldByMouse() ? "dbl held" : "dbl");
  }
  void OnMouseWheel(float, float, const IMouseMod&, float d) override
  {
    log.push_back("wheel " + std::to_string(int(d)));
  }
  void OnInit() override { log.push_back("init"); }
  void OnResize() override { log.push_back("resize"); }
  void OnRescale() override { log.push_back("rescale"); }
  void OnAttached() override { log.push_back("attached " + std::to_string(GetUI()->GetControlIdx(this))); }

  IColor color;
  int draws = 0;
  std::vector<std::string> log;
};

inline std::unique_ptr<IGraphics> MakeGraphics(RecordingDelegate& dlg, int w = kTestWidth,
                                               int h = kTestHeight, float scale = 1.f)
{
  return std::make_unique<IGraphics>(dlg, w, h, 60, scale, nullptr, std::make_unique<IGraphicsHeadless>());
}

inline IGraphicsHeadless& Headless(IGraphics& g)
{
  return static_cast<IGraphicsHeadless&>(g.GetPlatform());
}

inline int kParent = 0;  // any non-null pointer serves as the parent window

}  // namespace testsupport
