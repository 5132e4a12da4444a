#pragma once

// For the per-frame helpers: inlined into the frame loop, their state stays in
// registers across frames.
#if defined(__GNUC__)
#define FLARN_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define FLARN_ALWAYS_INLINE inline
#endif
