/*
 * Holds the preset slots and moves every parameter's real value to and from a byte chunk.
 * SelectPreset uses SerializeParams to fill an unused slot and the three-argument
 * UnserializeParams to restore a used one, then sends every value to the editor. Each restore,
 * complete or not, ends with NotifyAllParamsChanged.
 */
#include "iplug/IPluginBase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace iplug {

IPluginBase::IPluginBase(int nParams, int nPresets)
  : igraphics::IGEditorDelegate(nParams),
    mPresets(static_cast<size_t>(std::max(nPresets, 0)))
{}

IPluginBase::~IPluginBase() = default;

const IPreset* IPluginBase::GetPreset(int idx) const
{
  return (idx >= 0 && idx < NPresets()) ? &mPresets[static_cast<size_t>(idx)] : nullptr;
}

const char* IPluginBase::GetPresetName(int idx) const
{
  const IPreset* preset = GetPreset(idx);
  return preset ? preset->name : "";
}

bool IPluginBase::SelectPreset(int idx)
{
  if (idx < 0 || idx >= NPresets())
    return false;
  IPreset& preset = mPresets[static_cast<size_t>(idx)];

  if (!preset.used)
  {
    IByteChunk values;
    if (!SerializeParams(values))
      return false;  // the slot stays unused rather than half filled
    // The slot being filled is still named "empty", so only other slots count. Filling slot 2 and
    // then slot 0 gives "user preset 1" and then "user preset 2".
    int nNamed = 0;
    for (const IPreset& p : mPresets)
      if (std::strstr(p.name, "user preset"))
        ++nNamed;
    std::snprintf(preset.name, sizeof(preset.name), "%s %d", "user preset", nNamed + 1);
    preset.chunk = std::move(values);
    preset.used = true;
  }
  else
  {
    int nRead = 0;
    // Fails only when not even one value could be read; a chunk cut short still succeeds with its
    // complete values applied.
    UnserializeParams(preset.chunk, 0, nRead);
    if (nRead == 0)
      return false;
  }

  mCurrentPresetIdx = idx;
  // Runs after a store as well as after a restore, so the editor is refreshed either way.
  SendAllValuesToEditor();
  return true;
}

bool IPluginBase::SerializeParams(IByteChunk& chunk) const
{
  for (int i = 0; i < NParams(); ++i)
  {
    const double value = ParamAt(i)->ParamCurrentValue();
    // On failure the values appended so far stay in the chunk; SelectPreset discards them because
    // it passes a local chunk.
    if (chunk.Put(&value) <= 0)
      return false;
  }
  return true;
}

int IPluginBase::UnserializeParams(const IByteChunk& chunk, int startPos)
{
  int nRead = 0;
  return UnserializeParams(chunk, startPos, nRead);
}

int IPluginBase::UnserializeParams(const IByteChunk& chunk, int startPos, int& nValuesRead)
{
  nValuesRead = 0;
  // A negative start becomes -1, so no value is read and -1 is returned.
  int pos = startPos < 0 ? -1 : startPos;
  for (int i = 0; i < NParams() && pos >= 0; ++i)
  {
    double value = 0.0;
    pos = chunk.Get(&value, pos);
    if (pos < 0)
      break;                           // a value cut short is not applied: the slot keeps what it holds
    ParamAt(i)->ParamSetValue(value);  // ignores NaN
    ++nValuesRead;
  }
  // Runs even when nothing was read, so hooks fire for a failed or empty restore too.
  NotifyAllParamsChanged(kSourcePreset);
  return pos;
}

void IPluginBase::NotifyAllParamsChanged(ParamChangeSource source)
{
  for (int i = 0; i < NParams(); ++i)
  {
    OnParamChange(i, source);
    OnEditorParamChange(i, source);
  }
}

}  // namespace iplug
