// Resource lookup by stored name, the bitmap variant search and the
// per-context bitmap cache.

#include <cstdio>
#include <fstream>

#include "TestSupport.h"

using namespace testsupport;

namespace {

// Filler bytes of a given count; their content does not matter to the lookup.
std::vector<uint8_t> Bytes(size_t n)
{
  return std::vector<uint8_t>(n, 0x42);
}

// One lookup: the name and type asked, the expected result, and the location string it should
// leave behind.
struct ResolveCase
{
  const char* name;
  const char* type;
  ResourceLocation expected;
  const char* location;
};

TEST(ResolveResource, FindsStoredNamesByTheirInnerTextIgnoringCase)
{
  FakeResources res;
  // A null name stands for an integer identifier, which lookup by name skips.
  res.Add("PNG", nullptr, Bytes(16));  // integer identifier: never matched
  res.Add("PNG", "\"BACKDROP.PNG\"", Bytes(16));
  res.Add("PNG", "XKNOB.PNGX", Bytes(16));  // first and last character dropped, whatever they are
  res.Add("TTF", "\"ROBOTO-REGULAR.TTF\"", Bytes(16));

  // Matching drops the stored name's first and last characters and compares the rest with the
  // asked name, ignoring case; the type also ignores case. A hit writes the location as the name
  // quoted and lower-cased, and a miss clears it.
  const ResolveCase cases[] = {
      {"backdrop.PNG", "png", kLocationModule, "\"backdrop.png\""},
      {"BACKDROP.png", "PNG", kLocationModule, "\"backdrop.png\""},
      {"knob.png", "png", kLocationModule, "\"knob.png\""},
      {"BACKDROP.png", "ttf", kLocationNone, ""},  // wrong type
      {"Roboto-Regular.ttf", "tTf", kLocationModule, "\"roboto-regular.ttf\""},
      {"BACKDROP", "png", kLocationNone, ""},          // no partial matches
      {"\"BACKDROP.PNG\"", "png", kLocationNone, ""},  // quotes are not part of the name
      {"", "png", kLocationNone, ""},
      {nullptr, "png", kLocationNone, ""},
      {"missing.png", "png", kLocationNone, ""},
  };
  for (const ResolveCase& c : cases)
  {
    // Seeded with a non-empty value so that each miss shows it clears the string.
    std::string location = "stale";
    EXPECT_EQ(ResolveResource(c.name, c.type, location, nullptr), c.expected) << (c.name ? c.name : "null");
    EXPECT_EQ(location, c.location) << (c.name ? c.name : "null");
  }
}

TEST(ResolveResource, FallsBackToAFilePath)
{
  FakeResources res;
  const std::string path = "resolve_fallback_test.png";
  // A real file on disk whose name has no resource, so the lookup returns the path itself.
  std::ofstream(path) << "not really a png";
  std::string location;
  EXPECT_EQ(ResolveResource(path.c_str(), "png", location, nullptr), kLocationFile);
  EXPECT_EQ(location, path);
  // Removed afterwards so that test runs do not leave the file behind.
  std::remove(path.c_str());
}

TEST(LoadResourceBytes, GivesBytesInPlaceOnlyFromEightBytesUp)
{
  FakeResources res;
  res.Add("PNG", "\"SEVEN.PNG\"", Bytes(7));
  res.Add("PNG", "\"EIGHT.PNG\"", Bytes(8));

  // LoadResourceBytes takes the location in its quoted, lower-cased form.
  const uint8_t* data = nullptr;
  size_t size = 0;
  // Seven bytes fails and leaves data null, while eight bytes succeeds with size 8.
  EXPECT_FALSE(LoadResourceBytes("\"seven.png\"", "png", nullptr, data, size));
  EXPECT_EQ(data, nullptr);
  ASSERT_TRUE(LoadResourceBytes("\"eight.png\"", "png", nullptr, data, size));
  EXPECT_EQ(size, 8u);
  // Unknown and null names fail as well.
  EXPECT_FALSE(LoadResourceBytes("\"none.png\"", "png", nullptr, data, size));
  EXPECT_FALSE(LoadResourceBytes(nullptr, "png", nullptr, data, size));
}

TEST(NextScaleToTry, GivesTheDocumentedOrders)
{
  struct Case
  {
    int target;
    std::vector<int> order;
  } cases[] = {{1, {1, 2}}, {2, {2, 1}}, {3, {3, 2, 1}}, {4, {4, 2, 1}}};
  for (const Case& c : cases)
  {
    std::vector<int> tried;
    for (int s = c.target; s >= 1; s = NextScaleToTry(s, c.target))
      tried.push_back(s);
    EXPECT_EQ(tried, c.order) << "target " << c.target;
  }
}

// A context over a fake table, with the window closed.
struct BitmapFixture : ::testing::Test
{
  RecordingDelegate dlg;
  FakeResources res;
  std::unique_ptr<IGraphics> g = MakeGraphics(dlg);
};

TEST_F(BitmapFixture, VariantSearchFindsTheFirstScaleInOrderAndSizesTheHandleByIt)
{
  // Variants are stored as name@NX, with the scale placed before the extension.
  res.Add("PNG", "\"BOTH.PNG\"", StripPng(10, 10, 1));
  res.Add("PNG", "\"BOTH@2X.PNG\"", StripPng(20, 20, 1));
  res.Add("PNG", "\"ONLY2@2X.PNG\"", StripPng(40, 20, 1));
  res.Add("PNG", "\"ONLY3@3X.PNG\"", StripPng(30, 60, 1));
  res.Add("PNG", "\"ONLY3.PNG\"", StripPng(7, 7, 1));

  // The handle's size is the found bitmap's pixel size divided by its scale. Example: only2@2x is
  // 40 by 20 at scale 2, giving 20 by 10; only3@3x is 30 by 60 at scale 3, giving 10 by 20.
  struct Case
  {
    const char* name;
    int target;
    int foundScale, w, h;
  } cases[] = {
      {"both.png", 1, 1, 10, 10},  {"both.png", 2, 2, 10, 10},
      {"both.png", 3, 2, 10, 10},                              // 3 is missing, 2 comes next
      {"only2.png", 1, 2, 20, 10},                             // target 1 still tries 2
      {"only3.png", 3, 3, 10, 20}, {"only3.png", 2, 1, 7, 7},  // 2 then 1; 3 is never tried
  };
  for (const Case& c : cases)
  {
    const IBitmapHandle h = g->AcquireBitmap(c.name, 1, false, c.target);
    ASSERT_NE(h.GetAPIBitmap(), nullptr) << c.name << " @" << c.target;
    EXPECT_EQ(h.GetScale(), c.foundScale) << c.name << " @" << c.target;
    EXPECT_EQ(h.W(), c.w) << c.name << " @" << c.target;
    EXPECT_EQ(h.H(), c.h) << c.name << " @" << c.target;
  }
}

TEST_F(BitmapFixture, CacheIsKeyedByNameAndFoundScale)
{
  res.Add("PNG", "\"KNOB.PNG\"", StripPng(5, 5, 4));
  // The same name and target asked twice gives one decode and one shared bitmap.
  const IBitmapHandle a = g->AcquireBitmap("Knob.png", 4, false, 1);
  const IBitmapHandle b = g->AcquireBitmap("Knob.png", 4, false, 1);
  EXPECT_EQ(a.GetAPIBitmap(), b.GetAPIBitmap());
  EXPECT_EQ(g->NBitmapDecodes(), 1);
  EXPECT_EQ(b.N(), 4);
  EXPECT_EQ(b.FH(), 5);
  // The handle keeps the name as it was asked, not as it is stored.
  EXPECT_EQ(b.GetName(), "Knob.png");

  // Asked at 3, found and cached at 1: the next ask at 3 misses and decodes again.
  g->AcquireBitmap("Knob.png", 4, false, 3);
  g->AcquireBitmap("Knob.png", 4, false, 3);
  // Three decodes: one from before and two at target 3, because the cache key uses the found scale
  // 1, not the asked 3.
  EXPECT_EQ(g->NBitmapDecodes(), 3);

  // The name is compared with its case.
  g->AcquireBitmap("KNOB.png", 4, false, 1);
  EXPECT_EQ(g->NBitmapDecodes(), 4);

  // A second context has a cache of its own.
  auto other = MakeGraphics(dlg);
  other->AcquireBitmap("Knob.png", 4, false, 1);
  EXPECT_EQ(other->NBitmapDecodes(), 1);

  // Closing the window empties the cache.
  g->CloseWindow();
  EXPECT_EQ(g->NCachedBitmaps(), 0);
}

TEST_F(BitmapFixture, TargetZeroMeansTheScreenScale)
{
  res.Add("PNG", "\"HI@2X.PNG\"", StripPng(8, 8, 1));
  res.Add("PNG", "\"HI.PNG\"", StripPng(3, 3, 1));
  // A DPI scale of 2 becomes the screen scale once the window opens, so the default target picks
  // the @2x variant.
  Headless(*g).SetDpiScale(2);
  ASSERT_NE(g->OpenWindow(&kParent), nullptr);
  EXPECT_EQ(g->AcquireBitmap("hi.png").GetScale(), 2);
}

TEST_F(BitmapFixture, FailuresGiveEmptyOrZeroSizedHandles)
{
  res.Add("PNG", "\"SHORT.PNG\"", Bytes(7));
  res.Add("PNG", "\"BROKEN.PNG\"", Bytes(100));
  res.Add("TXT", "\"NOTES.TXT\"", Bytes(100));
  res.Add("LOGOPNG", "\"LOGOPNG\"", StripPng(4, 4, 1));

  struct Case
  {
    const char* name;
    bool found;
    bool cached;
  } cases[] = {
      {"missing.png", false, false},
      {"notes.txt", false, false},  // found, but not an image extension
      {"short.png", true, true},    // located, no bytes: a 0 x 0 image
      {"broken.png", true, true},   // undecodable: a 0 x 0 image
  };
  for (const Case& c : cases)
  {
    const int cachedBefore = g->NCachedBitmaps();
    ::testing::internal::CaptureStderr();
    // Three frames are asked for; a failed lookup still returns a handle, just with no bitmap.
    const IBitmapHandle h = g->AcquireBitmap(c.name, 3, false, 1);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(h.GetAPIBitmap() != nullptr, c.found) << c.name;
    EXPECT_EQ(h.W(), 0) << c.name;
    EXPECT_EQ(h.H(), 0) << c.name;
    EXPECT_EQ(g->NCachedBitmaps() - cachedBefore, c.cached ? 1 : 0) << c.name;
    if (!c.found)
    {
      EXPECT_NE(messages.find("Bitmap not found"), std::string::npos) << c.name;
      // When nothing was found, the handle has no frames and an empty name.
      EXPECT_EQ(h.N(), 0) << c.name;
      EXPECT_EQ(h.GetName(), "") << c.name;
    }
  }

  // Without a dot the whole name is the type.
  const IBitmapHandle logo = g->AcquireBitmap("logopng", 1, false, 1);
  // Found under the type LOGOPNG and decoded at its 4-pixel width.
  EXPECT_EQ(logo.W(), 4);
}

}  // namespace
