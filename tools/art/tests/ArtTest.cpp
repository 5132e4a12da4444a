#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PictureCompare.h"
#include "igraphics/draw/Image.h"

namespace fs = std::filesystem;
using iplug::igraphics::draw::Image;

namespace {
struct Bitmap
{
  const char* name;
  int width, height, frames;
  int colourType;  // PNG header: 6 = RGBA, 2 = RGB
};
const Bitmap kBitmaps[] = {
    {"GUI400.png", 650, 170, 1, 6},     {"Flarns.png", 112, 11312, 101, 6}, {"KnobXY.png", 50, 5050, 101, 6},
    {"KnobSWay.png", 50, 5050, 101, 6}, {"Buttons.png", 40, 80, 2, 6},      {"BCK110.png", 110, 110, 1, 2},
    {"LEDVU.png", 137, 9625, 125, 6},   {"TransXY.png", 110, 110, 1, 6},    {"SizeS.png", 75, 40, 2, 6},
    {"SizeM.png", 70, 16, 1, 6},        {"SizeL.png", 28, 16, 1, 6},
};

std::vector<uint8_t> ReadAll(const fs::path& p)
{
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

fs::path Committed(const char* name)
{
  return fs::path(FLARN_RESOURCES) / name;
}
}  // namespace

TEST(Artwork, CommittedBitmapsHaveTheLayoutsSizesAndFormats)
{
  for (const Bitmap& b : kBitmaps)
  {
    const std::vector<uint8_t> bytes = ReadAll(Committed(b.name));
    ASSERT_GT(bytes.size(), 33u) << b.name;
    // IHDR: bit depth 8, the colour type, no interlace.
    EXPECT_EQ(bytes[24], 8) << b.name;
    EXPECT_EQ(bytes[25], b.colourType) << b.name;
    EXPECT_EQ(bytes[28], 0) << b.name;
    const Image img = Image::Decode(bytes.data(), bytes.size());
    EXPECT_EQ(img.Width(), b.width) << b.name;
    EXPECT_EQ(img.Height(), b.height) << b.name;
    EXPECT_EQ(img.Height() % b.frames, 0) << b.name;
  }
}

TEST(Artwork, StripsFollowTheirFrameRules)
{
  const Image meter = Image::Load(Committed("LEDVU.png").string());
  const Image knob = Image::Load(Committed("KnobSWay.png").string());
  const Image overlay = Image::Load(Committed("TransXY.png").string());
  ASSERT_FALSE(meter.Empty());
  ASSERT_FALSE(knob.Empty());
  ASSERT_FALSE(overlay.Empty());
  // Consecutive frames differ (each value step is visible somewhere); the
  // meter's first frame differs from its second and its last from the one before.
  const auto frameDiffers = [](const Image& img, int n, int a, int b) {
    const int fh = img.Height() / n;
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < img.Width(); ++x)
      {
        const auto p = img.Pixels().PixelPremul(x, (a - 1) * fh + y),
                   q = img.Pixels().PixelPremul(x, (b - 1) * fh + y);
        if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a)
          return true;
      }
    return false;
  };
  // Lit pixels: green, amber or red LEDs are the only saturated bright colours.
  const auto countLit = [&meter](int k, bool hot) {
    const int fh = meter.Height() / 125;
    int n = 0;
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < meter.Width(); ++x)
      {
        const auto c = meter.Pixels().Pixel(x, (k - 1) * fh + y);
        const bool green = c.g > 200 && c.r < 150 && c.b < 150;
        const bool warm = c.r > 230 && c.b < 110;
        n += hot ? warm : (green || warm);
      }
    return n;
  };
  EXPECT_EQ(countLit(1, false), 0);
  EXPECT_GT(countLit(2, false), 0);
  EXPECT_EQ(countLit(106, true), 0);  // colour change from green at frame 107
  EXPECT_GT(countLit(107, true), 0);
  EXPECT_TRUE(frameDiffers(meter, 125, 1, 2));
  EXPECT_TRUE(frameDiffers(meter, 125, 124, 125));
  EXPECT_TRUE(frameDiffers(knob, 101, 1, 101));
  // Overlay: opaque 3-pixel band on the top and left edges, about 80 inside.
  EXPECT_EQ(overlay.Pixels().PixelPremul(50, 2).a, 255);
  EXPECT_EQ(overlay.Pixels().PixelPremul(2, 50).a, 255);
  EXPECT_NEAR(overlay.Pixels().PixelPremul(50, 50).a, 80, 5);
  EXPECT_NEAR(overlay.Pixels().PixelPremul(50, 3).a, 80, 5);
}

