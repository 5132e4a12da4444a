// Base view: size answers, frame handling without references, interface query.
#include <gtest/gtest.h>

#include "vst3/base/pluginview.h"

using namespace Steinberg;

TEST(PluginViewTest, BaseAnswers)
{
  ViewRect initial(0, 0, 650, 170);
  // The view is owned through its reference count and is ended by the final release at the bottom
  // of the test rather than by delete.
  auto* view = new CPluginView(&initial);
  ViewRect r;
  ASSERT_EQ(view->getSize(&r), kResultTrue);
  EXPECT_EQ(r.getWidth(), 650);
  EXPECT_EQ(r.getHeight(), 170);
  EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
  EXPECT_EQ(view->onSize(nullptr), kInvalidArgument);
  ViewRect bigger(0, 0, 800, 200);
  EXPECT_EQ(view->onSize(&bigger), kResultTrue);
  view->getSize(&r);
  EXPECT_EQ(r.right, 800);

  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kNotImplemented);
  // A null parent is refused before anything is stored, so the view stays unattached.
  EXPECT_EQ(view->attached(nullptr, kPlatformTypeHWND), kInvalidArgument);
  int parent = 0;
  EXPECT_EQ(view->attached(&parent, kPlatformTypeHWND), kResultOk);
  EXPECT_TRUE(view->isAttached());
  EXPECT_EQ(view->removed(), kResultOk);
  EXPECT_FALSE(view->isAttached());

  // The frame is only stored: a reference-counting frame would be touched otherwise.
  auto* frame = reinterpret_cast<IPlugFrame*>(&parent);
  EXPECT_EQ(view->setFrame(frame), kResultTrue);
  EXPECT_EQ(view->plugFrame, frame);
  EXPECT_EQ(view->setFrame(nullptr), kResultTrue);

  EXPECT_EQ(view->canResize(), kResultFalse);
  EXPECT_EQ(view->checkSizeConstraint(&r), kResultFalse);
  EXPECT_EQ(view->onKeyDown(u'a', 0, 0), kResultFalse);
  EXPECT_EQ(view->onWheel(1.f), kResultFalse);

  void* obj = nullptr;
  // A successful query adds a reference, so the release right after it drops the count back to 1
  // instead of ending the view.
  ASSERT_EQ(view->queryInterface(IPlugView::iid.data(), &obj), kResultOk);
  EXPECT_EQ(obj, static_cast<IPlugView*>(view));
  EXPECT_EQ(view->release(), 1u);
  // A refused query adds no reference, so the next release reaches 0 and ends the view.
  EXPECT_EQ(view->queryInterface(IPlugFrame::iid.data(), &obj), kNoInterface);
  EXPECT_EQ(view->release(), 0u);
}
