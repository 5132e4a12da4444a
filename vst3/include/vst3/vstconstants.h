// Category, version and sub-category strings used in class registration.
#pragma once

#include "vst3/ipluginbase.h"
#include "vst3/vsttypes.h"

// These category strings are placed in class registration info to mark a component class or a
// controller class.
#define kVstAudioEffectClass "Audio Module Class"
#define kVstComponentControllerClass "Component Controller Class"
#define kVstVersionString "VST 3.6.14"
#define kVstVersionMajor 3
#define kVstVersionMinor 6
#define kVstVersionSub 14
// Packs major, minor and sub version into one byte each: 3 becomes 0x03, 6 becomes 0x06 and 14
// becomes 0x0E, giving 0x03060E.
#define VST_VERSION 0x03060E

namespace Steinberg {
namespace Vst {

// Marks the factory as offering Unicode class info.
constexpr int32 kDefaultFactoryFlags = PFactoryInfo::kUnicode;

namespace PlugType {
// Sub-categories combine with "|", as in "Fx|Spatial".
constexpr CString kFx = "Fx";
constexpr CString kFxSpatial = "Fx|Spatial";
constexpr CString kFxTools = "Fx|Tools";
constexpr CString kFxMastering = "Fx|Mastering";
constexpr CString kFxAnalyzer = "Fx|Analyzer";
constexpr CString kStereo = "Stereo";
constexpr CString kMono = "Mono";
constexpr CString kSurround = "Surround";
constexpr CString kOnlyRealTime = "OnlyRT";
constexpr CString kNoOfflineProcess = "NoOfflineProcess";
constexpr CString kOnlyOfflineProcess = "OnlyOfflineProcess";
}  // namespace PlugType

namespace ViewType {
// Equals the default name of requestOpenEditor and is the name handed to createView.
constexpr CString kEditor = "editor";
}  // namespace ViewType

}  // namespace Vst
}  // namespace Steinberg
