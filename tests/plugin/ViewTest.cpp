// The editor view's answers before it is attached to any window.

#include <gtest/gtest.h>

#include <limits>

#include "FlarnInstance.h"
#include "vst3/iplugview.h"

using namespace Steinberg;

namespace {
// plug is initialised from flarn, which works only because flarn is declared before it and members
// are built in declaration order. Each test gets its own unhosted instance and view, and TearDown
// releases the view.
class ViewTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Only the name "editor" yields a view; the assertion ends the test before its body runs if it
    // does not.
    view = plug->createView("editor");
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override { view->release(); }
  flarn_test::Flarn flarn{flarn_test::Unhosted{}};
  Zarvo_Flarn* plug = flarn.plug;
  IPlugView* view = nullptr;
};
}  // namespace

TEST_F(ViewTest, OnlyTheEditorViewExists)
{
  EXPECT_EQ(plug->createView("other"), nullptr);
  EXPECT_EQ(plug->createView(nullptr), nullptr);
}

TEST_F(ViewTest, ReportsTheFullEditorSizeUntilTheEditorScalesIt)
{
  // Nonzero starting fields show that getSize overwrites all four rather than leaving some.
  ViewRect r{1, 2, 3, 4};
  ASSERT_EQ(view->getSize(&r), kResultTrue);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 650);
  EXPECT_EQ(r.bottom, 170);
  EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
}

TEST_F(ViewTest, AcceptsOnlyWindowsParentsAndCannotBeResizedByTheHost)
{
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultTrue);
  // Only the exact Windows identifier is accepted; a lowercase spelling and the empty string are
  // refused.
  for (FIDString other : {kPlatformTypeNSView, kPlatformTypeX11EmbedWindowID, "hwnd", ""})
    EXPECT_EQ(view->isPlatformTypeSupported(other), kResultFalse) << other;
  EXPECT_EQ(view->isPlatformTypeSupported(nullptr), kResultFalse);
  EXPECT_EQ(view->canResize(), kResultFalse);
}

TEST_F(ViewTest, SizeConstraintClampsIntoHalfToTwiceTheEditor)
{
  constexpr int32 kMin = std::numeric_limits<int32>::min();
  constexpr int32 kMax = std::numeric_limits<int32>::max();
  struct Row
  {
    ViewRect in, out;
  };
  // Width is clamped into 325..1300 and height into 85..340, with left and top kept. For example,
  // {10,20,300,120} is 290 wide, so it grows to 325, giving right 335, while its height of 100
  // stays. {5,5,0,0} has width and height -5, which clamp to 325 and 85, giving right 330 and
  // bottom 90. In the last row, left plus 325 would not fit in int32, and the rectangle is
  // expected back unchanged.
  const Row rows[] = {
      {{0, 0, 2000, 50}, {0, 0, 1300, 85}},
      {{10, 20, 300, 120}, {10, 20, 335, 120}},
      {{10, 20, 530, 156}, {10, 20, 530, 156}},
      {{0, 0, 325, 85}, {0, 0, 325, 85}},
      {{0, 0, 1300, 340}, {0, 0, 1300, 340}},
      {{5, 5, 0, 0}, {5, 5, 330, 90}},  // inverted rectangle: clamped from its (negative) size
      // Sizes beyond 32 bits are still too large, and the corner never wraps around.
      {{-2000000000, 0, 2000000000, 100}, {-2000000000, 0, -1999998700, 100}},
      {{kMin, kMin, kMax, kMax}, {kMin, kMin, kMin + 1300, kMin + 340}},
      {{kMax - 10, kMax - 10, kMax, kMax}, {kMax - 10, kMax - 10, kMax, kMax}},
  };
  for (const Row& row : rows)
  {
    ViewRect r = row.in;
    // The answer is kResultTrue whether or not the rectangle was changed.
    EXPECT_EQ(view->checkSizeConstraint(&r), kResultTrue);
    EXPECT_EQ(r.left, row.out.left);
    EXPECT_EQ(r.top, row.out.top);
    EXPECT_EQ(r.right, row.out.right);
    EXPECT_EQ(r.bottom, row.out.bottom);
  }
  EXPECT_EQ(view->checkSizeConstraint(nullptr), kInvalidArgument);
}

TEST_F(ViewTest, AnswersContentScaleSupportOnTheSameObject)
{
  IPlugViewContentScaleSupport* scale = nullptr;
  // The view itself answers for the content-scale interface. The reference this adds is dropped by
  // the release below.
  ASSERT_EQ(view->queryInterface(IPlugViewContentScaleSupport::iid.data(), reinterpret_cast<void**>(&scale)),
            kResultOk);
  ASSERT_NE(scale, nullptr);
  scale->release();
}
