// Writes the fuzz targets' seed inputs into <dir>/<target>/, so that they
// follow the effect instead of copies kept by hand: the saved states come from
// the state writer (getState of a fresh instance), the parameter-text calls
// from the selector layout in ParamTextInput.h and the parameter table.
//
// Usage: write_fuzz_seeds <dir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "FuzzHost.h"
#include "ParamTextInput.h"
#include "Zarvo_Flarn_Lists.h"
#include "vst3_test_host/com_ptr.h"
#include "vst3_test_host/memory_stream.h"

using namespace Steinberg;
using namespace flarn_fuzz;

namespace {

// Builds one fuzz input byte by byte; every builder returns *this, so a seed is written as a
// single chain of calls.
struct Seed
{
  std::vector<uint8_t> bytes;

  Seed& Bytes(std::initializer_list<uint8_t> list)
  {
    bytes.insert(bytes.end(), list);
    return *this;
  }
  // Appends at most count bytes of more; the default SIZE_MAX appends all of them, and std::min
  // keeps the end iterator inside the vector.
  Seed& Bytes(const std::vector<uint8_t>& more, size_t count = SIZE_MAX)
  {
    bytes.insert(bytes.end(), more.begin(), more.begin() + std::min(count, more.size()));
    return *this;
  }
  Seed& Double(double v)  // little-endian, as the targets read it
  {
    // Copies the double's bit pattern and emits its low byte first, so 0.5 (bits
    // 0x3FE0000000000000) becomes 00 00 00 00 00 00 E0 3F.
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
      bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return *this;
  }
  // A typed text: its unit count, then its units (little-endian).
  Seed& Text(const char* ascii, int repeat = 1)
  {
    const size_t length = std::strlen(ascii);
    // The count byte is length times repeat narrowed to uint8_t, so the product has to stay within
    // 0..255; "9" repeated 128 times gives 128, which the target reads as 128 % 129, a full buffer
    // with no terminator.
    bytes.push_back(static_cast<uint8_t>(length * static_cast<size_t>(repeat)));
    // Each unit goes out as its low byte and then a zero high byte, matching the target's low |
    // high << 8 assembly of a UTF-16 unit.
    for (int r = 0; r < repeat; ++r)
      for (size_t i = 0; i < length; ++i)
        Bytes({static_cast<uint8_t>(ascii[i]), 0});
    return *this;
  }
};

// Gets the default state from a real initialize and getState on a new instance, so the seeds track
// the effect; terminate and release run before the check, so the instance is freed on either
// outcome, and the stack host context outlives it.
std::vector<uint8_t> FreshState()
{
  HostContext context("Flarn Fuzz Host");
  auto* plug = new Zarvo_Flarn(iplug::InstanceArgs());
  auto* component = static_cast<Vst::IComponent*>(plug);
  const auto stream = vst3_test_host::makeHostObject<vst3_test_host::MemoryStream>();
  const bool written =
      component->initialize(&context) == kResultOk && component->getState(stream.get()) == kResultOk;
  component->terminate();
  plug->release();
  if (!written)
  {
    std::fprintf(stderr, "write_fuzz_seeds: no state from a fresh instance\n");
    std::exit(1);
  }
  return stream->bytes();
}

bool Write(const std::filesystem::path& dir, const char* name, const Seed& seed)
{
  // Truncates any existing seed of that name; the returned flag is false when opening or writing
  // failed.
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(seed.bytes.data()),
            static_cast<std::streamsize>(seed.bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2)
  {
    std::fprintf(stderr, "usage: write_fuzz_seeds <dir>\n");
    return 2;
  }
  const std::filesystem::path setState = std::filesystem::path(argv[1]) / "fuzz_set_state";
  const std::filesystem::path paramText = std::filesystem::path(argv[1]) / "fuzz_param_text";
  // Directory errors are collected into error and otherwise ignored; a directory that could not be
  // made shows up as a failed Write below.
  std::error_code error;
  std::filesystem::create_directories(setState, error);
  std::filesystem::create_directories(paramText, error);

  // fuzz_set_state: header (flags, most bytes per read, failing read, read
  // reporting 0), then the stream.
  const std::vector<uint8_t> fresh = FreshState();
  // 0xff in bytes 2 and 3 means no failing read and no zero-count read, and 0x00 in byte 1
  // delivers every read in full.
  bool ok = Write(setState, "fresh", Seed().Bytes({0x00, 0x00, 0xff, 0xff}).Bytes(fresh));
  ok &= Write(setState, "wavelab-first-read-fails", Seed().Bytes({0x01, 0x00, 0x00, 0xff}).Bytes(fresh));
  ok &= Write(setState, "first-read-fails", Seed().Bytes({0x00, 0x00, 0x00, 0xff}).Bytes(fresh));
  ok &= Write(setState, "seven-byte-reads", Seed().Bytes({0x00, 0x07, 0xff, 0xff}).Bytes(fresh));
  ok &= Write(setState, "over-reported-counts", Seed().Bytes({0x02, 0x00, 0xff, 0xff}).Bytes(fresh));
  ok &= Write(setState, "bypass-read-fails", Seed().Bytes({0x04, 0x00, 0x02, 0xff}).Bytes(fresh));
  // Drops the last 16 bytes of the saved state, so the stream ends before a whole state.
  ok &= Write(setState, "cut-short", Seed().Bytes({0x00, 0x00, 0xff, 0xff}).Bytes(fresh, fresh.size() - 16));
  // Two copies back to back: a whole state followed by extra bytes.
  ok &= Write(setState, "trailing-bytes", Seed().Bytes({0x00, 0x00, 0xff, 0xff}).Bytes(fresh).Bytes(fresh));

  // fuzz_param_text: calls of a selector byte and their operands.
  const auto typed = [](int pick) { return Seed().Bytes({Selector(kCallTypedText, pick)}); };
  // The meter-mode text is taken from the list entry whose value is kMeterMid; with several
  // matches, the last one wins.
  const char* mid = nullptr;
  for (const auto& entry : flarn::kVuModeList)
    if (entry.value == flarn::kMeterMid)
      mid = entry.text;
  ok &= Write(paramText, "typed-input", typed(ParamInput).Text("50"));
  ok &= Write(paramText, "typed-list-item", typed(ParamVuMode).Text(mid));
  ok &= Write(paramText, "typed-bypass", typed(kPickBypass).Text("on"));
  ok &= Write(paramText, "unterminated", typed(ParamFlarn).Text("9", 128));
  // Exponents one changed byte away from other readings ("p+-2", "e+-2").
  ok &= Write(paramText, "typed-exponents",
              typed(ParamInput)
                  .Text("0x1p+12")
                  .Bytes({Selector(kCallTypedText, ParamAngleX)})
                  .Text("-1.5e+12 %")
                  .Bytes({Selector(kCallTypedText, ParamFlarn)})
                  .Text("0x1.8p+11")
                  .Bytes({Selector(kCallTypedText, ParamAngleY)})
                  .Text("-0x1P+10"));
  ok &= Write(paramText, "value-texts",
              Seed()
                  .Bytes({Selector(kCallValueText, ParamAngleX)})
                  .Double(0.5)
                  .Bytes({Selector(kCallValueText, kPickBypass)})
                  .Double(0.5));
  // 1e300 lies far outside any range; the MIDI-controller pick reads the next byte, 0x00, as its
  // offset, and then a NaN follows.
  ok &= Write(paramText, "conversions",
              Seed()
                  .Bytes({Selector(kCallConversions, ParamFilter)})
                  .Double(1e300)
                  .Bytes({Selector(kCallConversions, kPickMidiController), 0x00})
                  .Double(std::nan("")));
  // Every Write is attempted because ok is combined with &=, so a single failure still leaves the
  // other seeds written.
  if (!ok)
  {
    std::fprintf(stderr, "write_fuzz_seeds: cannot write the seeds into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
