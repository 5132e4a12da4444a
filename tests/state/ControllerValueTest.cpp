// Values the host reads and sets on the controller side, the preset selector
// behind ID 65537, and values no parameter may take.

#include <limits>

#include "FlarnInstance.h"
#include "StateBytes.h"

using namespace flarn_test;
using namespace Steinberg;
using namespace Steinberg::Vst;

// Output spans 0 to 100, so normalized 0.5 gives 50. The set also queues exactly one value for the
// editor.
TEST(ControllerValues, SetNormalizedSetsTheSlotAndQueuesItForTheEditor)
{
  Flarn f;
  IEditController* c = f.controller();
  EXPECT_EQ(c->setParamNormalized(ParamOutput, 0.5), kResultOk);
  EXPECT_EQ(f.value(ParamOutput), 50.0);
  EXPECT_EQ(c->getParamNormalized(ParamOutput), 0.5);
  EXPECT_EQ(f.plug->NQueuedValuesForEditor(), 1u);

  struct Case
  {
    ParamID id;
    double normalized;
    double real;
  };
  // Stepped slots round to the nearest step. Auto (0..1) takes 0.5 to 1 and 0.49 to 0. Size (0..4)
  // takes 0.125 to 0.5 and then to 1, and 0.1 to 0.4 and then to 0. Solo L has step 1 but no
  // stepped flag, so 0.7 stays 0.7. Out-of-range input clamps: 1.5 gives Input's max of 100, and
  // -3 gives Filter's min of 150.
  const Case cases[] = {
      {ParamAuto, 0.5, 1},    {ParamAuto, 0.49, 0},   {ParamSize, 0.125, 1},
      {ParamSize, 0.1, 0},    {ParamSize, 1.0, 4},    {ParamSoloL, 0.7, 0.7},
      {ParamInput, 1.5, 100}, {ParamFilter, -3, 150}, {ParamMeter, 0.3, 0.3},
  };
  for (const Case& k : cases)
  {
    EXPECT_EQ(c->setParamNormalized(k.id, k.normalized), kResultOk);
    EXPECT_DOUBLE_EQ(f.value(static_cast<int>(k.id)), k.real) << f.label(k.id) << " at " << k.normalized;
  }
}

TEST(ControllerValues, TheEditorQueueDropsWhatDoesNotFitButTheValueHolds)
{
  Flarn f;
  // 600 sets against a queue that holds 512. The value still follows the last set: i = 599 gives
  // 0.99, and 0.99 of 200 is 198.
  for (int i = 0; i < 600; ++i)
    ASSERT_EQ(f.controller()->setParamNormalized(ParamFlarn, (i % 100) / 100.0), kResultOk);
  EXPECT_EQ(f.plug->NQueuedValuesForEditor(), 512u);
  EXPECT_DOUBLE_EQ(f.value(ParamFlarn), 0.99 * 200);

  // After the idle tick empties the queue, a new set is queued again, so values are dropped only
  // while the queue is full.
  iplug::TickAllTimers();  // the idle tick drains it
  EXPECT_EQ(f.plug->NQueuedValuesForEditor(), 0u);
  EXPECT_EQ(f.controller()->setParamNormalized(ParamFlarn, 0.25), kResultOk);
  EXPECT_EQ(f.plug->NQueuedValuesForEditor(), 1u);
}

TEST(ControllerValues, UnknownIdsChangeNothing)
{
  Flarn f;
  // 14 is one past the last slot (0 to 13). The other ids lie around the preset selector's 65537
  // and at the top of the 32-bit range. Reading any of them gives 0.0.
  for (ParamID id : {14u, 100u, 65535u, 65538u, 0xFFFFFFFFu})
  {
    EXPECT_EQ(f.controller()->setParamNormalized(id, 0.5), kResultFalse) << id;
    EXPECT_EQ(f.controller()->getParamNormalized(id), 0.0) << id;
  }
  EXPECT_EQ(f.values(), kDefaults);
  EXPECT_EQ(f.plug->NQueuedValuesForEditor(), 0u);
}

