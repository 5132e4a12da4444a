#pragma once
// The editor side of a plug-in: owns the parameters, carries values to the
// editor's controls and edits from the editor towards the host, and keeps
// the editor's size and its limits. Everything here runs on the UI thread,
// except reading and writing parameter values.

#include <memory>
#include <vector>

#include "iplug/IParam.h"

namespace iplug {

enum ParamChangeSource
{
  kSourceReset,
  kSourceHost,
  kSourcePreset,
  kSourceUI,
  kSourceEditorDelegate,
  kSourceRecompile,
  kSourceUnknown
};

// "Reset", "Host", "Preset", "UI", "Editor Delegate", "Recompile", "Unknown";
// any other value gives "Unknown".
const char* ParamChangeSourceText(ParamChangeSource source);

class IEditorDelegate
{
public:
  // Creates nParams untouched parameters in slot order (negative counts as 0).
  explicit IEditorDelegate(int nParams);
  virtual ~IEditorDelegate();

  IEditorDelegate(const IEditorDelegate&) = delete;
  IEditorDelegate& operator=(const IEditorDelegate&) = delete;

  // The parameter of a slot, or nullptr outside 0..NParams()-1.
  IParam* ParamAt(int idx);
  const IParam* ParamAt(int idx) const;
  int NParams() const { return static_cast<int>(mParams.size()); }

  // A parameter has changed (any thread for kSourceHost from processing).
  // Traces the change, then calls the plug-in's OnParamChange(paramIdx).
  virtual void OnParamChange(int paramIdx, ParamChangeSource source, int sampleOffset = -1);
  virtual void OnParamChange(int paramIdx) {}

  // Editor-side hook, UI thread only.
  virtual void OnEditorParamChange(int paramIdx, ParamChangeSource source) {}

  // Puts a normalised value on the controls bound to a slot.
  virtual void SendControlValueFromDelegate(int paramIdx, double normalizedValue) {}

  // The controls bound to the slot take the value (converted with
  // ParamToNormalised when !normalized), then OnEditorParamChange runs with
  // kSourceEditorDelegate. The parameter is not written. Bad slots: nothing.
  virtual void SendValueToEditor(int paramIdx, double value, bool normalized);

  // SendValueToEditor for every slot in order, with its current normalised value.
  void SendAllValuesToEditor();

  // Editor size and its limits.
  int GetEditorWidth() const { return mEditorWidth; }
  int GetEditorHeight() const { return mEditorHeight; }
  void SetEditorSize(int width, int height);
  // Each pair is put in order first.
  void SetEditorSizeLimits(int minWidth, int maxWidth, int minHeight, int maxHeight);
  int GetMinEditorWidth() const { return mMinWidth; }
  int GetMaxEditorHeight() const { return mMaxHeight; }
  // True when both lie within the limits (bounds included); otherwise clamps
  // them into the limits and gives false.
  bool ConstrainEditorSize(int& width, int& height) const;

  // Editor window, opened inside the host's parent window.
  virtual void* OpenWindow(void* parent) { return nullptr; }
  virtual void CloseWindow() {}

  // Editor -> host road.
  virtual void BeginInformHostOfParamChangeFromUI(int paramIdx) {}
  // Sets the parameter from the normalised value, then OnEditorParamChange(kSourceUI).
  virtual void SendParameterValueFromUI(int paramIdx, double normalizedValue);
  virtual void EndInformHostOfParamChangeFromUI(int paramIdx) {}
  virtual bool EditorResizeFromUI(int viewWidth, int viewHeight, bool needsPlatformResize) { return false; }
  virtual void RequestParamContextMenuFromUI(int paramIdx, float x, float y) {}

private:
  std::vector<std::unique_ptr<IParam>> mParams;
  int mEditorWidth = 0;
  int mEditorHeight = 0;
  int mMinWidth = 0;
  int mMaxWidth = 0x7FFFFFFF;
  int mMinHeight = 0;
  int mMaxHeight = 0x7FFFFFFF;
};

}  // namespace iplug
