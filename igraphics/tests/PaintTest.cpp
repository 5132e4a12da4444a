// Repainting: clip areas, drawing order, dirty-only repaints, filmstrip
// frames, premultiplied blending and text; the headless window's services.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include "TestSupport.h"
#include "igraphics/IBitmapControl.h"

using namespace testsupport;
namespace draw = iplug::igraphics::draw;

namespace {

// Each test gets a delegate, fake module resources and a graphics context. Window reads the pixels
// of the headless window.
struct PaintFixture : ::testing::Test
{
  RecordingDelegate dlg;
  FakeResources res;
  std::unique_ptr<IGraphics> g = MakeGraphics(dlg);

  const draw::Surface& Window() { return Headless(*g).WindowPixels(); }

  // The embedded font's file among the fake module resources.
  void AddFont()
  {
    std::ifstream in(FLARN_TEST_FONT, std::ios::binary);
    // Stored under the quoted upper-case name, which is the form the resource lookup matches
    // against.
    res.Add("TTF", "\"ROBOTO-REGULAR.TTF\"",
            std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }

  // Dark pixels in the top left 100 x 40, where a TextProbe draws.
  int DarkPixels()
  {
    int n = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 100; ++x)
        n += Window().Pixel(x, y).r < 128;
    return n;
  }
};

struct TextProbe : IControl
{
  using IControl::IControl;
  // Draws black 15-point text, which shows only once a font has been registered.
  void Draw(IGraphics& g) override { g.DrawText(ITextFormat(15.f, COLOR_BLACK), "80%", GetRECT()); }
};

TEST_F(PaintFixture, ClipAreaIsTheRectangleGrownByThreeQuartersWidenedToWholePixels)
{
  auto* c = g->AttachControl(new ProbeControl(IBounds(10, 10, 20, 20)));
  // Expected area: the rectangle 10..20 grown by 0.75 in control units, scaled by zoom times
  // screen scale, then widened outward to whole pixels. Example at zoom 0.8: 9.25..20.75 becomes
  // 7.4..16.6, and widening gives 7..17.
  struct Case
  {
    float scale;
    int screen;
    draw::RectI expected;
  } cases[] = {
      {1.0f, 1, {9, 9, 21, 21}},    // 9.25 .. 20.75
      {0.8f, 1, {7, 7, 17, 17}},    // 7.4 .. 16.6
      {1.0f, 2, {18, 18, 42, 42}},  // 18.5 .. 41.5
      {0.6f, 2, {11, 11, 25, 25}},  // 11.1 .. 24.9
  };
  ASSERT_TRUE(g->OpenWindow(&kParent));
  for (const Case& k : cases)
  {
    g->SetScreenScale(k.screen);
    g->GraphicsResize(kTestWidth, kTestHeight, k.scale);
    EXPECT_EQ(g->ControlClipArea(*c), k.expected) << k.scale << " x" << k.screen;
  }
}

TEST_F(PaintFixture, RepaintsOnlyDirtyAreasInAttachOrder)
{
  auto* back = static_cast<ProbeControl*>(
      g->AttachControl(new ProbeControl(IBounds(0, 0, kTestWidth, kTestHeight), -1, COLOR_WHITE)));
  auto* under = static_cast<ProbeControl*>(
      g->AttachControl(new ProbeControl(IBounds(100, 100, 120, 120), -1, IColor(255, 0, 0, 255))));
  auto* over = static_cast<ProbeControl*>(
      g->AttachControl(new ProbeControl(IBounds(110, 110, 130, 130), -1, IColor(255, 0, 255, 0))));
  auto* far = static_cast<ProbeControl*>(g->AttachControl(new ProbeControl(IBounds(300, 10, 310, 20))));
  ASSERT_TRUE(g->OpenWindow(&kParent));

  // On the first paint every control is dirty, and all their areas merge into the background's
  // area, so exactly one area is painted.
  EXPECT_EQ(g->PaintDirty(), 1);  // everything merges into the background's area
  EXPECT_EQ(Window().Pixel(115, 115), draw::Color(255, 0, 255, 0));  // later over earlier
  EXPECT_EQ(Window().Pixel(105, 105), draw::Color(255, 0, 0, 255));
  EXPECT_EQ(g->PaintDirty(), 0);

  // Cleared so that PresentedAreas lists only the areas of the next paint.
  Headless(*g).ClearPresentedAreas();
  const int backDraws = back->draws, farDraws = far->draws;
  under->SetDirty(false);
  EXPECT_EQ(g->PaintDirty(), 1);
  // The under control's area: 100..120 grown by 0.75 gives 99.25..120.75, which widens to 99..121.
  EXPECT_EQ(Headless(*g).PresentedAreas()[0], (draw::RectI{99, 99, 121, 121}));
  EXPECT_EQ(back->draws, backDraws + 1);  // beneath it, clipped to the area
  EXPECT_EQ(over->draws > 0, true);
  EXPECT_EQ(far->draws, farDraws);  // untouched

  // A hidden control's area is repainted without it.
  over->Hide(true);
  g->PaintDirty();
  // Where only the hidden control was, the white background shows; at 115,115 the under control's
  // colour shows.
  EXPECT_EQ(Window().Pixel(125, 125), draw::Color(255, 255, 255, 255));
  EXPECT_EQ(Window().Pixel(115, 115), draw::Color(255, 0, 0, 255));
}

TEST_F(PaintFixture, BitmapControlShowsTheFrameOfItsValueFromTheRightRows)
{
  // A strip of 101 frames of 6 by 4 pixels, which the handle's frame height of 4 confirms.
  res.Add("PNG", "\"STRIP.PNG\"", StripPng(6, 4, 101));
  const IBitmapHandle strip = g->AcquireBitmap("strip.png", 101, false, 1);
  ASSERT_EQ(strip.FH(), 4);
  // The control takes its size from one frame and is placed at 20,30.
  auto* ctrl = g->AttachControl(new IBitmapControl(20.f, 30.f, strip, 1));
  EXPECT_EQ(ctrl->GetRECT(), IBounds(20, 30, 26, 34));
  ASSERT_TRUE(g->OpenWindow(&kParent));

  struct Case
  {
    double value;
    int frame;
  } cases[] = {{0.0, 1}, {0.004, 1}, {0.005, 2}, {0.5, 51}, {0.64, 65}, {1.0, 101}};
  for (const Case& c : cases)
  {
    ctrl->ReceiveValue(c.value);
    g->PaintDirty();
    const draw::Color expected = FrameColor(c.frame);
    for (int y = 30; y < 34; ++y)
      for (int x = 20; x < 26; ++x)
        ASSERT_EQ(Window().Pixel(x, y), expected) << "value " << c.value << " at " << x << "," << y;
  }
}

TEST(FrameForValue, FollowsTheRoundingRuleAndClips)
{
  // An n of 0 or 1 gives frame 1. Values beyond 0..1 clip to the first or last frame. Example: 125
  // frames at 0.5 gives 62 and frame 63; 101 frames at 0.765 gives 76.5, rounded to 77, and frame
  // 78.
  struct Case
  {
    int n;
    double v;
    int frame;
  } cases[] = {
      {1, 0.7, 1},    {0, 0.7, 1},     {2, 0.49, 1},    {2, 0.5, 2},    {101, 0.5, 51},
      {125, 0.5, 63}, {125, 1.0, 125}, {125, 7.0, 125}, {125, -1.0, 1}, {101, 0.765, 78},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IBitmapBase::FrameForValue(c.n, c.v), c.frame) << c.n << " " << c.v;
}

TEST_F(PaintFixture, TranslucentBitmapBlendsPremultipliedOverWhatIsBeneath)
{
  res.Add("PNG", "\"VEIL.PNG\"", StripPng(10, 10, 1, 80));  // frame 1: (80, 10, 199, 3)
  const IBitmapHandle veil = g->AcquireBitmap("veil.png", 1, false, 1);
  g->AttachControl(new ProbeControl(IBounds(0, 0, 100, 100), -1, IColor(255, 200, 100, 50)));
  auto* overlay = g->AttachControl(new IBitmapControl(10.f, 10.f, veil));
  overlay->SetDisabled(true);  // drawn at full weight all the same
  ASSERT_TRUE(g->OpenWindow(&kParent));
  g->PaintDirty();

  // dst' = src_premul + dst * (1 - a)
  const draw::PremulPixel src = draw::Premultiply(FrameColor(1, 80));
  // The share of the background that is kept, 1 - 80/255, about 0.686. A background channel of 200
  // therefore contributes about 137.
  const double keep = 1.0 - 80.0 / 255.0;
  const draw::PremulPixel got = Window().PixelPremul(15, 15);
  EXPECT_NEAR(got.r, src.r + 200 * keep, 1.0);
  EXPECT_NEAR(got.g, src.g + 100 * keep, 1.0);
  EXPECT_NEAR(got.b, src.b + 50 * keep, 1.0);
  EXPECT_EQ(got.a, 255);
  EXPECT_EQ(Window().Pixel(5, 5), draw::Color(255, 200, 100, 50));  // outside the overlay
}

TEST_F(PaintFixture, TextNeedsARegisteredFont)
{
  g->AttachControl(new ProbeControl(IBounds(0, 0, 100, 40), -1, COLOR_WHITE));
  g->AttachControl(new TextProbe(IBounds(0, 0, 100, 40)));
  ASSERT_TRUE(g->OpenWindow(&kParent));

  ::testing::internal::CaptureStderr();
  g->PaintDirty();
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("No font found - did you forget to load it?"),
            std::string::npos);
  EXPECT_EQ(DarkPixels(), 0);

