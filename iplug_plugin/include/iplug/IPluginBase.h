#pragma once
// Plug-in base: preset slots and the parameter value block shared by saved
// state and presets (8 little-endian bytes per slot, in slot order).

#include <vector>

#include "igraphics/IGEditorDelegate.h"
#include "iplug/IPlugStructs.h"

namespace iplug {

struct IPreset
{
  static constexpr int kMaxNameLength = 63;
  bool used = false;
  char name[kMaxNameLength + 1] = "empty";
  IByteChunk chunk;  // the value block stored at the first selection
};

class IPluginBase : public igraphics::IGEditorDelegate
{
public:
  IPluginBase(int nParams, int nPresets);
  ~IPluginBase() override;

  int NPresets() const { return static_cast<int>(mPresets.size()); }
  // The preset slot, or nullptr outside 0..NPresets()-1.
  const IPreset* GetPreset(int idx) const;
  const char* GetPresetName(int idx) const;  // "" outside the slots
  int GetCurrentPresetIdx() const { return mCurrentPresetIdx; }

  // First selection of a slot stores the current values in it and names it
  // "user preset N"; later selections restore them (with the kSourcePreset
  // pass). On success the slot becomes current and every value is sent to
  // the editor. False for a slot outside the range or a failed store/restore.
  bool SelectPreset(int idx);

  // Appends every slot's current real value; false only when the chunk cannot grow.
  bool SerializeParams(IByteChunk& chunk) const;

  // Sets slot after slot from the chunk starting at startPos, then runs
  // NotifyAllParamsChanged(kSourcePreset). Returns the position after the
  // last value, or -1 when a value's 8 bytes are not all there; such a value
  // and the slots after it keep their values. NaN values are ignored.
  int UnserializeParams(const IByteChunk& chunk, int startPos);

  // For every slot in order: OnParamChange(i, source), then OnEditorParamChange(i, source).
  virtual void NotifyAllParamsChanged(ParamChangeSource source);

private:
  int UnserializeParams(const IByteChunk& chunk, int startPos, int& nValuesRead);

  std::vector<IPreset> mPresets;
  int mCurrentPresetIdx = 0;
};

}  // namespace iplug
