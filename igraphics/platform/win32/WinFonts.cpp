#include "WinFonts.h"

#include <climits>
#include <cwchar>

#include "WinString.h"

namespace iplug {
namespace igraphics {
namespace win {

namespace {

class WinFontInstall final : public IPlatformFontInstall
{
public:
  explicit WinFontInstall(HANDLE handle) : mHandle(handle) {}
  ~WinFontInstall() override { RemoveFontMemResourceEx(mHandle); }

private:
  HANDLE mHandle;
};

// GetFontData takes the table tag with its first character in the low byte.
constexpr DWORD TableTag(char a, char b, char c, char d)
{
  return static_cast<DWORD>(static_cast<unsigned char>(a)) |
         (static_cast<DWORD>(static_cast<unsigned char>(b)) << 8) |
         (static_cast<DWORD>(static_cast<unsigned char>(c)) << 16) |
         (static_cast<DWORD>(static_cast<unsigned char>(d)) << 24);
}

// A memory DC with the font selected, released in reverse order.
class FontDC
{
public:
  explicit FontDC(HFONT font) : mDC(CreateCompatibleDC(nullptr))
  {
    if (mDC)
      mOld = SelectObject(mDC, font);
  }
  ~FontDC()
  {
    if (mDC)
    {
      if (mOld)
        SelectObject(mDC, mOld);
      DeleteDC(mDC);
    }
  }
  HDC Get() const { return mOld ? mDC : nullptr; }

private:
  HDC mDC;
  HGDIOBJ mOld = nullptr;
};

class WinSystemFont final : public IPlatformSystemFont
{
public:
  explicit WinSystemFont(HFONT font) : mFont(font) {}
  ~WinSystemFont() override { DeleteObject(mFont); }

  std::string FaceName() const override
  {
    FontDC dc(mFont);
    if (!dc.Get())
      return {};
    wchar_t face[LF_FACESIZE] = {};
    if (GetTextFaceW(dc.Get(), LF_FACESIZE, face) <= 0)
      return {};
    face[LF_FACESIZE - 1] = L'\0';
    return WideToUtf8(face);
  }

  bool ReadFontData(std::vector<uint8_t>& data, bool& isCollection) const override
  {
    data.clear();
    isCollection = false;
    FontDC dc(mFont);
    if (!dc.Get())
      return false;
    // A collection first: its data holds every face, and the caller picks
    // the face by name. A plain font file answers only table 0 (the whole file).
    if (Read(dc.Get(), TableTag('t', 't', 'c', 'f'), data))
    {
      isCollection = true;
      return true;
    }
    return Read(dc.Get(), 0, data);
  }

private:
  static bool Read(HDC dc, DWORD table, std::vector<uint8_t>& data)
  {
    const DWORD size = GetFontData(dc, table, 0, nullptr, 0);
    if (size == GDI_ERROR || size == 0)
      return false;
    data.resize(size);
    if (GetFontData(dc, table, 0, data.data(), size) != size)
    {
      data.clear();
      return false;
    }
    return true;
  }

  HFONT mFont;
};

}  // namespace

std::unique_ptr<IPlatformFontInstall> InstallFontFromMemory(const uint8_t* data, size_t size)
{
  if (!data || size == 0 || size > static_cast<size_t>(ULONG_MAX))
    return nullptr;
  DWORD nFonts = 0;
  HANDLE handle =
      AddFontMemResourceEx(const_cast<uint8_t*>(data), static_cast<DWORD>(size), nullptr, &nFonts);
  if (!handle)
    return nullptr;
  if (nFonts == 0)
  {
    RemoveFontMemResourceEx(handle);
    return nullptr;
  }
  return std::make_unique<WinFontInstall>(handle);
}

std::unique_ptr<IPlatformSystemFont> CreateSystemFont(const PlatformFontRequest& request)
{
  LOGFONTW lf = {};
  const std::wstring face = Utf8ToWide(request.mFace.c_str());
  if (face.empty())
    return nullptr;
  // LOGFONT holds LF_FACESIZE characters including the terminator; the rest is cut.
  wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  lf.lfWeight = request.mWeight;
  lf.lfItalic = request.mItalic ? TRUE : FALSE;
  lf.lfUnderline = request.mUnderline ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  HFONT font = CreateFontIndirectW(&lf);
  if (!font)
    return nullptr;
  return std::make_unique<WinSystemFont>(font);
}

}  // namespace win
}  // namespace igraphics
}  // namespace iplug
