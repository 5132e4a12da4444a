#pragma once

// A plug-in instance driven directly through RenderBlock, with read access to
// the processing state that the tests check.

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "Zarvo_Flarn.h"

namespace flarn_test {

// Private members are reachable through an explicit template instantiation,
// which may name any member. Each Tag names one member's type.
template <typename Tag>
struct Member
{
  static typename Tag::Type ptr;
};
template <typename Tag>
typename Tag::Type Member<Tag>::ptr;

template <typename Tag, typename Tag::Type M>
struct MemberBinder
{
  MemberBinder() { Member<Tag>::ptr = M; }
  static MemberBinder instance;
};
template <typename Tag, typename Tag::Type M>
MemberBinder<Tag, M> MemberBinder<Tag, M>::instance;

// The fifty-one processing members, in their declared order.
#define FLARN_STATE_MEMBERS(X)                                                                                         \
  X(mOutGainTarget) X(mMeterCalibrationDb) X(mSideL) X(mSideR) X(mTiltTarget) X(mPreFilterL) X(mPreFilterR)            \
  X(mTrimTargetL) X(mTrimTargetR) X(mSmoothCoef) X(mSmoothStep) X(mMeterCoef) X(mMeterStep) X(mMeterDb)                \
  X(mMeterCeiling) X(mInGainSmoothed) X(mWidthSmoothed) X(mTrimLSmoothed) X(mTrimRSmoothed) X(mTiltSmoothed) X(mInL)   \
  X(mInR) X(mWorkL) X(mWorkR) X(mMid) X(mOutGainSmoothed) X(mAutoGainSmoothed) X(mPassLSmoothed) X(mPassRSmoothed)     \
  X(mMeterLevel) X(mFilterOmega) X(mFilterPole) X(mFilterPoleSq) X(mFilterGain) X(mLowL) X(mLowR) X(mVelL) X(mVelR)   \
  X(mAutoGainTarget) X(mOutL) X(mOutR) X(mMeterInL) X(mMeterInR) X(mMeterOutL) X(mMeterOutR) X(mMeterMid)              \
  X(mMeterSide) X(mMeterSource) X(mMeterBoost) X(mMeterNorm) X(mMeterClamped)

// A copy of the processing members, field names as in the class.
struct State
{
#define FLARN_STATE_FIELD(name) double name = 0.0;
  FLARN_STATE_MEMBERS(FLARN_STATE_FIELD)
#undef FLARN_STATE_FIELD
};

static_assert(sizeof(State) == 51 * sizeof(double), "every processing member, once");

// The members read here; bound once, in PlugFixture.cpp.
#define FLARN_TEST_MEMBER_TAG(TagName, MemberType)                                                                     \
  struct TagName                                                                                                       \
  {                                                                                                                    \
    using Type = MemberType Zarvo_Flarn::*;                                                                            \
  }

FLARN_TEST_MEMBER_TAG(MeterLevelTag, double);
FLARN_TEST_MEMBER_TAG(MeterHandoffTag, std::atomic<double>);
FLARN_TEST_MEMBER_TAG(InLTag, double);
FLARN_TEST_MEMBER_TAG(OutLTag, double);
FLARN_TEST_MEMBER_TAG(OutRTag, double);
FLARN_TEST_MEMBER_TAG(MeterSourceTag, double);
FLARN_TEST_MEMBER_TAG(MeterClampedTag, double);
FLARN_TEST_MEMBER_TAG(LowLTag, double);
FLARN_TEST_MEMBER_TAG(VelLTag, double);
#define FLARN_STATE_TAG(name) FLARN_TEST_MEMBER_TAG(name##StateTag, double);
FLARN_STATE_MEMBERS(FLARN_STATE_TAG)
#undef FLARN_STATE_TAG

struct Stereo
{
  explicit Stereo(int frames = 0, double l = 0.0, double r = 0.0) : left(frames, l), right(frames, r) {}
  int Frames() const { return static_cast<int>(left.size()); }
  std::vector<double> left, right;
};

class Plug
{
public:
  explicit Plug(double sampleRate = 48000.0) : mPlug(new Zarvo_Flarn(iplug::InstanceArgs()))
  {
    mPlug->SetSampleRate(sampleRate);
  }
  ~Plug() { mPlug->release(); }
  Plug(const Plug&) = delete;
  Plug& operator=(const Plug&) = delete;

  Zarvo_Flarn& operator*() { return *mPlug; }
  Zarvo_Flarn* operator->() { return mPlug; }

  void Set(int slot, double value) { mPlug->ParamAt(slot)->ParamSetValue(value); }

  // Processes the whole signal in blocks of blockSize frames (the last may be
  // shorter), separate input and output buffers.
  Stereo Run(const Stereo& in, int blockSize)
  {
    Stereo out(in.Frames());
    for (int start = 0; start < in.Frames(); start += blockSize)
    {
      const int n = in.Frames() - start < blockSize ? in.Frames() - start : blockSize;
      double* ins[2] = {const_cast<double*>(in.left.data()) + start, const_cast<double*>(in.right.data()) + start};
      double* outs[2] = {out.left.data() + start, out.right.data() + start};
      mPlug->RenderBlock(ins, outs, n);
    }
    return out;
  }

  // Processes frames of constant input, discarding the output.
  void RunConstant(long long frames, double left, double right, int blockSize = 1024)
  {
    std::vector<double> l(static_cast<size_t>(blockSize)), r(static_cast<size_t>(blockSize));
    while (frames > 0)
    {
      const int n = frames < blockSize ? static_cast<int>(frames) : blockSize;
      std::fill(l.begin(), l.begin() + n, left);
      std::fill(r.begin(), r.begin() + n, right);
      double* io[2] = {l.data(), r.data()};
      mPlug->RenderBlock(io, io, n);
      frames -= n;
    }
  }

  template <typename Tag>
  double Get() const
  {
    return mPlug->*Member<Tag>::ptr;
  }
  double MeterLevel() const { return Get<MeterLevelTag>(); }
  State Snapshot() const
  {
    State s;
#define FLARN_STATE_COPY(name) s.name = Get<name##StateTag>();
    FLARN_STATE_MEMBERS(FLARN_STATE_COPY)
#undef FLARN_STATE_COPY
    return s;
  }
  double Handoff() const { return (mPlug->*Member<MeterHandoffTag>::ptr).load(); }

private:
  Zarvo_Flarn* mPlug;
};

// Lists the members whose bits differ; empty when the states are identical.
inline std::string DifferentMembers(const State& a, const State& b)
{
  std::string names;
#define FLARN_STATE_DIFF(name)                                                                                         \
  if (std::memcmp(&a.name, &b.name, sizeof(double)) != 0)                                                              \
    names += #name " ";
  FLARN_STATE_MEMBERS(FLARN_STATE_DIFF)
#undef FLARN_STATE_DIFF
  return names;
}

// LED strip frame (1..125) that a level shows.
inline int LedFrame(double level)
{
  const double shown = level < 0.0 ? 0.0 : (level > 1.0 ? 1.0 : level);
  return 1 + static_cast<int>(0.5 + 124.0 * shown);
}

} // namespace flarn_test
