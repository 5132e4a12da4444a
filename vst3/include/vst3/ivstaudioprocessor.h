// IAudioProcessor with the structures of one processing call.
#pragma once

#include <cstddef>

#include "vst3/funknown.h"
#include "vst3/ivstevents.h"
#include "vst3/ivstparameterchanges.h"
#include "vst3/vsttypes.h"

namespace Steinberg {
namespace Vst {

enum ComponentFlags
{
  kDistributable = 1 << 0,
  kSimpleModeSupported = 1 << 1
};
// Chooses which member of the AudioBusBuffers union holds the audio: kSample32 selects
// channelBuffers32 and kSample64 channelBuffers64.
enum SymbolicSampleSizes
{
  kSample32 = 0,
  kSample64
};
enum ProcessModes
{
  kRealtime = 0,
  kPrefetch,
  kOffline
};

// Possible getTailSamples results: zero, or the largest uint32 value, 0xFFFFFFFF.
constexpr uint32 kNoTail = 0;
constexpr uint32 kInfiniteTail = 0xFFFFFFFFu;

// Three int32 fields take 12 bytes, so 4 bytes of padding put the 8-byte sampleRate at offset 16
// and the size at 24.
struct ProcessSetup
{
  int32 processMode;
  int32 symbolicSampleSize;
  int32 maxSamplesPerBlock;
  SampleRate sampleRate;
};

struct AudioBusBuffers
{
  int32 numChannels;
  // A uint64 has bits for channels 0 to 63 only.
  uint64 silenceFlags;  // bit n set = channel n is all zeros
  // Both pointers share one slot, so only the member matching symbolicSampleSize may be read.
  union
  {
    Sample32** channelBuffers32;
    Sample64** channelBuffers64;
  };
};

struct Chord
{
  uint8 keyNote;
  uint8 rootNote;
  int16 chordMask;
};

struct FrameRate
{
  enum FrameRateFlags
  {
    kPullDownRate = 1 << 0,
    kDropRate = 1 << 1
  };
  uint32 framesPerSecond;
  uint32 flags;
};

struct ProcessContext
{
  // Listed out of numeric order; bits 0, 4 to 7 and 16 have no name, and state combines the named
  // bits.
  enum StatesAndFlags
  {
    kPlaying = 1 << 1,
    kCycleActive = 1 << 2,
    kRecording = 1 << 3,
    kSystemTimeValid = 1 << 8,
    kContTimeValid = 1 << 17,
    kProjectTimeMusicValid = 1 << 9,
    kBarPositionValid = 1 << 11,
    kCycleValid = 1 << 12,
    kTempoValid = 1 << 10,
    kTimeSigValid = 1 << 13,
    kChordValid = 1 << 18,
    kSmpteValid = 1 << 14,
    kClockValid = 1 << 15
  };

  uint32 state;
  SampleRate sampleRate;
  TSamples projectTimeSamples;
  int64 systemTime;
  TSamples continousTimeSamples;
  TQuarterNotes projectTimeMusic;
  TQuarterNotes barPositionMusic;
  TQuarterNotes cycleStartMusic;
  TQuarterNotes cycleEndMusic;
  double tempo;
  int32 timeSigNumerator;
  int32 timeSigDenominator;
  Chord chord;
  int32 smpteOffsetSubframes;
  FrameRate frameRate;
  int32 samplesToNextClock;
};

// inputs and outputs point to arrays of AudioBusBuffers whose lengths are numInputs and
// numOutputs.
struct ProcessData
{
  int32 processMode;
  int32 symbolicSampleSize;
  int32 numSamples;
  int32 numInputs;
  int32 numOutputs;
  AudioBusBuffers* inputs;
  AudioBusBuffers* outputs;
  IParameterChanges* inputParameterChanges;
  IParameterChanges* outputParameterChanges;
  IEventList* inputEvents;
  IEventList* outputEvents;
  ProcessContext* processContext;
};

static_assert(sizeof(ProcessSetup) == 24 && offsetof(ProcessSetup, sampleRate) == 16, "ProcessSetup layout");
static_assert(sizeof(Chord) == 4 && sizeof(FrameRate) == 8, "Chord/FrameRate layout");
// After the 4-byte state, 4 bytes of padding start the 8-byte fields at 8; tempo follows eight of
// them at 72, the int32 pair and Chord fill 80 to 92, and 4 trailing padding bytes round 108 up to
// 112.
static_assert(sizeof(ProcessContext) == 112 && offsetof(ProcessContext, tempo) == 72 &&
                  offsetof(ProcessContext, chord) == 88 && offsetof(ProcessContext, frameRate) == 96 &&
                  offsetof(ProcessContext, samplesToNextClock) == 104,
              "ProcessContext layout");
#if UINTPTR_MAX > 0xFFFFFFFFu
// Checked only on 64-bit targets, where pointers are 8 bytes: 4 bytes of padding after numChannels
// put silenceFlags at 8 and the union at 16.
static_assert(sizeof(AudioBusBuffers) == 24 && offsetof(AudioBusBuffers, silenceFlags) == 8 &&
                  offsetof(AudioBusBuffers, channelBuffers32) == 16,
              "AudioBusBuffers layout (64-bit)");
// Five int32 fields take 20 bytes, padded to 24 for the first pointer; seven 8-byte pointers then
// reach 80.
static_assert(sizeof(ProcessData) == 80 && offsetof(ProcessData, inputs) == 24 &&
                  offsetof(ProcessData, inputParameterChanges) == 40 &&
                  offsetof(ProcessData, processContext) == 72,
              "ProcessData layout (64-bit)");
#endif

// Each process call receives one ProcessData; its symbolicSampleSize tells which buffer pointers
// in the bus buffers to read.
class IAudioProcessor : public FUnknown
{
public:
  virtual tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                SpeakerArrangement* outputs, int32 numOuts) = 0;
  virtual tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) = 0;
  virtual tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) = 0;
  virtual uint32 PLUGIN_API getLatencySamples() = 0;
  virtual tresult PLUGIN_API setupProcessing(ProcessSetup& setup) = 0;
  virtual tresult PLUGIN_API setProcessing(TBool state) = 0;
  virtual tresult PLUGIN_API process(ProcessData& data) = 0;
  virtual uint32 PLUGIN_API getTailSamples() = 0;

  SMTG_DECLARE_IID(IAudioProcessor, 0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D)
};

class IAudioPresentationLatency : public FUnknown
{
public:
  virtual tresult PLUGIN_API setAudioPresentationLatencySamples(BusDirection dir, int32 busIndex,
                                                                uint32 latencyInSamples) = 0;

  SMTG_DECLARE_IID(IAudioPresentationLatency, 0x309ECE78, 0xEB7D4FAE, 0x8B2225D9, 0x09FD08B6)
};

}  // namespace Vst
}  // namespace Steinberg
