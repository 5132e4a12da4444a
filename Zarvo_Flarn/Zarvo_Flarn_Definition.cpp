// The compile-time configuration record of the effect.

#include "Zarvo_Flarn.h"
#include "Zarvo_Flarn_Info.h"

// Builds the record from the two counts passed in and the constants of Zarvo_Flarn_Info.h; the
// constructor passes ParamCount and one preset.
iplug::PluginDefinition MakePluginDefinition(int paramCount, int presetCount)
{
  // The editor limits are half and twice the base size: 650 x 170 gives widths 325 to 1300 and
  // heights 85 to 340. An odd size would round its minimum down, since the halving is integer
  // division.
  return {
      .paramCount = paramCount,
      .presetCount = presetCount,
      .channelIoText = "2-2",  // one stereo input bus, one stereo output bus
      .effectName = kEffectName,
      .productLabel = "",
      .vendorName = kVendorName,
      .versionWord = kVersionWord,
      .classCode = kClassCode,
      .vendorCode = kVendorCode,
      .latencySamples = 0,
      .acceptsMidi = false,
      .emitsMidi = false,
      .handlesMpe = false,
      .customStateChunk = false,
      .pluginKind = iplug::kPluginEffect,
      .hasEditor = true,
      .editorWidth = kEditorWidth,
      .editorHeight = kEditorHeight,
      .editorMinWidth = kEditorWidth / 2,
      .editorMaxWidth = kEditorWidth * 2,
      .editorMinHeight = kEditorHeight / 2,
      .editorMaxHeight = kEditorHeight * 2,
      .hostCanResize = false,
      .bundleIdentifier = "",
  };
}
