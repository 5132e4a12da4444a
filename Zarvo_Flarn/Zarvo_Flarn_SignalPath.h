#pragma once

// One frame of the signal path on both channels at once: each pair holds the
// left value in its first lane and the right value in its second. A glide
// that serves both channels is held in both lanes. Every lane sees the very
// operations, in the very order, of the one-channel formulas.

#include "dsp/AlwaysInline.h"
#include "dsp/DoublePair.h"

namespace flarn {

// The low-pass output is held to the range of 16-bit integers, not [-1, 1]:
// it only guards the recursion against runaway values.
constexpr double kLowPassCeiling = 32767.0;
constexpr double kLowPassFloor = -32768.0;

// Block values that the frame loop needs and the block does not keep.
struct BlockTargets
{
  double inGain, width, passL, passR, autoGain;
  int meterIndex;  // "Vu Mode" as read for the block
};

// Targets and coefficients, fixed for the block. A glide's target * step is
// the same product in every frame, so it is taken once.
struct SignalConstants
{
  DoublePair coef;
  DoublePair inGainStep, widthStep, trimStep, outGainStep, tiltStep, passStep, autoGainStep;
  DoublePair filterGain, poleSq;
};

// What carries from frame to frame: the glides and the low-pass states.
struct SignalState
{
  DoublePair inGain, width, trim, outGain, tilt, pass, autoGain;
  DoublePair low, vel;
};

// One frame's intermediate values; only the last frame's are kept.
struct FrameValues
{
  DoublePair in, work, mid, side, pre, out;
};

// One-pole glide: both products first, then their sum.
FLARN_ALWAYS_INLINE DoublePair Glide(DoublePair targetStep, DoublePair smoothed, DoublePair coef)
{
  return targetStep + smoothed * coef;
}

// One frame of the signal path. Inlined into the frame loop, the state stays
// in registers and the intermediate values the caller drops cost nothing.
FLARN_ALWAYS_INLINE FrameValues RenderFrame(SignalState& s, const SignalConstants& c, DoublePair in)
{
  s.inGain = Glide(c.inGainStep, s.inGain, c.coef);
  s.width = Glide(c.widthStep, s.width, c.coef);
  s.trim = Glide(c.trimStep, s.trim, c.coef);
  s.outGain = Glide(c.outGainStep, s.outGain, c.coef);
  s.tilt = Glide(c.tiltStep, s.tilt, c.coef);
  s.pass = Glide(c.passStep, s.pass, c.coef);

  FrameValues f;
  f.in = in;
  const DoublePair work = f.in * s.inGain;
  // (left + right) / 2 in both lanes; halving is exact, so * 0.5 is / 2.
  f.mid = (work + Swapped(work)) * Splat(0.5);
  f.side = (work - f.mid) * s.width;
  f.work = work + f.side;
  f.pre = f.work * s.outGain * s.trim;

  s.vel = s.vel + (f.pre - s.low) * c.filterGain;
  s.low = s.low + s.vel;
  s.vel = s.vel * c.poleSq;
  // Above the ceiling it becomes the ceiling, else below the floor the floor;
  // NaN passes (see Max and Min).
  s.low = Min(Splat(kLowPassCeiling), Max(Splat(kLowPassFloor), s.low));

  s.autoGain = Glide(c.autoGainStep, s.autoGain, c.coef);

  f.out = (f.pre - s.low * s.tilt) * s.autoGain * s.pass;
  return f;
}

}  // namespace flarn
