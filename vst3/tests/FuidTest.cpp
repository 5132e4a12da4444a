// Interface IDs must reach the host as exactly the bytes it compares against.
#include <gtest/gtest.h>

#include <string>

#include "vst3/funknown.h"
#include "vst3/ipluginbase.h"
#include "vst3/ivstaudioprocessor.h"
#include "vst3/ivstcomponent.h"
#include "vst3/ivsteditcontroller.h"
#include "vst3/ivstmessage.h"

using namespace Steinberg;

namespace {
// Writes the sixteen bytes of data() in memory order as 32 uppercase hex digits, high nibble
// first, so the expected strings can be compared directly with the byte layout; for example a byte
// 0xE8 becomes "E8".
std::string hexOf(const FUID& id)
{
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (int i = 0; i < 16; ++i)
  {
    // The cast to unsigned char keeps a byte such as 0xE8 from being sign-extended when char is
    // signed, so b >> 4 stays within 0..15 and indexes digits correctly.
    const auto b = static_cast<unsigned char>(id.data()[i]);
    out += digits[b >> 4];
    out += digits[b & 0xF];
  }
  return out;
}

// Four 32-bit words, with the hex expected for the COM-compatible layout and for the plain
// word-by-word layout.
struct IidCase
{
  uint32 l1, l2, l3, l4;
  const char* windowsBytes;
  const char* linuxBytes;
};

// In the Windows strings the first word is byte-reversed and each 16-bit half of the second word
// is byte-reversed, while words three and four stay as written; for example E831FF31 F2D54301
// becomes 31FF31E8 D5F2 0143.
const IidCase kIidCases[] = {
    {0x00000000, 0x00000000, 0xC0000000, 0x00000046, "0000000000000000C000000000000046",
     "0000000000000000C000000000000046"},
    {0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802, "31FF31E8D5F20143928EBBEE25697802",
     "E831FF31F2D54301928EBBEE25697802"},
    {0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F, "1C814D7A11521F4AAED9D2EE0B43BF9F",
     "7A4D811C52114A1FAED9D2EE0B43BF9F"},
    {0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB, "50B607004BF20B4CA464EDB9F00B2ABB",
     "0007B650F24B4C0BA464EDB9F00B2ABB"},
    // The plug-in's class ID, whose COM bytes are fixed by the registration.
    {0xF2AEE70D, 0x00DE4F4E, 0x5A56464C, 0x5A56464C, "0DE7AEF2DE004E4F5A56464C5A56464C",
     "F2AEE70D00DE4F4E5A56464C5A56464C"},
};
}  // namespace

TEST(FuidTest, BothByteOrdersMatchTheReferenceBytesAndGiveTheWordsBack)
{
  for (const IidCase& c : kIidCases)
  {
    // The last argument picks the layout: true gives the COM byte order and false gives the four
    // words big-endian.
    const FUID com = FUID::fromWords(c.l1, c.l2, c.l3, c.l4, true);
    const FUID be = FUID::fromWords(c.l1, c.l2, c.l3, c.l4, false);
    EXPECT_EQ(hexOf(com), c.windowsBytes);
    EXPECT_EQ(hexOf(be), c.linuxBytes);
    // getWord must undo whichever layout it is told, so each FUID is read back with the same flag
    // that built it.
    for (bool comCompatible : {true, false})
    {
      const FUID& id = comCompatible ? com : be;
      EXPECT_EQ(id.getWord(1, comCompatible), c.l1);
      EXPECT_EQ(id.getWord(2, comCompatible), c.l2);
      EXPECT_EQ(id.getWord(3, comCompatible), c.l3);
      EXPECT_EQ(id.getWord(4, comCompatible), c.l4);
    }
  }
}

TEST(FuidTest, DeclaredIidsUseThisPlatformsOrder)
{
  const FUID classId(0xF2AEE70D, 0x00DE4F4E, 0x5A56464C, 0x5A56464C);
  EXPECT_EQ(classId.getLong1(), 0xF2AEE70Du);
  EXPECT_EQ(classId.getLong2(), 0x00DE4F4Eu);
  EXPECT_EQ(classId.getLong3(), 0x5A56464Cu);
  EXPECT_EQ(classId.getLong4(), 0x5A56464Cu);
  // Shows that the four-word constructor lays the bytes out in the platform's order, as given by
  // kComCompatible.
  EXPECT_EQ(classId, FUID::fromWords(0xF2AEE70D, 0x00DE4F4E, 0x5A56464C, 0x5A56464C, FUID::kComCompatible));
  EXPECT_EQ(hexOf(Vst::IComponent::iid),
            FUID::kComCompatible ? "31FF31E8D5F20143928EBBEE25697802" : "E831FF31F2D54301928EBBEE25697802");

  // The text form is the four words on every platform.
  char text[33];
  // The buffer holds the 32 hex digits plus the terminator that EXPECT_STREQ needs.
  Vst::IComponent::iid.toString(text);
  EXPECT_STREQ(text, "E831FF31F2D54301928EBBEE25697802");

  TUID raw;
  classId.toTUID(raw);
  EXPECT_EQ(FUID::fromTUID(raw), classId);
}

TEST(FuidTest, IidEqualComparesAllSixteenBytesAndRejectsNull)
{
  const FUID a = Vst::IEditController::iid;
  TUID b;
  a.toTUID(b);
  EXPECT_TRUE(iidEqual(a.data(), b));
  for (int i = 0; i < 16; ++i)
  {
    TUID changed;
    a.toTUID(changed);
    // Flipping the lowest bit of one byte per pass checks that a difference in any single byte,
    // first or last, is caught.
    changed[i] = static_cast<char>(changed[i] ^ 0x01);
    EXPECT_FALSE(iidEqual(a.data(), changed)) << "byte " << i;
  }
  // A null on either side gives false rather than a match or a crash.
  EXPECT_FALSE(iidEqual(nullptr, a.data()));
  EXPECT_FALSE(iidEqual(a.data(), nullptr));
  EXPECT_FALSE(iidEqual(Vst::IConnectionPoint::iid.data(), Vst::IAudioProcessor::iid.data()));
}