  AddFont();
  // AcquireFont finds the font through the stored resource name added above.
  ASSERT_TRUE(g->AcquireFont("Roboto-Regular", "Roboto-Regular.ttf"));
  // Everything is marked dirty so that the text repaints with the new font.
  g->SetAllControlsDirty();
  g->PaintDirty();
  EXPECT_GT(DarkPixels(), 20);
  EXPECT_GT(g->MeasureText(ITextFormat(15.f, COLOR_BLACK), "80%"), 10.f);
}

// Editors of several instances in one process: each opening beside an open
// editor uses the font already installed instead of installing another copy,
// and closing it leaves the open editor's text intact.
TEST_F(PaintFixture, EditorsOpenedBesideAnOpenOneShareOneInstalledFont)
{
  AddFont();

  g->AttachControl(new ProbeControl(IBounds(0, 0, 100, 40), -1, COLOR_WHITE));
  g->AttachControl(new TextProbe(IBounds(0, 0, 100, 40)));
  ASSERT_TRUE(g->OpenWindow(&kParent));
  ASSERT_TRUE(g->AcquireFont("Roboto-Regular", "Roboto-Regular.ttf"));
  EXPECT_EQ(IGraphicsHeadless::NInstalledFonts(), 1);
  g->PaintDirty();
  ASSERT_GT(DarkPixels(), 20);
  // A byte copy of the window as first painted, compared against the window after each other
  // editor closes.
  const std::vector<uint8_t> first(Window().Data(), Window().Data() + Window().Stride() * Window().Height());

  for (int i = 0; i < 20; ++i)
  {
    RecordingDelegate otherDlg;
    auto other = MakeGraphics(otherDlg);
    // Each other editor's acquire reuses the font already installed, so the installed count stays
    // at one.
    ASSERT_TRUE(other->AcquireFont("Roboto-Regular", "Roboto-Regular.ttf"));
    EXPECT_EQ(IGraphicsHeadless::NInstalledFonts(), 1) << "opening " << i;
    // Destroying the other editor must leave the font the first editor still draws with.
    other.reset();

    g->SetAllControlsDirty();
    g->PaintDirty();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), Window().Data())) << "after closing " << i;
  }
  EXPECT_EQ(IGraphicsHeadless::NInstalledFonts(), 1);
  g.reset();
  EXPECT_EQ(IGraphicsHeadless::NInstalledFonts(), 0) << "the last editor removes the font";
}

