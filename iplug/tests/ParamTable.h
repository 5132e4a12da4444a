#pragma once
// A fourteen-slot parameter table shaped like the product's, so the tests
// exercise the framework with the values it really carries.

#include "iplug/IEditorDelegate.h"

namespace testparams {

enum
{
  kInput = 0, kAngleX, kAngleY, kFlarn, kFilter, kSoloL, kQ, kMeter,
  kVuMode, kCalibration, kOutput, kAuto, kSize, kSoloR, kCount
};

inline void InitParamTable(iplug::IEditorDelegate& d)
{
  using iplug::IParam;
  d.ParamAt(kSize)->ParamInitList("Size", 2, 5, "", IParam::kParamNotAutomatable, "",
                                  {"100%", "90%", "80%", "70%", "60%"});
  d.ParamAt(kVuMode)->ParamInitList("Vu Mode", 2, 6, "", IParam::kParamNotAutomatable, "",
                                    {"Left In", "Right In", "Left Out", "Right Out", "Mid", "Side"});
  d.ParamAt(kCalibration)->ParamInitList("Calibration", 4, 8, "", IParam::kParamNotAutomatable, "",
                                         {"0 dB", "-4 dB", "-6 dB", "-9 dB", "-11 dB", "-14 dB",
                                          "-16 dB", "-18 dB"});
  d.ParamAt(kInput)->ParamInitContinuous("Input", 100, 0, 100, 0.1, "%");
  d.ParamAt(kAngleX)->ParamInitContinuous("Angle X", 0, -6, 6, 0.1);
  d.ParamAt(kAngleY)->ParamInitContinuous("Angle Y", 0, -6, 6, 0.1);
  d.ParamAt(kFlarn)->ParamInitContinuous("Flarn", 100, 0, 200, 0.1, "%");
  d.ParamAt(kFilter)->ParamInitContinuous("Filter", 800, 150, 1000, 1);
  d.ParamAt(kSoloL)->ParamInitContinuous("Solo L", 0, 0, 1, 1, "", IParam::kParamNotAutomatable);
  d.ParamAt(kSoloR)->ParamInitContinuous("Solo R", 0, 0, 1, 1, "", IParam::kParamNotAutomatable);
  d.ParamAt(kQ)->ParamInitContinuous("Q", 1, 0.1, 12, 0.1);
  d.ParamAt(kOutput)->ParamInitContinuous("Output", 100, 0, 100, 0.1, "%");
  d.ParamAt(kAuto)->ParamInitContinuous("Auto", 1, 0, 1, 1, "", IParam::kParamStepped);
}

} // namespace testparams
