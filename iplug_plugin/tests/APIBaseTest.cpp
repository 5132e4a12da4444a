/*
 * Tests IPlugAPIBase through a fake that logs, as text, each call made toward the host and the
 * editor. It checks the settings taken from the definition, the call order for an edit from the
 * editor, when a resize reaches the host, delivery and overflow of the editor queue on idle ticks,
 * timer teardown and host identification by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ParamTable.h"
#include "iplug/IPlugAPIBase.h"

using namespace iplug;
using namespace testparams;

namespace {

// One preset slot, two inputs and two outputs, and a 400x300 editor that may range from 200x150 to
// 800x600.
PluginDefinition TestDefinition(bool hasEditor = true)
{
  return {
      .paramCount = kCount,
      .presetCount = 1,
      .channelIoText = "2-2",
      .effectName = "Test Effect",
      .vendorName = "Test Vendor",
      .versionWord = 0x00010000,
      .classCode = 0x54734566,   // 'TsEf'
      .vendorCode = 0x5473566E,  // 'TsVn'
      .pluginKind = kPluginEffect,
      .hasEditor = hasEditor,
      .editorWidth = 400,
      .editorHeight = 300,
      .editorMinWidth = 200,
      .editorMaxWidth = 800,
      .editorMinHeight = 150,
      .editorMaxHeight = 600,
      .hostCanResize = false,
  };
}

// Fake glue: records every call towards the host and the editor.
class FakeGluePlugin : public IPlugAPIBase
{
public:
  explicit FakeGluePlugin(bool hasEditor = true) : IPlugAPIBase(TestDefinition(hasEditor))
  {
    InitParamTable(*this);
  }

  void BeginInformHostOfParamChange(int idx) override { log.push_back("begin " + std::to_string(idx)); }
  void InformHostOfParamChange(int idx, double n) override
  {
    log.push_back("perform " + std::to_string(idx) + " " + std::to_string(n));
  }
  void EndInformHostOfParamChange(int idx) override { log.push_back("end " + std::to_string(idx)); }
  bool EditorResize(int w, int h) override
  {
    log.push_back("resize " + std::to_string(w) + "x" + std::to_string(h));
    return true;
  }
  void RequestHostContextMenu(int idx, float x, float y) override
  {
    log.push_back("menu " + std::to_string(idx));
  }
  void OnParamChange(int idx) override { log.push_back("plug " + std::to_string(idx)); }
  void OnEditorParamChange(int idx, ParamChangeSource s) override
  {
    // The source is logged as its text ("UI", "Editor Delegate"), so the expected logs show which
    // path ran.
    log.push_back(std::string("hook ") + std::to_string(idx) + " " + ParamChangeSourceText(s));
  }
  void SendControlValueFromDelegate(int idx, double n) override
  {
    log.push_back("control " + std::to_string(idx) + " " + std::to_string(n));
  }
  void OnIdleTick() override { log.push_back("idle"); }

  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(APIBaseTest, TakesItsSettingsFromTheDefinition)
{
  FakeGluePlugin plug;
  EXPECT_EQ(plug.NParams(), kCount);
  EXPECT_EQ(plug.NPresets(), 1);
  EXPECT_STREQ(plug.GetPresetName(0), "empty");
  EXPECT_STREQ(plug.GetEffectName(), "Test Effect");
  EXPECT_STREQ(plug.GetVendorName(), "Test Vendor");
  EXPECT_EQ(plug.GetClassCode(), 0x54734566);
  EXPECT_EQ(plug.GetVersionWord(), 0x00010000);
  EXPECT_TRUE(plug.HasEditor());
  EXPECT_FALSE(plug.HostCanResize());
  EXPECT_EQ(plug.GetEditorWidth(), 400);
  EXPECT_EQ(plug.GetEditorHeight(), 300);
  EXPECT_EQ(plug.GetMinEditorWidth(), 200);
  EXPECT_EQ(plug.GetMaxEditorHeight(), 600);
  // The host stays uninitialised until SetHost is called.
  EXPECT_EQ(plug.GetHost(), kHostUninit);
  EXPECT_EQ(plug.EditorGraphics(), nullptr);
}

TEST(APIBaseTest, EditFromTheEditorReachesHostThenHooks)
{
  FakeGluePlugin plug;
  plug.BeginInformHostOfParamChangeFromUI(kGain);
  // For gain, normalised 0.5 is the real value 50 checked below.
  plug.SendParameterValueFromUI(kGain, 0.5);
  plug.EndInformHostOfParamChangeFromUI(kGain);
  plug.RequestParamContextMenuFromUI(kGain, 1.f, 2.f);
  EXPECT_EQ(plug.ParamAt(kGain)->ParamCurrentValue(), 50.0);
  // Host begin and perform, then the plug-in hook, then the UI hook, then host end; the menu
  // request is simply forwarded.
  EXPECT_EQ(plug.log, (Log{"begin 0", "perform 0 0.500000", "plug 0", "hook 0 UI", "end 0", "menu 0"}));

  plug.log.clear();
  // kCount is one past the last slot.
  plug.SetParameterValue(kCount, 0.5);
  plug.SetParameterValue(-1, 0.5);
  plug.SetParameterValue(kGain, std::nan(""));
  EXPECT_TRUE(plug.log.empty()) << "bad slots and NaN never reach the host";
  EXPECT_EQ(plug.ParamAt(kGain)->ParamCurrentValue(), 50.0);
}

TEST(APIBaseTest, EditorResizeFromUIAsksTheHostOnlyWhenNeeded)
{
  const struct
  {
    bool hasEditor;
    int w, h;
    bool platform;
    Log expected;
  } cases[] = {
      {true, 320, 240, true, {"resize 320x240"}},
      {true, 400, 300, true, {}},   // same as the stored size
      {true, 320, 240, false, {}},  // no platform resize wanted
      {false, 320, 240, true, {}},  // no editor
  };
  for (const auto& c : cases)
  {
    // A new plug-in for each case, so the stored size always starts at 400x300.
    FakeGluePlugin plug(c.hasEditor);
    plug.EditorResizeFromUI(c.w, c.h, c.platform);
    EXPECT_EQ(plug.log, c.expected);
    EXPECT_EQ(plug.GetEditorWidth(), c.w) << "the size is stored either way";
    EXPECT_EQ(plug.GetEditorHeight(), c.h);
  }
}

TEST(APIBaseTest, IdleTickSendsQueuedValuesToTheEditorThenIdles)
{
  const int before = NumListedTimers();
  {
    FakeGluePlugin plug;
    plug.CreateTimer();
    // The second call changes nothing: the list grows by one timer only.
    plug.CreateTimer();  // once per instance
    EXPECT_TRUE(plug.HasTimer());
    EXPECT_EQ(NumListedTimers(), before + 1);

    // The log shows these arriving normalised: gain 50 as 0.5 and freq 2000 as 1.0.
    plug.QueueValueForEditor(kGain, 50.0);
    plug.QueueValueForEditor(kFreq, 2000.0);
    TickAllTimers();
    EXPECT_EQ(plug.log, (Log{"control 0 0.500000", "hook 0 Editor Delegate", "control 2 1.000000",
                             "hook 2 Editor Delegate", "idle"}));
    EXPECT_EQ(plug.ParamAt(kGain)->ParamCurrentValue(), 100.0) << "the editor road writes no value";

    plug.log.clear();
    // Ten more values than the queue holds: it keeps kParamQueueSize, and the tick logs a control
    // and a hook line for each, plus one idle line.
    for (int i = 0; i < kParamQueueSize + 10; ++i)
      plug.QueueValueForEditor(kPan, 1.0);
    EXPECT_EQ(plug.NQueuedValuesForEditor(), static_cast<size_t>(kParamQueueSize));
    TickAllTimers();
    EXPECT_EQ(plug.log.size(), static_cast<size_t>(2 * kParamQueueSize + 1));
    EXPECT_EQ(plug.NQueuedValuesForEditor(), 0u);
  }
  // Destroyed: its timer is off the list, and a tick touches nothing of it.
  EXPECT_EQ(NumListedTimers(), before);
  // The destroyed plug-in's timer is no longer listed, so this tick must reach nothing of it.
  TickAllTimers();
}

TEST(APIBaseTest, WithoutEditorTheTickOnlyDrains)
{
  FakeGluePlugin plug(false);
  plug.CreateTimer();
  // With no editor, the tick discards this value and logs only the idle call.
  plug.QueueValueForEditor(kGain, 50.0);
  TickAllTimers();
  EXPECT_EQ(plug.log, Log{"idle"});
  EXPECT_EQ(plug.NQueuedValuesForEditor(), 0u);
}

// The timer must be stopped before the parts its tick uses are released:
// a tick while a later base destructor runs would reach freed memory.
TEST(APIBaseTest, DestroyTimerStopsTicksBeforeAnythingIsReleased)
{
  int ticks = 0;
  struct CountingPlugin : FakeGluePlugin
  {
    int* ticks = nullptr;
    void OnIdleTick() override { ++*ticks; }
  };
  auto* plug = new CountingPlugin;
  plug->ticks = &ticks;
  plug->CreateTimer();
  TickAllTimers();
  // After this, the second tick counts nothing, so ticks stays at 1.
  plug->DestroyTimer();
  EXPECT_FALSE(plug->HasTimer());
  TickAllTimers();
  EXPECT_EQ(ticks, 1);
  // The destructor's own DestroyTimer then finds no timer and does nothing.
  delete plug;
}

TEST(APIBaseTest, IdentifiesTheHostByTheFirstContainedName)
{
  const struct
  {
    const char* name;
    EHost host;
  } cases[] = {
      {"REAPER", kHostReaper},
      {"Cubase 12", kHostCubase},
      {"Nuendo 12", kHostNuendo},
      {"Ableton Live 11 Suite", kHostAbletonLive},
      {"Bitwig Studio", kHostBitwig},
      {"Studio One", kHostStudioOne},
      {"Ardour", kHostArdour},
      {"Mixbus32C", kHostMixbus},
      {"Harrison Mixbus (Ardour based)", kHostMixbus},
      {"FL Studio 21", kHostFLStudio},
      {"Renoise", kHostRenoise},
      {"WaveLab Elements 10", kHostWaveLabElements},
      {"WaveLab Pro 11", kHostWaveLab},
      {"Reaper WaveLab bridge", kHostReaper},
      {"Some Unknown Host", kHostUnknown},
      {"", kHostUnknown},
      {nullptr, kHostUnknown},
  };
  for (const auto& c : cases)
  {
    FakeGluePlugin plug;
    plug.SetHost(c.name);
    EXPECT_EQ(plug.GetHost(), c.host) << (c.name ? c.name : "(null)");
    // Only kHostWaveLab counts as WaveLab; WaveLab Elements does not.
    EXPECT_EQ(plug.HostIsWaveLab(), c.host == kHostWaveLab) << (c.name ? c.name : "(null)");
  }
  EXPECT_STREQ(HostNameText(kHostWaveLab), "wavelab");
  EXPECT_EQ(HostNameText(kHostUnknown), nullptr);

  // Only the first 127 characters count.
  FakeGluePlugin plug;
  // 127 characters fill the 128-byte buffer, so "reaper" is cut off before the search.
  plug.SetHost((std::string(127, 'x') + "reaper").c_str());
  EXPECT_EQ(plug.GetHost(), kHostUnknown);
}