// An editor opened on one thread while the last other one closes on another
// comes either before the closing (and shares the installed font) or after
// it (and installs its own): either way it keeps a font to draw with. The
// fixture's editor is closed first, so the closing one is the last other.
TEST_F(PaintFixture, EditorOpenedWhileTheLastOtherClosesKeepsItsFont)
{
  AddFont();
  // The fixture's editor is destroyed first so that the editor named closing is the last holder of
  // the font.
  g.reset();
  for (int i = 0; i < 300; ++i)
  {
    RecordingDelegate closingDlg, openingDlg;
    std::unique_ptr<IGraphics> closing = MakeGraphics(closingDlg);
    ASSERT_TRUE(closing->AcquireFont("Roboto-Regular", "Roboto-Regular.ttf"));

    std::unique_ptr<IGraphics> opening;
    bool acquired = false;
    std::atomic<bool> started{false};
    // The opener builds its editor and acquires the font while the main thread is destroying the
    // closing editor.
    std::thread opener([&] {
      started = true;
      opening = MakeGraphics(openingDlg);
      acquired = opening->AcquireFont("Roboto-Regular", "Roboto-Regular.ttf");
    });
    while (!started)  // the closing starts as the opening does
      std::this_thread::yield();
    closing.reset();
    opener.join();

    // Whichever order the two took, the opener holds a font, exactly one font is installed, and
    // text can be measured.
    ASSERT_TRUE(acquired) << "iteration " << i;
    ASSERT_EQ(IGraphicsHeadless::NInstalledFonts(), 1) << "iteration " << i;
    ASSERT_GT(opening->MeasureText(ITextFormat(15.f, COLOR_BLACK), "80%"), 10.f) << "iteration " << i;
    opening.reset();
    // Once the opener is gone no editor holds the font, so it has been removed.
    ASSERT_EQ(IGraphicsHeadless::NInstalledFonts(), 0) << "iteration " << i;
  }
}

