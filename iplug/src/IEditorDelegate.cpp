/*
 * Holds the parameters and the editor size state behind an editor and routes value changes between
 * the editor and the parameters. Values going to the editor pass through SendValueToEditor, which
 * normalises them, hands them to SendControlValueFromDelegate and then calls OnEditorParamChange;
 * values from the UI set the parameter through its normalised setter and call the same hook with
 * kSourceUI. Indexes outside 0 to NParams() - 1 are ignored.
 */
#include "iplug/IEditorDelegate.h"

#include <algorithm>
#include <utility>

#include "iplug/IPlugLogger.h"

namespace iplug {

const char* ParamChangeSourceText(ParamChangeSource source)
{
  switch (source)
  {
  case kSourceReset:
    return "Reset";
  case kSourceHost:
    return "Host";
  case kSourcePreset:
    return "Preset";
  case kSourceUI:
    return "UI";
  case kSourceEditorDelegate:
    return "Editor Delegate";
  case kSourceRecompile:
    return "Recompile";
  case kSourceUnknown:
    // kSourceUnknown and any value not listed fall through to "Unknown".
    break;
  }
  return "Unknown";
}

IEditorDelegate::IEditorDelegate(int nParams)
{
  // A negative count builds no parameters.
  const int n = std::max(nParams, 0);
  mParams.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    mParams.push_back(std::make_unique<IParam>());
}

IEditorDelegate::~IEditorDelegate() = default;

IParam* IEditorDelegate::ParamAt(int idx)
{
  return (idx >= 0 && idx < NParams()) ? mParams[static_cast<size_t>(idx)].get() : nullptr;
}

const IParam* IEditorDelegate::ParamAt(int idx) const
{
  return (idx >= 0 && idx < NParams()) ? mParams[static_cast<size_t>(idx)].get() : nullptr;
}

void IEditorDelegate::OnParamChange(int paramIdx, ParamChangeSource source, int sampleOffset)
{
  TRACE("idx:%i src:%s\n", paramIdx, ParamChangeSourceText(source));
  // The source and sample offset are only traced; the one-argument overload receives just the
  // index.
  OnParamChange(paramIdx);
}

void IEditorDelegate::SendValueToEditor(int paramIdx, double value, bool normalized)
{
  const IParam* param = ParamAt(paramIdx);
  if (!param)
    return;
  const double normalizedValue = normalized ? value : param->ParamToNormalised(value);
  SendControlValueFromDelegate(paramIdx, normalizedValue);
  OnEditorParamChange(paramIdx, kSourceEditorDelegate);
}

void IEditorDelegate::SendAllValuesToEditor()
{
  for (int i = 0; i < NParams(); ++i)
  {
    const IParam* param = ParamAt(i);
    // Normalised here and passed with true, so SendValueToEditor does not convert it again.
    SendValueToEditor(i, param->ParamToNormalised(param->ParamCurrentValue()), true);
  }
}

void IEditorDelegate::SetEditorSize(int width, int height)
{
  mEditorWidth = width;
  mEditorHeight = height;
}

void IEditorDelegate::SetEditorSizeLimits(int minWidth, int maxWidth, int minHeight, int maxHeight)
{
  // Reversed bounds are swapped: limits (800, 400) store min 400 and max 800.
  mMinWidth = std::min(minWidth, maxWidth);
  mMaxWidth = std::max(minWidth, maxWidth);
  mMinHeight = std::min(minHeight, maxHeight);
  mMaxHeight = std::max(minHeight, maxHeight);
}

bool IEditorDelegate::ConstrainEditorSize(int& width, int& height) const
{
  // Returns true when the size already fits; otherwise each dimension is clamped into its limits
  // and false returned, so 1000x50 with limits 400..800 and 100..600 becomes 800x100.
  if (width >= mMinWidth && width <= mMaxWidth && height >= mMinHeight && height <= mMaxHeight)
    return true;
  width = std::clamp(width, mMinWidth, mMaxWidth);
  height = std::clamp(height, mMinHeight, mMaxHeight);
  return false;
}

void IEditorDelegate::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  IParam* param = ParamAt(paramIdx);
  if (!param)
    return;
  // The parameter maps the value through its shape and constrains it before the change is
  // announced.
  param->ParamSetNormalised(normalizedValue);
  OnEditorParamChange(paramIdx, kSourceUI);
}

}  // namespace iplug
