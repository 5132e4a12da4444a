// The editor's Win32 system services on their own: the screen scale rule, the
// font installed from the module's own bytes, pop-up menus and web addresses.
// Windows only (runs under Wine in the Linux CI).
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "WinDpi.h"
#include "WinFonts.h"
#include "WinPopupMenu.h"
#include "WinString.h"
#include "WinUrl.h"
#include "module_path.h"

namespace {

using namespace iplug::igraphics;

TEST(WinScreenScale, FollowsTheDpiRule)
{
  struct Case
  {
    int dpi;
    int scale;
  };
  // 96 or unknown -> 1; otherwise dpi / 96 rounded, never below 1.
  const Case cases[] = {{0, 1},   {-5, 1},  {96, 1},  {120, 1}, {143, 1}, {144, 2},
                        {192, 2}, {239, 2}, {240, 3}, {288, 3}, {48, 1},  {20, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(win::ScaleFromDpi(c.dpi), c.scale) << "dpi " << c.dpi;
}

TEST(WinScreenScale, NullOrDeadWindowCountsAsUnknown)
{
  EXPECT_EQ(win::WindowDpi(nullptr), 0);
  EXPECT_EQ(win::WindowDpiScale(nullptr), 1);
  HWND w = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_GT(win::WindowDpi(w), 0);
  DestroyWindow(w);
  EXPECT_EQ(win::WindowDpi(w), 0);
}

// The font bytes exactly as the module embeds them.
class WinFontTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (host_test::modulePath().empty())
      GTEST_SKIP() << "no module path";
    std::string file = host_test::modulePath();
    const std::wstring path = win::Utf8ToWide(file.c_str());
    mModule =
        LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(mModule, nullptr) << file;
    HRSRC res = FindResourceW(mModule, L"\"ROBOTO-REGULAR.TTF\"", L"TTF");
    ASSERT_NE(res, nullptr);
    const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(mModule, res)));
    ASSERT_NE(bytes, nullptr);
    mFont.assign(bytes, bytes + SizeofResource(mModule, res));
    ASSERT_GT(mFont.size(), 1000u);
  }
  void TearDown() override
  {
    if (mModule)
      FreeLibrary(mModule);
  }

  HMODULE mModule = nullptr;
  std::vector<uint8_t> mFont;
};

// The module's font under a family name no system has, so that what the
// process sees comes from the memory install alone (Wine also lists the
// machine's own fonts). The name records are UTF-16BE; same length, so every
// table offset stays valid.
std::vector<uint8_t> renamedFamily(std::vector<uint8_t> font)
{
  const char from[] = "Roboto", to[] = "Qxzoto";
  for (size_t i = 0; i + 12 <= font.size(); ++i)
  {
    bool match = true;
    for (size_t k = 0; k < 6 && match; ++k)
      match = font[i + 2 * k] == 0 && font[i + 2 * k + 1] == uint8_t(from[k]);
    for (size_t k = 0; k < 6 && match; ++k)
      font[i + 2 * k + 1] = uint8_t(to[k]);
  }
  return font;
}

TEST_F(WinFontTest, InstalledFontAnswersItsFaceAndReadsBackByteForByte)
{
  const std::vector<uint8_t> bytes = renamedFamily(mFont);
  ASSERT_NE(bytes, mFont);
  PlatformFontRequest request;
  request.mFace = "Qxzoto";
  request.mWeight = 400;

  // Not installed yet: the system substitutes another face, which is what
  // the face check of the font load relies on. (The requests differ a little:
  // Wine reuses a realised font for an identical request.)
  PlatformFontRequest underlined = request;
  underlined.mUnderline = true;
  auto before = win::CreateSystemFont(underlined);
  ASSERT_TRUE(before);
  EXPECT_NE(before->FaceName(), "Qxzoto");

  // (Removal when the install is destroyed cannot be checked here: Wine's
  // RemoveFontMemResourceEx keeps the font.)
  auto install = win::InstallFontFromMemory(bytes.data(), bytes.size());
  ASSERT_TRUE(install);
  auto font = win::CreateSystemFont(request);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->FaceName(), "Qxzoto");

  std::vector<uint8_t> data;
  bool isCollection = true;
  ASSERT_TRUE(font->ReadFontData(data, isCollection));
  // A plain TrueType file has no 'ttcf' table: read back as the whole file.
  EXPECT_FALSE(isCollection);
  EXPECT_TRUE(data == bytes) << "read back " << data.size() << " bytes of " << bytes.size();
}

TEST(WinFonts, RefusesUnusableInput)
{
  const uint8_t junk[64] = {1, 2, 3, 4};
  EXPECT_FALSE(win::InstallFontFromMemory(nullptr, 100));
  EXPECT_FALSE(win::InstallFontFromMemory(junk, 0));
  EXPECT_FALSE(win::InstallFontFromMemory(junk, sizeof(junk)));

  PlatformFontRequest empty;
  EXPECT_FALSE(win::CreateSystemFont(empty));

  // A face longer than LOGFONT holds is cut, not overrun.
  PlatformFontRequest longFace;
  longFace.mFace = std::string(200, 'x');
  auto font = win::CreateSystemFont(longFace);
  ASSERT_TRUE(font);
  EXPECT_LT(font->FaceName().size(), 32u);
}