namespace {
// Rows of a box that carry print: some pixel differs from the box's median
// brightness by at least half of the box's strongest difference.
int PrintedRows(const Image& img, int l, int t, int r, int b)
{
  const auto luma = [&img](int x, int y) {
    const auto c = img.Pixels().Pixel(x, y);
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  };
  std::vector<float> all;
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x)
      all.push_back(luma(x, y));
  std::nth_element(all.begin(), all.begin() + all.size() / 2, all.end());
  const float ground = all[all.size() / 2];
  std::vector<float> rowPeak;
  for (int y = t; y < b; ++y)
  {
    float peak = 0.f;
    for (int x = l; x < r; ++x)
      peak = std::max(peak, std::abs(luma(x, y) - ground));
    rowPeak.push_back(peak);
  }
  const float strongest = *std::max_element(rowPeak.begin(), rowPeak.end());
  const auto first =
      std::find_if(rowPeak.begin(), rowPeak.end(), [&](float p) { return p >= 0.5f * strongest; });
  const auto last =
      std::find_if(rowPeak.rbegin(), rowPeak.rend(), [&](float p) { return p >= 0.5f * strongest; });
  return static_cast<int>(rowPeak.rend() - last) - static_cast<int>(first - rowPeak.begin());
}
}  // namespace

TEST(Artwork, PrintedTextReadsAtTheDefaultSize)
{
  // Capitals and figures at least 9 units tall: 7 pixels at "Size" 80 %.
  struct Print
  {
    const char* bitmap;
    const char* what;
    int l, t, r, b;
  } const prints[] = {
      {"GUI400.png", "SIZE", 3, 3, 38, 17},
      {"GUI400.png", "ZARVO DSP", 412, 3, 494, 18},
      {"GUI400.png", "ANGLE X", 10, 24, 88, 38},
      {"GUI400.png", "SOLO", 225, 147, 265, 162},
      {"GUI400.png", "FLARN", 320, 153, 382, 168},
      {"GUI400.png", "AUTO", 558, 118, 598, 133},
      {"LEDVU.png", "LEVEL (frame 1)", 80, 4, 128, 20},
      {"LEDVU.png", "-20 ... +3 (frame 1)", 3, 55, 134, 72},
      {"SizeS.png", "SIZE", 18, 5, 44, 16},
  };
  for (const Print& p : prints)
  {
    const Image img = Image::Load(Committed(p.bitmap).string());
    ASSERT_FALSE(img.Empty()) << p.bitmap;
    EXPECT_GE(PrintedRows(img, p.l, p.t, p.r, p.b), 9) << p.bitmap << ": " << p.what;
  }
}

TEST(Artwork, GeneratorReproducesTheCommittedPictures)
{
  // In this build tree, so that two trees testing at once never share it.
  const fs::path out = fs::path(FLARN_TEST_OUTPUT_DIR) / "art-output";
  fs::remove_all(out);
  fs::create_directories(out);
  const std::string cmd = std::string("\"") + FLARN_MAKE_ART + "\" \"" + out.string() + "\" \"" +
                          Committed("Roboto-Regular.ttf").string() + "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // Compared by decoded pixels, so another PNG encoder's bytes still match.
  // FLARN_UPDATE_REFERENCES=1 (or running make_art into the resources folder)
  // regenerates the committed bitmaps; one showing the same picture keeps its bytes.
  const char* update = std::getenv("FLARN_UPDATE_REFERENCES");
  bool allMatch = true;
  for (const Bitmap& b : kBitmaps)
  {
    const std::string difference = flarn_test::PictureDifference(out / b.name, Committed(b.name));
    if (difference.empty())
      continue;
    if (update && std::string(update) == "1")
      fs::copy_file(out / b.name, Committed(b.name), fs::copy_options::overwrite_existing);
    else
    {
      allMatch = false;
      ADD_FAILURE() << b.name << " differs from what the generator makes (kept in " << out
                    << "): " << difference
                    << "; if the change is meant, regenerate with tools/update-references.sh";
    }
  }
  if (allMatch)
    fs::remove_all(out);
}
