// Note/data events and the host's event list.
#pragma once

#include <cstddef>

#include "vst3/funknown.h"
#include "vst3/vsttypes.h"

namespace Steinberg {
namespace Vst {

// Size is 2+2+4+4+4+4 = 20 bytes, as checked below.
struct NoteOnEvent
{
  int16 channel;
  int16 pitch;
  float tuning;
  float velocity;
  int32 length;
  int32 noteId;
};

struct NoteOffEvent
{
  int16 channel;
  int16 pitch;
  float velocity;
  int32 noteId;
  float tuning;
};

// bytes points at size bytes. type is one of DataTypes, for example kMidiSysEx.
struct DataEvent
{
  uint32 size;
  uint32 type;
  const uint8* bytes;
  enum DataTypes
  {
    kMidiSysEx = 0
  };
};

struct PolyPressureEvent
{
  int16 channel;
  int16 pitch;
  float pressure;
  int32 noteId;
};

struct NoteExpressionValueEvent
{
  NoteExpressionTypeID typeId;
  int32 noteId;
  NoteExpressionValue value;
};

struct NoteExpressionTextEvent
{
  NoteExpressionTypeID typeId;
  int32 noteId;
  // textLen counts TChar units at text, not bytes.
  uint32 textLen;
  const TChar* text;
};

struct ChordEvent
{
  int16 root;
  int16 bassNote;
  int16 mask;
  uint16 textLen;
  const TChar* text;
};

struct ScaleEvent
{
  int16 root;
  int16 mask;
  uint16 textLen;
  const TChar* text;
};

struct LegacyMIDICCOutEvent
{
  uint8 controlNumber;
  int8 channel;
  int8 value;
  int8 value2;
};

// type selects which union member is valid. For example, type == kNoteOffEvent (1) means only
// noteOff may be read. flags holds EventFlags bits.
struct Event
{
  int32 busIndex;
  int32 sampleOffset;
  TQuarterNotes ppqPosition;
  uint16 flags;
  // As a uint16 it can hold values up to 65535, so kLegacyMIDICCOutEvent sits at the top of the
  // range.
  uint16 type;
  union
  {
    NoteOnEvent noteOn;
    NoteOffEvent noteOff;
    DataEvent data;
    PolyPressureEvent polyPressure;
    NoteExpressionValueEvent noteExpressionValue;
    NoteExpressionTextEvent noteExpressionText;
    ChordEvent chord;
    ScaleEvent scale;
    LegacyMIDICCOutEvent midiCCOut;
  };

  enum EventFlags
  {
    kIsLive = 1 << 0,
    kUserReserved1 = 1 << 14,
    kUserReserved2 = 1 << 15
  };
  enum EventTypes
  {
    kNoteOnEvent = 0,
    kNoteOffEvent = 1,
    kDataEvent = 2,
    kPolyPressureEvent = 3,
    kNoteExpressionValueEvent = 4,
    kNoteExpressionTextEvent = 5,
    kChordEvent = 6,
    kScaleEvent = 7,
    kLegacyMIDICCOutEvent = 65535
  };
};

// These payloads hold no pointers, so their sizes are the same on every target and are checked
// unconditionally.
static_assert(sizeof(NoteOnEvent) == 20 && sizeof(NoteOffEvent) == 16 && sizeof(PolyPressureEvent) == 12 &&
                  sizeof(NoteExpressionValueEvent) == 16 && sizeof(LegacyMIDICCOutEvent) == 4,
              "event payload layout");
#if UINTPTR_MAX > 0xFFFFFFFFu
// Payloads that hold pointers change size with pointer width. For example, ScaleEvent is three
// 2-byte fields (6 bytes), 2 bytes of padding and then an 8-byte pointer, 16 in all.
static_assert(sizeof(DataEvent) == 16 && sizeof(NoteExpressionTextEvent) == 24 && sizeof(ChordEvent) == 16 &&
                  sizeof(ScaleEvent) == 16,
              "event payload layout (64-bit)");
// The union starts at 24, not 20, because its pointer members need 8-byte alignment. The largest
// member, NoteExpressionTextEvent at 24 bytes, gives a total of 24+24 = 48.
static_assert(sizeof(Event) == 48 && offsetof(Event, flags) == 16 && offsetof(Event, type) == 18 &&
                  offsetof(Event, noteOn) == 24,
              "Event layout (64-bit)");
#endif

class IEventList : public FUnknown
{
public:
  virtual int32 PLUGIN_API getEventCount() = 0;
  // index runs from 0 to getEventCount()-1, and the event is copied into e.
  virtual tresult PLUGIN_API getEvent(int32 index, Event& e) = 0;
  virtual tresult PLUGIN_API addEvent(Event& e) = 0;

  SMTG_DECLARE_IID(IEventList, 0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44)
};

}  // namespace Vst
}  // namespace Steinberg