// A window to own the menus, and a thread timer that plays the user: it
// waits for the menu, records what it shows, then sends the keys.
struct MenuScript
{
  std::vector<UINT> keys;  // sent one per tick once the menu is up
  size_t next = 0;
  bool sawMenu = false;
  RECT menuRect = {};
  std::vector<bool> checked;
};
MenuScript* gScript = nullptr;

void CALLBACK MenuScriptTick(HWND, UINT, UINT_PTR, DWORD)
{
  if (!gScript)
    return;
  HWND menuWnd = FindWindowW(L"#32768", nullptr);
  if (!menuWnd || !IsWindowVisible(menuWnd))
    return;
  if (!gScript->sawMenu)
  {
    gScript->sawMenu = true;
    GetWindowRect(menuWnd, &gScript->menuRect);
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWnd, 0x01E1 /* MN_GETHMENU */, 0, 0));
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i)
      gScript->checked.push_back((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0);
  }
  if (gScript->next < gScript->keys.size())
  {
    const UINT key = gScript->keys[gScript->next++];
    if (key == WM_CANCELMODE)
      PostMessageW(menuWnd, WM_CANCELMODE, 0, 0);
    else
      PostMessageW(menuWnd, WM_KEYDOWN, key, 0);
  }
}

class WinPopupMenuTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    mOwner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 100, 120, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(mOwner, nullptr);
    mMenu.AddItem("100%");
    mMenu.AddItem("90%");
    mMenu.AddItem("80%", true);
  }
  void TearDown() override
  {
    gScript = nullptr;
    if (mOwner)
      DestroyWindow(mOwner);
  }

  int run(MenuScript& script, float x, float y)
  {
    gScript = &script;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, MenuScriptTick);
    const int chosen = win::ShowPopupMenu(mOwner, mMenu, x, y);
    KillTimer(nullptr, timer);
    gScript = nullptr;
    return chosen;
  }

  HWND mOwner = nullptr;
  IPopupMenu mMenu;
};

TEST_F(WinPopupMenuTest, ReturnsTheChosenIndexAndShowsTheCheckMarkAtThePoint)
{
  MenuScript script;
  script.keys = {VK_DOWN, VK_DOWN, VK_RETURN};
  EXPECT_EQ(run(script, 10.f, 20.f), 1);
  ASSERT_TRUE(script.sawMenu);
  EXPECT_EQ(script.checked, (std::vector<bool>{false, false, true}));
  POINT expected = {10, 20};
  ClientToScreen(mOwner, &expected);
  EXPECT_NEAR(script.menuRect.left, expected.x, 1);
  EXPECT_NEAR(script.menuRect.top, expected.y, 1);
}

TEST_F(WinPopupMenuTest, DismissedMenuChoosesNothing)
{
  MenuScript escape;
  escape.keys = {VK_ESCAPE};
  EXPECT_EQ(run(escape, 0.f, 0.f), -1);
  MenuScript cancel;
  cancel.keys = {VK_DOWN, WM_CANCELMODE};
  EXPECT_EQ(run(cancel, 0.f, 0.f), -1);
}

TEST_F(WinPopupMenuTest, NothingToShowAnswersMinusOneAtOnce)
{
  IPopupMenu none;
  EXPECT_EQ(win::ShowPopupMenu(mOwner, none, 0.f, 0.f), -1);
  EXPECT_EQ(win::ShowPopupMenu(nullptr, mMenu, 0.f, 0.f), -1);
  EXPECT_EQ(win::ShowPopupMenu(mOwner, mMenu, std::numeric_limits<float>::quiet_NaN(), 0.f), -1);
}

TEST(WinUrl, RefusesMissingAddressesAndOpensRealOnes)
{
  EXPECT_FALSE(win::OpenURL(nullptr));
  EXPECT_FALSE(win::OpenURL(""));
  if (!win::IsOnline())
    GTEST_SKIP() << "no network interface: the link stays silent";
  // No browser is needed: the shell accepts the address and returns at once.
  EXPECT_TRUE(win::OpenURL("http://127.0.0.1:9/flarn-link-test"));
}

TEST(WinString, RoundTripsUtf8)
{
  const char* text = "Gr\xC3\xBC\xC3\x9F"
                     "e \xE2\x82\xAC";  // "Grüße €"
  EXPECT_EQ(win::WideToUtf8(win::Utf8ToWide(text).c_str()), text);
  EXPECT_TRUE(win::Utf8ToWide(nullptr).empty());
  EXPECT_TRUE(win::WideToUtf8(nullptr).empty());
}

}  // namespace
