#pragma once

// Zarvo - Flarn: a stereo-image effect. The class is thin: it fills the
// framework's parameter table, owns the processing state of the block routine
// and the meter, and overrides three framework hooks and the destructor.

#include <atomic>

#include "iplug/vst3/IPlugVST3.h"

// Parameter slots: one numbering for the definition, the processing, the
// editor controls, the host's parameter IDs and the saved state.
enum EParams
{
  ParamInput = 0,
  ParamAngleX,
  ParamAngleY,
  ParamFlarn,
  ParamFilter,
  ParamSoloL,
  ParamQ,
  ParamMeter,
  ParamVuMode,
  ParamCalibration,
  ParamOutput,
  ParamAuto,
  ParamSize,
  ParamSoloR,
  ParamCount
};

// The effect's definition record: the two counts and the effect's constants.
iplug::PluginDefinition MakePluginDefinition(int paramCount, int presetCount);

namespace flarn {
struct BlockTargets;
struct SignalState;
struct FrameValues;
struct MeterRun;
}  // namespace flarn

class Zarvo_Flarn final : public iplug::IPlugVST3
{
public:
  explicit Zarvo_Flarn(const iplug::InstanceArgs& args);
  ~Zarvo_Flarn() override;

  void RenderBlock(double** inputs, double** outputs, int nFrames) override;
  void OnIdleTick() override;
  // Editor scale from "Size" and the solo interlock, while an editor is open.
  void OnEditorParamChange(int paramIdx, iplug::ParamChangeSource source) override;

private:
  // The block routine's steps, in the order RenderBlock takes them; inline, so
  // that they compile into it as one routine.
  inline flarn::BlockTargets SetBlockTargets();
  inline void SetTrimTargets(double angleX);
  inline void SetFilterCoefficients(double filterHz, double sampleRate);
  inline void SetGlideAndMeterCoefficients(double sampleRate);
  inline void RenderFrames(const flarn::BlockTargets& targets, double** inputs, double** outputs,
                           int nFrames);
  inline flarn::SignalState LoadSignalState() const;
  inline void StoreSignalState(const flarn::SignalState& s);
  inline void KeepLastFrame(const flarn::FrameValues& last, const flarn::MeterRun& meter);
  inline void ResetNonFiniteStates();

  // Read access for the tests' checks of the processing state; only the tests define it.
  friend class FlarnTestPeer;

  // Processing state: fifty-one doubles in a fixed order, then the meter's
  // hand-off slot. Only the constructor gives them their starting values.
  double mOutGainTarget = 1.0;
  double mMeterCalibrationDb = 0.0;
  double mSideL = 0.0;
  double mSideR = 0.0;
  double mTiltTarget = 0.0;
  double mPreFilterL = 0.0;
  double mPreFilterR = 0.0;
  double mTrimTargetL = 1.0;
  double mTrimTargetR = 1.0;
  double mSmoothCoef = 0.0;
  double mSmoothStep = 0.0;
  double mMeterCoef = 0.0;
  double mMeterStep = 0.0;
  double mMeterDb = 0.0;
  double mMeterCeiling = 0.0;
  double mInGainSmoothed = 0.0;
  double mWidthSmoothed = 0.0;
  double mTrimLSmoothed = 0.0;
  double mTrimRSmoothed = 0.0;
  double mTiltSmoothed = 0.0;
  double mInL = 0.0;
  double mInR = 0.0;
  double mWorkL = 0.0;
  double mWorkR = 0.0;
  double mMid = 0.0;
  double mOutGainSmoothed = 0.0;
  double mAutoGainSmoothed = 0.0;
  double mPassLSmoothed = 0.0;
  double mPassRSmoothed = 0.0;
  double mMeterLevel = 0.0;
  double mFilterOmega = 0.0;
  double mFilterPole = 0.0;
  double mFilterPoleSq = 0.0;
  double mFilterGain = 0.0;
  double mLowL = 0.0;
  double mLowR = 0.0;
  double mVelL = 0.0;
  double mVelR = 0.0;
  double mAutoGainTarget = 1.0;
  double mOutL = 0.0;
  double mOutR = 0.0;
  double mMeterInL = 0.0;
  double mMeterInR = 0.0;
  double mMeterOutL = 0.0;
  double mMeterOutR = 0.0;
  double mMeterMid = 0.0;
  double mMeterSide = 0.0;
  double mMeterSource = 0.0;
  double mMeterBoost = 0.0;
  double mMeterNorm = 0.0;
  double mMeterClamped = 0.0;

  // Latest published meter level; 0.0 means "nothing fresh".
  std::atomic<double> mMeterHandoff{0.0};
  static_assert(std::atomic<double>::is_always_lock_free, "the meter hand-off must be lock-free");
};
