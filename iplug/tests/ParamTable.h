#pragma once
// A small parameter table of every kind the framework carries: continuous
// values with a unit, a symmetric range and a whole-number step, a bool-like
// value with and without the stepped flag, two lists, and a slot never
// initialised.

#include "iplug/IEditorDelegate.h"

namespace testparams {

enum
{
  kGain = 0,
  kPan,
  kFreq,
  kSwitch,
  kToggle,
  kMode,
  kSize,
  kUnset,
  kCount
};

inline void InitParamTable(iplug::IEditorDelegate& d)
{
  using iplug::IParam;
  d.ParamAt(kGain)->ParamInitContinuous("Gain", 100, 0, 100, 0.1, "%");
  d.ParamAt(kPan)->ParamInitContinuous("Pan", 0, -6, 6, 0.1);
  d.ParamAt(kFreq)->ParamInitContinuous("Freq", 800, 150, 1000, 1);
  d.ParamAt(kSwitch)->ParamInitContinuous("Switch", 0, 0, 1, 1, "", IParam::kParamNotAutomatable);
  d.ParamAt(kToggle)->ParamInitContinuous("Toggle", 1, 0, 1, 1, "", IParam::kParamStepped);
  d.ParamAt(kMode)->ParamInitList("Mode", 2, 6, "", IParam::kParamNotAutomatable, "",
                                  {"Sine", "Square", "Saw", "Ramp", "Noise", "Pulse"});
  d.ParamAt(kSize)->ParamInitList("Size", 2, 5, "", IParam::kParamNotAutomatable, "",
                                  {"100%", "90%", "80%", "70%", "60%"});
}

}  // namespace testparams