TEST(ControllerValues, ANaNIsIgnoredAndInfinitiesClamp)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Flarn f;
  IEditController* c = f.controller();
  // Bypass is set to 1 first, so a NaN that changed it would show as a value other than 1.0.
  ASSERT_EQ(c->setParamNormalized(kBypassId, 1.0), kResultOk);

  for (ParamID id = 0; id < 14; ++id)
    EXPECT_NE(c->setParamNormalized(id, nan), kResultOk) << f.label(id);
  EXPECT_NE(c->setParamNormalized(kBypassId, nan), kResultOk);
  EXPECT_NE(c->setParamNormalized(kPresetId, nan), kResultOk);
  EXPECT_EQ(f.values(), kDefaults);
  EXPECT_EQ(c->getParamNormalized(kBypassId), 1.0);
  EXPECT_EQ(f.plug->NQueuedValuesForEditor(), 0u) << "a NaN must not reach the editor either";
  EXPECT_FALSE(f.plug->GetPreset(0)->used);

  // Infinities clamp to the range ends: Filter to 1000, Vu Mode to 5, Angle X to -6, and bypass to
  // 0 or 1.
  EXPECT_EQ(c->setParamNormalized(ParamFilter, inf), kResultOk);
  EXPECT_EQ(f.value(ParamFilter), 1000);
  EXPECT_EQ(c->setParamNormalized(ParamVuMode, inf), kResultOk);
  EXPECT_EQ(f.value(ParamVuMode), 5);
  EXPECT_EQ(c->setParamNormalized(ParamAngleX, -inf), kResultOk);
  EXPECT_EQ(f.value(ParamAngleX), -6);
  EXPECT_EQ(c->setParamNormalized(kBypassId, -inf), kResultOk);
  EXPECT_EQ(c->getParamNormalized(kBypassId), 0.0);
  EXPECT_EQ(c->setParamNormalized(kBypassId, inf), kResultOk);
  EXPECT_EQ(c->getParamNormalized(kBypassId), 1.0);
}

// The controller's bypass value is separate from the processor's flag. Setting it leaves
// GetBypassed false and the state's bypass word 0, and it takes 0.3 without rounding.
TEST(ControllerValues, BypassObjectIsNotTheProcessorFlag)
{
  Flarn f;
  EXPECT_EQ(f.controller()->setParamNormalized(kBypassId, 1.0), kResultOk);
  EXPECT_EQ(f.controller()->getParamNormalized(kBypassId), 1.0);
  EXPECT_FALSE(f.plug->GetBypassed());
  EXPECT_EQ(ChunkBypassWord(f.getState()), 0);
  EXPECT_EQ(f.controller()->setParamNormalized(kBypassId, 0.3), kResultOk);
  EXPECT_EQ(f.controller()->getParamNormalized(kBypassId), 0.3);
}

// Selecting the "empty" slot stores the current values and renames the slot. Later selections
// restore what was stored. Each call answers kResultFalse because 65537 is no listed parameter.
TEST(ControllerValues, PresetSelectorStoresFirstAndRestoresLater)
{
  Flarn f;
  IEditController* c = f.controller();
  ASSERT_STREQ(f.plug->GetPresetName(0), "empty");

  for (int i = 0; i < ParamCount; ++i)
    f.Set(i, kDistinct[static_cast<size_t>(i)]);
  EXPECT_EQ(c->setParamNormalized(kPresetId, 0.7), kResultFalse) << "65537 is no listed parameter";
  EXPECT_STREQ(f.plug->GetPresetName(0), "user preset 1");
  EXPECT_EQ(f.values(), kDistinct) << "the first selection only stores";

  for (int i = 0; i < ParamCount; ++i)
    f.Set(i, kDefaults[static_cast<size_t>(i)]);
  // Every value selects the one slot; infinities count as their end.
  for (double v : {0.0, 1.0, std::numeric_limits<double>::infinity(), -5.0})
  {
    EXPECT_EQ(c->setParamNormalized(kPresetId, v), kResultFalse);
    EXPECT_EQ(f.values(), kDistinct) << "selector value " << v;
    // Input is changed after each restore, so the next restore has something to undo.
    f.Set(ParamInput, 1.0);
  }
  EXPECT_STREQ(f.plug->GetPresetName(0), "user preset 1");
  // The preset never reaches the state.
  EXPECT_EQ(f.getState().size(), 116u);
}
