#pragma once
// The compile-time configuration record of a plug-in: an aggregate, filled
// by field name. The plug-in makes one per instance; the framework copies
// what it needs while it is being constructed and keeps no reference to it.

#include <cstdint>

namespace iplug {

// Per-instance creation arguments; this plug-in format passes none.
struct InstanceArgs
{};

enum EPluginKind
{
  kPluginEffect = 0,
  kPluginInstrument = 1,
  kPluginMidiEffect = 2
};

struct PluginDefinition
{
  int32_t paramCount = 0;
  int32_t presetCount = 0;
  const char* channelIoText = "";
  const char* effectName = "";
  const char* productLabel = "";
  const char* vendorName = "";
  int32_t versionWord = 0;  // major << 16 | minor << 8 | patch
  int32_t classCode = 0;    // four-character code of the effect
  int32_t vendorCode = 0;   // four-character code of the maker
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
};

}  // namespace iplug
