#include "FontCache.h"

#include <map>
#include <mutex>

namespace iplug {
namespace igraphics {
namespace FontCache {

namespace {

struct Caches
{
  std::mutex usersLock;
  int users = 0;

  std::mutex installedLock;
  std::map<std::string, std::unique_ptr<IPlatformFontInstall>> installed;

  std::mutex systemLock;
  std::map<std::string, std::unique_ptr<IPlatformSystemFont>> systemFonts;

  std::mutex registeredLock;
  std::map<std::string, std::shared_ptr<draw::Font>> registered;
};

Caches& Get()
{
  static Caches caches;
  return caches;
}

// Under usersLock only, which is taken before the cache locks and never after
// one; the cache locks themselves go one at a time.
void EmptyAll(Caches& c)
{
  {
    std::lock_guard<std::mutex> lock(c.registeredLock);
    c.registered.clear();
  }
  {
    std::lock_guard<std::mutex> lock(c.systemLock);
    c.systemFonts.clear();
  }
  std::lock_guard<std::mutex> lock(c.installedLock);
  c.installed.clear();
}

}  // namespace

void AddUser()
{
  Caches& c = Get();
  std::lock_guard<std::mutex> lock(c.usersLock);
  ++c.users;
}

void RemoveUser()
{
  Caches& c = Get();
  // Emptied before the lock goes: a context made meanwhile would find the
  // fonts still there, keep none of its own and lose them to the emptying.
  std::lock_guard<std::mutex> lock(c.usersLock);
  if (c.users > 0 && --c.users == 0)
    EmptyAll(c);
}

bool IsInstalled(const std::string& fontFile)
{
  Caches& c = Get();
  std::lock_guard<std::mutex> lock(c.installedLock);
  return c.installed.count(fontFile) != 0;
}

void KeepInstalled(const std::string& fontFile, std::unique_ptr<IPlatformFontInstall> install)
{
  if (!install)
    return;
  Caches& c = Get();
  std::lock_guard<std::mutex> lock(c.installedLock);
  c.installed.emplace(fontFile, std::move(install));  // a copy already held stays
}

void KeepSystemFont(const std::string& fontID, std::unique_ptr<IPlatformSystemFont> font)
{
  Caches& c = Get();
  std::lock_guard<std::mutex> lock(c.systemLock);
  c.systemFonts[fontID] = std::move(font);
}

bool Register(const std::string& fontID, std::shared_ptr<draw::Font> font)
{
  if (!font)
    return false;
  Caches& c = Get();
  std::lock_guard<std::mutex> lock(c.registeredLock);
  c.registered.emplace(fontID, std::move(font));  // an existing entry stays
  return true;
}

std::shared_ptr<draw::Font> Find(const std::string& fontID)
{
  Caches& c = Get();
  std::lock_guard<std::mutex> lock(c.registeredLock);
  auto it = c.registered.find(fontID);
  return it == c.registered.end() ? nullptr : it->second;
}

}  // namespace FontCache
}  // namespace igraphics
}  // namespace iplug
