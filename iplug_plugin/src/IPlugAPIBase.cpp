/*
 * Joins the plug-in's parameter, preset and editor bases to the host-facing side. The constructor
 * copies the definition's names, codes and editor size settings. An edit from the editor goes to
 * SetParameterValue, which writes the parameter, tells the host and runs the plug-in hook, and
 * then to the base class for the UI hook. Values meant for the editor are queued by
 * QueueValueForEditor and delivered only on the idle timer's tick, which also empties the MIDI and
 * SysEx queues before OnIdleTick. The timer's callback holds this object, so the timer has to be
 * gone before the object is.
 */
#include "iplug/IPlugAPIBase.h"

#include <cmath>

#include "iplug/IPlugUtilities.h"

namespace iplug {

IPlugAPIBase::IPlugAPIBase(const PluginDefinition& config)
  : IPluginBase(config.paramCount, config.presetCount)
{
  // Strings longer than a buffer are cut to fit it; the host-name test shows a 128-byte buffer
  // keeping 127 characters.
  CopyTruncated(mEffectName, sizeof(mEffectName), config.effectName);
  CopyTruncated(mProductLabel, sizeof(mProductLabel), config.productLabel);
  CopyTruncated(mVendorName, sizeof(mVendorName), config.vendorName);
  CopyTruncated(mBundleIdentifier, sizeof(mBundleIdentifier), config.bundleIdentifier);
  mVersionWord = config.versionWord;
  mClassCode = config.classCode;
  mVendorCode = config.vendorCode;
  mHasEditor = config.hasEditor;
  mHostCanResize = config.hostCanResize;
  SetEditorSize(config.editorWidth, config.editorHeight);
  SetEditorSizeLimits(config.editorMinWidth, config.editorMaxWidth, config.editorMinHeight,
                      config.editorMaxHeight);
}

IPlugAPIBase::~IPlugAPIBase()
{
  // The tick uses the queues, the parameters and the editor side: it must be
  // stopped (under the timer-list lock, so no tick is running) before any of
  // them goes.
  DestroyTimer();
}

void IPlugAPIBase::CreateTimer(bool held)
{
  // A second call keeps the existing timer, so each instance lists at most one timer.
  if (mTimer)
    return;
  // A timer created held is released later by StartIdleTicks.
  mTimer.reset(Timer::Create([this](Timer& t) { OnTimer(t); }, kIdleTimerIntervalMs, held));
}

void IPlugAPIBase::StartIdleTicks()
{
  if (mTimer)
    mTimer->SetHeld(false);
}

void IPlugAPIBase::DestroyTimer()
{
  if (mTimer)
  {
    mTimer->Stop();
    mTimer.reset();
  }
}

void IPlugAPIBase::OnTimer(Timer& timer)
{
  ParamTuple entry;
  // The queue is emptied even without an editor, so values queued then are thrown away rather than
  // kept for later.
  while (mParamChangeToEditor.Pop(entry))
    if (mHasEditor)
      SendValueToEditor(entry.idx, entry.value, false);

  // This plug-in takes and emits no MIDI: these stay empty, but are drained
  // so that nothing could ever pile up in them.
  IMidiMsg msg;
  while (mMidiMsgsFromProcessor.Pop(msg))
  {}
  while (mMidiMsgsFromEditor.Pop(msg))
  {}
  ISysEx sysEx;
  while (mSysExFromProcessor.Pop(sysEx))
  {}
  while (mSysExFromEditor.Pop(sysEx))
  {}

  // Runs after the queues are emptied, so the idle hook sees an editor that is already up to date.
  OnIdleTick();
}

void IPlugAPIBase::QueueValueForEditor(int idx, double realValue)
{
  mParamChangeToEditor.Push(ParamTuple{idx, realValue});  // full: dropped
}

void IPlugAPIBase::SetParameterValue(int idx, double normalizedValue)
{
  IParam* param = ParamAt(idx);
  // The check comes before any write, so a bad slot or a NaN reaches neither the parameter nor the
  // host.
  if (!param || std::isnan(normalizedValue))
    return;
  param->ParamSetNormalised(normalizedValue);
  // The host hears of the change after the value is stored and before the plug-in's own hook runs.
  InformHostOfParamChange(idx, normalizedValue);
  OnParamChange(idx, kSourceUI);
}

void IPlugAPIBase::BeginInformHostOfParamChangeFromUI(int paramIdx)
{
  BeginInformHostOfParamChange(paramIdx);
}

void IPlugAPIBase::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  // The base class call comes second, so the UI hook runs after the host and plug-in have the new
  // value.
  SetParameterValue(paramIdx, normalizedValue);
  IPluginBase::SendParameterValueFromUI(paramIdx, normalizedValue);
}

void IPlugAPIBase::EndInformHostOfParamChangeFromUI(int paramIdx)
{
  EndInformHostOfParamChange(paramIdx);
}

bool IPlugAPIBase::EditorResizeFromUI(int viewWidth, int viewHeight, bool needsPlatformResize)
{
  bool result = true;
  // The host is asked to resize only when a platform resize is wanted, an editor exists and the
  // size differs from the stored one; otherwise the result stays true.
  if (needsPlatformResize && mHasEditor && (viewWidth != GetEditorWidth() || viewHeight != GetEditorHeight()))
    result = EditorResize(viewWidth, viewHeight);
  // The new size is stored even when the host was not asked or refused.
  SetEditorSize(viewWidth, viewHeight);
  return result;
}

void IPlugAPIBase::RequestParamContextMenuFromUI(int paramIdx, float x, float y)
{
  RequestHostContextMenu(paramIdx, x, y);
}

void IPlugAPIBase::SetHost(const char* hostName)
{
  mHost = IdentifyHost(hostName);
}

}  // namespace iplug
