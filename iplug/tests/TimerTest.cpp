/*
 * Tests the global list of timers. Each created timer is listed and fires once per TickAllTimers
 * until Stop or destruction unlists it. A timer's function may stop itself or another timer during
 * a tick.
 */
#include <gtest/gtest.h>

#include <memory>

#include "iplug/Timer.h"

using namespace iplug;

TEST(TimerTest, ListedTimersFireOncePerTickUntilStopped)
{
  const int before = NumListedTimers();
  int a = 0, b = 0;
  std::unique_ptr<Timer> ta(Timer::Create([&](Timer&) { ++a; }, 10));
  std::unique_ptr<Timer> tb(Timer::Create([&](Timer&) { ++b; }, 10));
  ASSERT_TRUE(ta && tb);
  // The interval is 10 ms, but the ticks here are driven by hand, not by time.
  EXPECT_EQ(ta->IntervalMs(), 10u);
  EXPECT_EQ(NumListedTimers(), before + 2);

  TickAllTimers();
  TickAllTimers();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);

  ta->Stop();
  // A second Stop on an already unlisted timer changes nothing.
  ta->Stop();  // idempotent
  EXPECT_EQ(NumListedTimers(), before + 1);
  TickAllTimers();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);

  tb.reset();  // destroying a running timer unlists it
  EXPECT_EQ(NumListedTimers(), before + 1 - 1);
  TickAllTimers();
  EXPECT_EQ(b, 3);
}

TEST(TimerTest, FunctionsMayStopTimersDuringATick)
{
  int selfCount = 0, victimCount = 0;
  std::unique_ptr<Timer> victim;
  std::unique_ptr<Timer> self(Timer::Create(
      [&](Timer& t) {
        ++selfCount;
        t.Stop();
        if (victim)
          victim->Stop();
      },
      10));
  victim.reset(Timer::Create([&](Timer&) { ++victimCount; }, 10));

  TickAllTimers();  // must not deadlock on the list lock it already holds
  TickAllTimers();
  EXPECT_EQ(selfCount, 1);
  // victim was listed, but self's function stopped it during the same pass, so it never fired.
  EXPECT_EQ(victimCount, 0) << "a timer stopped earlier in the same pass does not fire";
}
