/*
 * Implements a headless platform whose window is a pixel surface: it records what the editor asks
 * of a window system (presents, resizes, capture, cursor changes, menus, URLs) so tests can read
 * it back, and acts only on the pixel copy. Each new instance takes its DPI scale and online flag
 * from process-wide atomics, read once in the constructor. Fonts installed from memory go into one
 * shared, mutex-guarded table. Each install handle erases its own entry when destroyed, and system
 * font requests search that table, falling back to a substitute face with no data.
 */
#include "igraphics/platform/IGraphicsHeadless.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>

#include "igraphics/draw/Font.h"
#include "igraphics/draw/Png.h"

namespace iplug {
namespace igraphics {

namespace {

// Only the constructor reads these, so changing them affects platforms created afterwards, not
// existing ones.
std::atomic<int> gDefaultDpiScale{1};
std::atomic<bool> gDefaultOnline{true};

// The process's privately installed fonts, as a system font table would hold them.
struct InstalledFont
{
  std::string family;
  std::vector<uint8_t> bytes;
};

// A std::list keeps each install handle's iterator valid while other entries are added or erased.
struct FontTable
{
  std::mutex lock;
  std::list<InstalledFont> fonts;
};

// Every install shares the table, so the table outlives the last install
// even when the process-wide font cache holding one is destroyed after it
// at exit.
const std::shared_ptr<FontTable>& Table()
{
  static const std::shared_ptr<FontTable> table = std::make_shared<FontTable>();
  return table;
}

class HeadlessFontInstall : public IPlatformFontInstall
{
public:
  // The handle shares ownership of the table, so its destructor can always reach the list it
  // erases from.
  HeadlessFontInstall(std::shared_ptr<FontTable> table, std::list<InstalledFont>::iterator it)
    : mTable(std::move(table)),
      mIt(it)
  {}
  ~HeadlessFontInstall() override
  {
    std::lock_guard<std::mutex> lock(mTable->lock);
    // Erases exactly its own entry, so two installs of the same family stay independent and the
    // count drops by one.
    mTable->fonts.erase(mIt);
  }

private:
  std::shared_ptr<FontTable> mTable;
  std::list<InstalledFont>::iterator mIt;
};

class HeadlessSystemFont : public IPlatformSystemFont
{
public:
  HeadlessSystemFont(std::string face, std::vector<uint8_t> bytes)
    : mFace(std::move(face)),
      mBytes(std::move(bytes))
  {}
  std::string FaceName() const override { return mFace; }
  bool ReadFontData(std::vector<uint8_t>& data, bool& isCollection) const override
  {
    // The substitute face carries no bytes, so it reports no data.
    if (mBytes.empty())
      return false;
    data = mBytes;
    // A collection is recognised by the "ttcf" tag in its first four bytes; shorter data counts as
    // a single font.
    isCollection = mBytes.size() >= 4 && std::memcmp(mBytes.data(), "ttcf", 4) == 0;
    return true;
  }

private:
  std::string mFace;
  std::vector<uint8_t> mBytes;
};

// What a system answers for a face it does not have: a substitute.
constexpr const char* kSubstituteFace = "Sans";

}  // namespace

void IGraphicsHeadless::SetDefaultDpiScale(int scale)
{
  gDefaultDpiScale = scale;
}

void IGraphicsHeadless::SetDefaultOnline(bool online)
{
  gDefaultOnline = online;
}

IGraphicsHeadless::IGraphicsHeadless() : mDpiScale(gDefaultDpiScale), mOnline(gDefaultOnline) {}

void* IGraphicsHeadless::OpenWindow(void* parent, int widthPx, int heightPx, int fps)
{
  // A null parent or an already open window yields no handle and leaves the state unchanged.
  if (!parent || mOpen)
    return nullptr;
  mParent = parent;
  mOpen = true;
  mFPS = fps;
  mWindow.Resize(widthPx, heightPx);
  return this;  // the "window handle"
}

// The pixels are kept, so WindowPixels() still shows the last frame after closing.
void IGraphicsHeadless::CloseWindow()
{
  mOpen = false;
  mParent = nullptr;
  if (mCaptured)
    mCaptured = false;
}

void IGraphicsHeadless::ResizeWindow(int widthPx, int heightPx)
{
  if (!mOpen)
    return;
  // Resizes while closed are neither applied nor recorded.
  mResizes.emplace_back(widthPx, heightPx);
  mWindow.Resize(widthPx, heightPx);
}

void IGraphicsHeadless::PresentArea(const draw::Surface& surface, const draw::RectI& area)
{
  ++mNPresents;
  // The area is recorded before clipping, exactly as requested.
  mPresented.push_back(area);
  // Clipped to both surface and window: area (0,0,200,200) with a 150x100 surface and a 100x120
  // window copies (0,0,100,100), 4 bytes per pixel per row.
  const draw::RectI a = area.Intersect(surface.Bounds()).Intersect(mWindow.Bounds());
  for (int y = a.t; y < a.b; ++y)
    std::memcpy(mWindow.Row(y) + a.l * 4, surface.Row(y) + a.l * 4, static_cast<size_t>(a.W()) * 4);
}

void IGraphicsHeadless::SetMouseCapture(bool capture)
{
  // Only a change from released to captured is counted; repeated capture calls add nothing.
  if (capture && !mCaptured)
    ++mNCaptures;
  mCaptured = capture;
}

void IGraphicsHeadless::HideCursor(bool hide, bool returnToStart)
{
  if (hide)
  {
    mCursorHidden = true;
    mHiddenAtX = mCursorX;
    mHiddenAtY = mCursorY;
    mReturnToStart = returnToStart;
    mCursorEvents.push_back({CursorEvent::kHide, mCursorX, mCursorY, returnToStart});
    return;
  }
  mCursorHidden = false;
  // The pointer jumps back only if the matching hide asked for it; the flag is then cleared so a
  // later show does not return it.
  if (mReturnToStart)
  {
    mCursorX = mHiddenAtX;
    mCursorY = mHiddenAtY;
  }
  mCursorEvents.push_back({CursorEvent::kShow, mCursorX, mCursorY, mReturnToStart});
  mReturnToStart = false;
}

void IGraphicsHeadless::MoveCursor(float xPx, float yPx)
{
  mCursorX = xPx;
  mCursorY = yPx;
  mCursorEvents.push_back({CursorEvent::kMove, xPx, yPx, false});
}

int IGraphicsHeadless::ShowPopupMenu(const IPopupMenu& menu, float xPx, float yPx)
{
  // Counted even when the menu is dismissed.
  ++mNMenus;
  return mMenuHandler ? mMenuHandler(menu, xPx, yPx) : -1;
}

bool IGraphicsHeadless::OpenURL(const char* url)
{
  if (!url)
    return false;
  mURLs.emplace_back(url);
  return true;
}

std::unique_ptr<IPlatformFontInstall> IGraphicsHeadless::InstallFontFromMemory(const uint8_t* data,
                                                                               size_t size)
{
  // Null or empty data, or bytes draw::Font cannot parse, install nothing.
  if (!data || size == 0)
    return nullptr;
  std::vector<uint8_t> bytes(data, data + size);
  std::shared_ptr<draw::Font> font = draw::Font::FromBytes(bytes);
  if (!font)
    return nullptr;
  FontTable& table = *Table();
  std::lock_guard<std::mutex> lock(table.lock);
  table.fonts.push_back(InstalledFont{font->FamilyName(), std::move(bytes)});
  // std::prev(end) is the entry just pushed, taken while the lock is still held.
  return std::make_unique<HeadlessFontInstall>(Table(), std::prev(table.fonts.end()));
}

std::unique_ptr<IPlatformSystemFont> IGraphicsHeadless::CreateSystemFont(const PlatformFontRequest& request)
{
  FontTable& table = *Table();
  std::lock_guard<std::mutex> lock(table.lock);
  // The most recently installed font of the family wins, as with a font table.
  for (auto it = table.fonts.rbegin(); it != table.fonts.rend(); ++it)
    if (it->family == request.mFace)
      return std::make_unique<HeadlessSystemFont>(it->family, it->bytes);
  // No installed family matches: the substitute face, whose ReadFontData returns false.
  return std::make_unique<HeadlessSystemFont>(kSubstituteFace, std::vector<uint8_t>());
}

int IGraphicsHeadless::NInstalledFonts()
{
  FontTable& table = *Table();
  std::lock_guard<std::mutex> lock(table.lock);
  return static_cast<int>(table.fonts.size());
}

bool IGraphicsHeadless::WritePng(const std::string& path) const
{
  return draw::WritePng(mWindow, path);
}

}  // namespace igraphics
}  // namespace iplug
