// Finding embedded resources by name, and the bitmap variant order.

#include "igraphics/IGraphicsResources.h"

#include <cstdio>
#include <cstring>

namespace iplug {
namespace igraphics {

namespace {

const IResourceSource* gInstalledSource = nullptr;

std::string AsciiLower(const char* s)
{
  std::string out(s ? s : "");
  for (char& c : out)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string AsciiUpper(const char* s)
{
  std::string out(s ? s : "");
  for (char& c : out)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool FileExists(const char* path)
{
  if (FILE* f = std::fopen(path, "rb"))
  {
    std::fclose(f);
    return true;
  }
  return false;
}

}  // namespace

const IResourceSource& ActiveResourceSource()
{
  return gInstalledSource ? *gInstalledSource : PlatformResourceSource();
}

const IResourceSource* SetResourceSource(const IResourceSource* source)
{
  const IResourceSource* previous = gInstalledSource;
  gInstalledSource = source;
  return previous;
}

ResourceLocation ResolveResource(const char* name, const char* type, std::string& location, void* module)
{
  location.clear();
  if (!name || !*name)
    return kLocationNone;

  // Stored names carry a quote at each end; the comparison drops the first
  // and last character whatever they are and ignores ASCII case.
  const std::string wanted = AsciiLower(name);
  const std::string typeUpper = AsciiUpper(type);
  std::string match;
  bool found = false;
  ActiveResourceSource().EnumerateNames(typeUpper.c_str(), module, [&](const char* stored) {
    if (!stored)
      return true;  // integer identifiers never match a file name
    const size_t len = std::strlen(stored);
    const std::string inner = len >= 2 ? AsciiLower(std::string(stored + 1, len - 2).c_str()) : "";
    if (inner == wanted)
    {
      match = inner;
      found = true;
      return false;
    }
    return true;
  });

  if (found)
  {
    location = "\"" + match + "\"";
    return kLocationModule;
  }
  if (FileExists(name))
  {
    location = name;
    return kLocationFile;
  }
  return kLocationNone;
}

bool LoadResourceBytes(const char* location, const char* type, void* module, const uint8_t*& data,
                       size_t& size)
{
  data = nullptr;
  size = 0;
  if (!location || !*location)
    return false;
  const uint8_t* found = nullptr;
  size_t foundSize = 0;
  if (!ActiveResourceSource().FindBytes(location, AsciiUpper(type).c_str(), module, found, foundSize))
    return false;
  // Nothing shorter than a PNG signature is worth handing to a decoder.
  if (!found || foundSize < 8)
    return false;
  data = found;
  size = foundSize;
  return true;
}

int NextScaleToTry(int currentScale, int targetScale)
{
  if (currentScale == targetScale && targetScale != 2)
    return 2;
  if (currentScale == targetScale + 1)
    return targetScale - 1;
  return currentScale - 1;
}

}  // namespace igraphics
}  // namespace iplug