TEST_F(PaintFixture, FontFailuresReportTheFileName)
{
  // Seven bytes is below the eight-byte minimum for bytes in place, 64 bytes of 1s is not a font,
  // and the third name has no resource at all. All three fail with the same message naming the
  // file.
  res.Add("TTF", "\"SHORT.TTF\"", std::vector<uint8_t>(7, 1));
  res.Add("TTF", "\"GARBAGE.TTF\"", std::vector<uint8_t>(64, 1));
  for (const char* file : {"short.ttf", "garbage.ttf", "missing.ttf"})
  {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(g->AcquireFont("X", file));
    EXPECT_NE(
        ::testing::internal::GetCapturedStderr().find(std::string("Could not locate font ") + file + "\n"),
        std::string::npos);
  }
}

TEST(HeadlessPlatform, RecordsWhatAWindowSystemWouldBeAskedToDo)
{
  RecordingDelegate dlg;
  auto g = MakeGraphics(dlg);
  IGraphicsHeadless& h = Headless(*g);
  EXPECT_EQ(g->OpenWindow(nullptr), nullptr);  // a parent is required
  ASSERT_NE(g->OpenWindow(&kParent), nullptr);
  EXPECT_EQ(g->OpenWindow(&kParent), nullptr);  // already open
  EXPECT_EQ(h.GetFPS(), 60);

  IPopupMenu menu;
  menu.AddItem("100%");
  menu.AddItem("80%", true);
  // With no handler installed, the menu counts as dismissed and -1 comes back.
  EXPECT_EQ(g->CreatePopupMenu(menu, 10, 20), -1);  // no answer: dismissed
  float atX = 0, atY = 0;
  h.SetPopupMenuHandler([&](const IPopupMenu& m, float x, float y) {
    atX = x;
    atY = y;
    // Chooses item 1 when its check mark is set, which the second AddItem did.
    return m.mItems[1].mChecked ? 1 : 0;
  });
  // Screen scale 2 doubles the position passed to the handler: 10,20 arrives as 20,40.
  g->SetScreenScale(2);
  EXPECT_EQ(g->CreatePopupMenu(menu, 10, 20), 1);
  EXPECT_EQ(atX, 20.f);
  EXPECT_EQ(atY, 40.f);
  h.SetPopupMenuHandler([](const IPopupMenu&, float, float) { return 7; });
  EXPECT_EQ(g->CreatePopupMenu(menu, 0, 0), -1);  // out of range answers count as none

  h.SetOnline(false);
  // OpenURL fails while offline, and only the successful call is recorded.
  EXPECT_FALSE(g->OpenURL("https://example.com"));
  h.SetOnline(true);
  EXPECT_TRUE(g->OpenURL("https://example.com"));
  EXPECT_EQ(h.OpenedURLs(), std::vector<std::string>{"https://example.com"});

  // Four events follow: move, hide, move and show. With screen scale still 2, the show returns to
  // the hiding point 5,6 in device pixels.
  g->MoveMouseCursor(5, 6);
  g->HideMouseCursor(true, true);
  g->MoveMouseCursor(50, 60);
  g->HideMouseCursor(false);
  ASSERT_EQ(h.CursorEvents().size(), 4u);
  EXPECT_EQ(h.CursorEvents()[3].kind, IGraphicsHeadless::CursorEvent::kShow);
  EXPECT_EQ(h.CursorEvents()[3].x, 10.f);  // back where it was hidden, device pixels
  EXPECT_EQ(h.CursorEvents()[3].y, 12.f);

  // Closing marks the window closed and empties the surface, and with no window PaintDirty paints
  // nothing.
  g->CloseWindow();
  EXPECT_FALSE(h.WindowIsOpen());
  EXPECT_TRUE(g->GetSurface().Empty());
  EXPECT_EQ(g->PaintDirty(), 0);
}

}  // namespace
