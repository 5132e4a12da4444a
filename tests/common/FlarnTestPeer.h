#pragma once

// Read access to the plug-in's processing state, for the tests that check it
// member by member. The class is a friend of Zarvo_Flarn; only the tests define it.

#include <cstring>
#include <string>

#include "Zarvo_Flarn.h"

namespace flarn_test {

// The fifty-one processing members, in their declared order.
#define FLARN_STATE_MEMBERS(X)                                                                               \
  X(mOutGainTarget)                                                                                          \
  X(mMeterCalibrationDb) X(mSideL) X(mSideR) X(mTiltTarget) X(mPreFilterL) X(mPreFilterR) X(mTrimTargetL)    \
      X(mTrimTargetR) X(mSmoothCoef) X(mSmoothStep) X(mMeterCoef) X(mMeterStep) X(mMeterDb) X(mMeterCeiling) \
          X(mInGainSmoothed) X(mWidthSmoothed) X(mTrimLSmoothed) X(mTrimRSmoothed) X(mTiltSmoothed) X(mInL)  \
              X(mInR) X(mWorkL) X(mWorkR) X(mMid) X(mOutGainSmoothed) X(mAutoGainSmoothed) X(mPassLSmoothed) \
                  X(mPassRSmoothed) X(mMeterLevel) X(mFilterOmega) X(mFilterPole) X(mFilterPoleSq)           \
                      X(mFilterGain) X(mLowL) X(mLowR) X(mVelL) X(mVelR) X(mAutoGainTarget) X(mOutL)         \
                          X(mOutR) X(mMeterInL) X(mMeterInR) X(mMeterOutL) X(mMeterOutR) X(mMeterMid)        \
                              X(mMeterSide) X(mMeterSource) X(mMeterBoost) X(mMeterNorm) X(mMeterClamped)

// A copy of the processing members, field names as in the class.
struct State
{
#define FLARN_STATE_FIELD(name) double name = 0.0;
  FLARN_STATE_MEMBERS(FLARN_STATE_FIELD)
#undef FLARN_STATE_FIELD
};

static_assert(sizeof(State) == 51 * sizeof(double), "every processing member, once");

// Lists the members whose bits differ; empty when the states are identical.
inline std::string DifferentMembers(const State& a, const State& b)
{
  std::string names;
#define FLARN_STATE_DIFF(name)                                                                               \
  if (std::memcmp(&a.name, &b.name, sizeof(double)) != 0)                                                    \
    names += #name " ";
  FLARN_STATE_MEMBERS(FLARN_STATE_DIFF)
#undef FLARN_STATE_DIFF
  return names;
}

}  // namespace flarn_test

class FlarnTestPeer
{
public:
  static flarn_test::State Snapshot(const Zarvo_Flarn& plug)
  {
    flarn_test::State s;
#define FLARN_STATE_COPY(name) s.name = plug.name;
    FLARN_STATE_MEMBERS(FLARN_STATE_COPY)
#undef FLARN_STATE_COPY
    return s;
  }
  static double Handoff(const Zarvo_Flarn& plug)
  {
    return plug.mMeterHandoff.load();
  }
};
