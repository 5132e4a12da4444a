// Bitmap and font loads of a graphics context.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BitmapCache.h"
#include "FontCache.h"
#include "igraphics/IGraphics.h"
#include "igraphics/IGraphicsResources.h"
#include "iplug/IPlugLogger.h"

namespace iplug {
namespace igraphics {

namespace {

std::string LowerAscii(std::string s)
{
  // Only ASCII letters change; other bytes, UTF-8 included, stay as they are.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out)
{
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An empty file fails just as an unopened one does.
  return !out.empty();
}

bool IsImageExtension(const std::string& ext)
{
  const std::string lower = LowerAscii(ext);
  // Matches substrings after lowering, so "PNG" and "Jpeg" both pass.
  return lower.find("png") != std::string::npos || lower.find("jpg") != std::string::npos ||
         lower.find("jpeg") != std::string::npos;
}

}  // namespace

IBitmapHandle IGraphics::AcquireBitmap(const char* name, int nStates, bool framesAreHorizontal,
                                       int targetScale)
{
  const std::string fileName = name ? name : "";
  // 0 means the current screen scale.
  if (targetScale == 0)
    targetScale = mScreenScale;

  // Held across lookup, search, decode and insert, so two loads of one name and scale cannot both
  // decode it.
  auto lock = mBitmapCache->Lock();
  APIBitmap* bitmap = mBitmapCache->Find(fileName, targetScale);

  if (!bitmap)
  {
    // "knob.png" gives ext "png", stem "knob" and dotExt ".png"; a name without a dot gives the
    // whole name as ext and stem and an empty dotExt.
    const size_t dot = fileName.rfind('.');
    const std::string ext = dot == std::string::npos ? fileName : fileName.substr(dot + 1);
    const std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    const std::string dotExt = dot == std::string::npos ? std::string() : fileName.substr(dot);

    std::string location;
    ResourceLocation where = kLocationNone;
    int scale = targetScale;
    while (scale >= 1)
    {
      std::string candidate = fileName;
      if (scale != 1)
      {
        char buf[32];
        std::snprintf(buf, sizeof(buf), "@%dx", scale);
        candidate = stem + buf + dotExt;
      }
      where = ResolveResource(candidate.c_str(), ext.c_str(), location, mModule);
      if (where != kLocationNone)
        break;
      scale = NextScaleToTry(scale, targetScale);
    }

    // Nothing is cached on this path, so the next call searches again.
    if (where == kLocationNone || !IsImageExtension(ext))
    {
      DBGMSG("Bitmap not found\n");
      return IBitmapHandle();
    }

    draw::Image image;
    if (where == kLocationModule)
    {
      const uint8_t* bytes = nullptr;
      size_t size = 0;
      if (LoadResourceBytes(location.c_str(), ext.c_str(), mModule, bytes, size))
        image = draw::Image::Decode(bytes, size);
    }
    else
    {
      image = draw::Image::Load(location);
    }
    // Counts every decode attempt, failed ones too.
    ++mNDecodes;
    // An empty image is still cached below, so a bad file is not decoded again for this name and
    // scale until the cache is emptied.
    if (image.Empty())
      DBGMSG("Bitmap %s could not be decoded: image id is not positive\n", fileName.c_str());
    // Cached under the scale it was found at, not the one asked for.
    bitmap = mBitmapCache->Insert(fileName, scale, std::make_unique<APIBitmap>(std::move(image), scale));
  }

  // The handle points into the cache; the pointer stays valid until the cache is cleared, which
  // happens when the window closes.
  return IBitmapHandle(bitmap, nStates, framesAreHorizontal, fileName);
}

bool IGraphics::AcquireFont(const char* fontID, const char* fileName)
{
  // Only for the log line.
  const char* shownName = fileName ? fileName : "";
  auto fail = [&] {
    DBGMSG("Could not locate font %s\n", shownName);
    return false;
  };
  // A null or empty ID fails before any search.
  if (!fontID || !*fontID)
    return fail();

  std::string location;
  std::vector<uint8_t> bytes;
  const ResourceLocation where = ResolveResource(fileName, "ttf", location, mModule);
  switch (where)
  {
  case kLocationModule:
  {
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!LoadResourceBytes(location.c_str(), "ttf", mModule, data, size))
      return fail();
    // Copied, so both sources leave the bytes in one vector for parsing and installing.
    bytes.assign(data, data + size);
    break;
  }
  case kLocationFile:
    if (!ReadWholeFile(location, bytes))
      return fail();
    break;
  case kLocationNone:
    return fail();
  }

  // Family name and style bits come from the file's own tables.
  std::shared_ptr<draw::Font> parsed = draw::Font::FromBytes(bytes);
  if (!parsed)
    return fail();
  const std::string family = parsed->FamilyName();
  const int style = parsed->StyleBits();

  // One installed copy per font file for the whole process: an editor opened
  // beside another one uses the copy already there.
  const std::string fontFile = (where == kLocationModule ? "module:" : "file:") + location;
  std::unique_ptr<IPlatformFontInstall> installed;
  // When a copy is already installed, installed stays null, and KeepInstalled ignores a null
  // install.
  if (!FontCache::IsInstalled(fontFile))
  {
    installed = mPlatform->InstallFontFromMemory(bytes.data(), bytes.size());
    if (!installed)
      return fail();
  }

  PlatformFontRequest request;
  request.mFace = family.substr(0, 32);
  // Bold asks for weight 700, anything else for 400.
  request.mWeight = (style & draw::Font::kBold) ? 700 : 400;
  request.mItalic = (style & draw::Font::kItalic) != 0;
  request.mUnderline = (style & draw::Font::kUnderline) != 0;
  std::unique_ptr<IPlatformSystemFont> systemFont = mPlatform->CreateSystemFont(request);
  // The system substitutes another face when it does not know the family.
  if (!systemFont || systemFont->FaceName() != family)
    return fail();

  std::vector<uint8_t> data;
  bool isCollection = false;
  // Our rasteriser takes single fonts only; the module embeds a plain .ttf.
  if (!systemFont->ReadFontData(data, isCollection) || isCollection)
    return fail();

  // A font already registered under the ID is reused, and the data just read is not parsed.
  std::shared_ptr<draw::Font> drawable = FontCache::Find(fontID);
  if (!drawable)
    drawable = draw::Font::FromBytes(std::move(data));
  if (!FontCache::Register(fontID, drawable))
    return fail();

  // Kept only after every check has passed; on each earlier return the install and the system font
  // are destroyed with this function's locals.
  FontCache::KeepInstalled(fontFile, std::move(installed));
  // KeepSystemFont replaces any system font held under the ID.
  FontCache::KeepSystemFont(fontID, std::move(systemFont));
  return true;
}

}  // namespace igraphics
}  // namespace iplug
