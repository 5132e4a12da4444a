#pragma once
// The compile-time configuration record of a plug-in. The plug-in fills one
// per instance through MakePluginDefinition; the framework copies what it
// needs while it is being constructed and keeps no reference to it.

#include <cstdint>

namespace iplug {

// Per-instance creation arguments; this plug-in format passes none.
struct InstanceArgs {};

enum EPluginKind { kPluginEffect = 0, kPluginInstrument = 1, kPluginMidiEffect = 2 };

struct PluginDefinition
{
  int32_t paramCount = 0;
  int32_t presetCount = 0;
  const char* channelIoText = "";
  const char* effectName = "";
  const char* productLabel = "";
  const char* vendorName = "";
  int32_t versionWord = 0;   // major << 16 | minor << 8 | patch
  int32_t classCode = 0;     // four-character code of the effect
  int32_t vendorCode = 0;    // four-character code of the maker
  int32_t latencySamples = 0;
  bool acceptsMidi = false;
  bool emitsMidi = false;
  bool handlesMpe = false;
  bool customStateChunk = false;
  int32_t pluginKind = kPluginEffect;
  bool hasEditor = false;
  int32_t editorWidth = 0;
  int32_t editorHeight = 0;
  int32_t editorMinWidth = 0;
  int32_t editorMaxWidth = 0;
  int32_t editorMinHeight = 0;
  int32_t editorMaxHeight = 0;
  bool hostCanResize = false;
  const char* bundleIdentifier = "";

  PluginDefinition() = default;

  // Field-wise, in stored order except that hostCanResize follows editorHeight.
  PluginDefinition(int32_t paramCount_, int32_t presetCount_, const char* channelIoText_,
                   const char* effectName_, const char* productLabel_, const char* vendorName_,
                   int32_t versionWord_, int32_t classCode_, int32_t vendorCode_,
                   int32_t latencySamples_, bool acceptsMidi_, bool emitsMidi_, bool handlesMpe_,
                   bool customStateChunk_, int32_t pluginKind_, bool hasEditor_,
                   int32_t editorWidth_, int32_t editorHeight_, bool hostCanResize_,
                   int32_t editorMinWidth_, int32_t editorMaxWidth_, int32_t editorMinHeight_,
                   int32_t editorMaxHeight_, const char* bundleIdentifier_)
    : paramCount(paramCount_), presetCount(presetCount_), channelIoText(channelIoText_),
      effectName(effectName_), productLabel(productLabel_), vendorName(vendorName_),
      versionWord(versionWord_), classCode(classCode_), vendorCode(vendorCode_),
      latencySamples(latencySamples_), acceptsMidi(acceptsMidi_), emitsMidi(emitsMidi_),
      handlesMpe(handlesMpe_), customStateChunk(customStateChunk_), pluginKind(pluginKind_),
      hasEditor(hasEditor_), editorWidth(editorWidth_), editorHeight(editorHeight_),
      editorMinWidth(editorMinWidth_), editorMaxWidth(editorMaxWidth_),
      editorMinHeight(editorMinHeight_), editorMaxHeight(editorMaxHeight_),
      hostCanResize(hostCanResize_), bundleIdentifier(bundleIdentifier_)
  {
  }
};

// Defined by the plug-in: fills the record with its constants.
PluginDefinition MakePluginDefinition(int paramCount, int presetCount);

} // namespace iplug
