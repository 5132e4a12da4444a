// The module file's version block, read back the way Windows shows it among
// the file's properties. The expected texts are written out here on purpose:
// the block has always shipped with these values, and nothing else reads
// them, so a change to the values the build fills in must fail here.
// Windows only (runs under Wine in the Linux CI).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "WinString.h"
#include "module_path.h"

namespace {

using iplug::igraphics::win::Utf8ToWide;
using iplug::igraphics::win::WideToUtf8;

class FileVersionBlock : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (host_test::modulePath().empty())
      GTEST_SKIP() << "no module path";
    const std::wstring path = Utf8ToWide(host_test::modulePath().c_str());
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "the module has no version block (error " << GetLastError() << ")";
    mBlock.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, mBlock.data()));
  }

  // A value of the block by its path, or null.
  const void* Query(const wchar_t* subBlock, UINT* length = nullptr)
  {
    void* value = nullptr;
    UINT bytes = 0;
    if (!VerQueryValueW(mBlock.data(), subBlock, &value, &bytes) || !value)
      return nullptr;
    if (length)
      *length = bytes;
    return value;
  }

  std::vector<unsigned char> mBlock;
};

TEST_F(FileVersionBlock, FixedVersionsAre0_0_1_0)
{
  UINT length = 0;
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query(L"\\", &length));
  ASSERT_NE(fixed, nullptr);
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00000000u) << "file version 0.0";
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00010000u) << "file version .1.0";
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00000000u) << "product version 0.0";
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00010000u) << "product version .1.0";
}

TEST_F(FileVersionBlock, TextsOfItsOnlyTranslation)
{
  // The texts are found through the block's translation, as the file's
  // properties page finds them.
  UINT length = 0;
  const auto* translation = static_cast<const WORD*>(Query(L"\\VarFileInfo\\Translation", &length));
  ASSERT_NE(translation, nullptr);
  ASSERT_EQ(length, 2 * sizeof(WORD)) << "one language and code page";
  EXPECT_EQ(translation[0], 0x0400) << "language";
  EXPECT_EQ(translation[1], 1252) << "code page";

  wchar_t table[32];
  std::swprintf(table, 32, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
  struct Text
  {
    const wchar_t* name;
    const wchar_t* expected;
  };
  const Text texts[] = {
      {L"FileVersion", L"0.0.1"},
      {L"ProductVersion", L"0.0.1"},
      {L"FileDescription", L"Zarvo_Flarn"},
      {L"InternalName", L"Zarvo_Flarn"},
      {L"ProductName", L"Zarvo_Flarn"},
      {L"CompanyName", L"ZarvoDSP"},
      {L"LegalTrademarks", L"VST is a trademark of Steinberg Media Technologies GmbH, Audio Unit is a "
                           L"trademark of Apple, Inc."},
  };
  for (const Text& text : texts)
  {
    SCOPED_TRACE(WideToUtf8(text.name));
    const auto* value = static_cast<const wchar_t*>(Query((table + std::wstring(text.name)).c_str()));
    ASSERT_NE(value, nullptr) << "missing";
    EXPECT_EQ(std::wstring(value), std::wstring(text.expected));
  }
}

}  // namespace
