#pragma once
// API base: what every plug-in format shares above the plug-in base: the
// names from the definition, the idle timer with its queues towards the
// editor, user edits reported to the host, and host identification. The
// format glue implements the pure virtual host calls.

#include <cstdint>
#include <memory>

#include "iplug/IPlugHost.h"
#include "iplug/IPlugQueue.h"
#include "iplug/IPlugStructs.h"
#include "iplug/IPluginBase.h"
#include "iplug/PluginDefinition.h"
#include "iplug/Timer.h"

namespace iplug {

class IPlugAPIBase : public IPluginBase
{
public:
  static constexpr uint32_t kIdleTimerIntervalMs = 10;
  static constexpr int kMaxNameLength = 128;

  explicit IPlugAPIBase(const PluginDefinition& config);
  // First stops and unlists the idle timer, then releases the queues and the rest.
  ~IPlugAPIBase() override;

  // Makes this instance's 10 ms idle timer on the calling thread (once).
  // A held timer is listed but its ticks reach nothing until StartIdleTicks().
  void CreateTimer(bool held = false);
  // Lets the held idle timer's ticks reach this instance. A class whose base
  // constructor creates the timer held calls this last in its own
  // constructor, and DestroyTimer() first in its destructor, so that no tick
  // (another thread may tick all timers) meets a half-built or half-destroyed
  // object.
  void StartIdleTicks();
  // Stops the idle timer now (idempotent); the destructor does it too.
  void DestroyTimer();
  bool HasTimer() const { return static_cast<bool>(mTimer); }

  // Idle hook, called at the end of every tick after the queues are drained.
  virtual void OnIdleTick() {}

  // The idle tick: sends every queued value to the editor, drains the MIDI
  // and SysEx queues, then OnIdleTick().
  void OnTimer(Timer& timer);

  // Queues a real value for the editor's next idle tick; dropped when full
  // (the parameter already holds it). One writer: the UI thread.
  void QueueValueForEditor(int idx, double realValue);
  size_t NQueuedValuesForEditor() const { return mParamChangeToEditor.ElementsAvailable(); }

  // A user edit: sets the parameter, tells the host, OnParamChange(kSourceUI).
  // Bad slots and NaN values are ignored.
  void SetParameterValue(int idx, double normalizedValue);

  // Editor -> host road.
  void BeginInformHostOfParamChangeFromUI(int paramIdx) override;
  void SendParameterValueFromUI(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChangeFromUI(int paramIdx) override;
  // Asks the host to resize when needsPlatformResize, the plug-in has an
  // editor and the size differs from the stored one; then stores the size.
  bool EditorResizeFromUI(int viewWidth, int viewHeight, bool needsPlatformResize) override;
  void RequestParamContextMenuFromUI(int paramIdx, float x, float y) override;

  // Calls into the host, implemented by the format glue.
  virtual void BeginInformHostOfParamChange(int idx) = 0;
  virtual void InformHostOfParamChange(int idx, double normalizedValue) = 0;
  virtual void EndInformHostOfParamChange(int idx) = 0;
  virtual bool EditorResize(int viewWidth, int viewHeight) = 0;
  virtual void RequestHostContextMenu(int paramIdx, float x, float y) {}

  bool HasEditor() const { return mHasEditor; }
  bool HostCanResize() const { return mHostCanResize; }
  const char* GetEffectName() const { return mEffectName; }
  const char* GetVendorName() const { return mVendorName; }
  int32_t GetVersionWord() const { return mVersionWord; }
  int32_t GetClassCode() const { return mClassCode; }

  // Host identification by the host's name (see IdentifyHost). Null: unknown.
  void SetHost(const char* hostName);
  EHost GetHost() const { return mHost; }
  bool HostIsWaveLab() const { return mHost == kHostWaveLab; }

private:
  char mEffectName[kMaxNameLength + 1] = {};
  char mProductLabel[kMaxNameLength + 1] = {};
  char mVendorName[kMaxNameLength + 1] = {};
  char mBundleIdentifier[kMaxNameLength + 1] = {};
  int32_t mVersionWord = 0;
  int32_t mClassCode = 0;
  int32_t mVendorCode = 0;
  bool mHasEditor = false;
  bool mHostCanResize = false;
  EHost mHost = kHostUninit;

  IPlugQueue<ParamTuple> mParamChangeToEditor{kParamQueueSize};
  IPlugQueue<IMidiMsg> mMidiMsgsFromEditor{kMidiQueueSize};
  IPlugQueue<IMidiMsg> mMidiMsgsFromProcessor{kMidiQueueSize};
  IPlugQueue<ISysEx> mSysExFromEditor{kSysExQueueSize};
  IPlugQueue<ISysEx> mSysExFromProcessor{kSysExQueueSize};

  // Declared last so that it would also go first if the destructor body did
  // not stop it explicitly.
  std::unique_ptr<Timer> mTimer;
};

}  // namespace iplug
