// The module's Windows resource section through the resource API. A null
// module handle finds nothing (it would otherwise search the host's executable).

#include <windows.h>

#include <string>

#include "igraphics/IGraphicsResources.h"

namespace iplug {
namespace igraphics {

namespace {

std::wstring Widen(const char* s)
{
  // Each byte is zero-extended to one wchar_t with no UTF-8 decoding, so only ASCII names convert
  // faithfully. Null gives an empty string.
  std::wstring out;
  for (; s && *s; ++s)
    out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*s)));
  return out;
}

std::string Narrow(const wchar_t* s)
{
  std::string out;
  // Non-ASCII characters become '?', so names that differ only in such characters narrow to the
  // same string.
  for (; s && *s; ++s)
    out.push_back(*s < 128 ? static_cast<char>(*s) : '?');
  return out;
}

struct EnumContext
{
  // Carries the visitor through EnumResourceNamesW's LONG_PTR parameter.
  const std::function<bool(const char*)>* visit;
};

BOOL CALLBACK EnumName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
  auto* ctx = reinterpret_cast<EnumContext*>(param);
  // Integer identifiers reach the visitor as nullptr. A false return from the visitor returns
  // FALSE, which stops the enumeration.
  if (IS_INTRESOURCE(name))
    return (*ctx->visit)(nullptr) ? TRUE : FALSE;
  const std::string narrow = Narrow(name);
  return (*ctx->visit)(narrow.c_str()) ? TRUE : FALSE;
}

class Win32ResourceSource : public IResourceSource
{
public:
  void EnumerateNames(const char* type, void* module,
                      const std::function<bool(const char*)>& visit) const override
  {
    // With a null module or type the visitor is never called.
    if (!module || !type)
      return;
    const std::wstring wtype = Widen(type);
    EnumContext ctx{&visit};
    EnumResourceNamesW(static_cast<HMODULE>(module), wtype.c_str(), EnumName,
                       reinterpret_cast<LONG_PTR>(&ctx));
  }

  bool FindBytes(const char* name, const char* type, void* module, const uint8_t*& data,
                 size_t& size) const override
  {
    if (!module || !name || !type)
      return false;
    const HMODULE hm = static_cast<HMODULE>(module);
    const std::wstring wname = Widen(name);
    const std::wstring wtype = Widen(type);
    HRSRC res = FindResourceW(hm, wname.c_str(), wtype.c_str());
    if (!res)
      return false;
    HGLOBAL handle = LoadResource(hm, res);
    const void* bytes = handle ? LockResource(handle) : nullptr;
    if (!bytes)
      return false;
    // data points straight into the loaded module's resource, with no copy. On any failure above,
    // data and size are left untouched.
    data = static_cast<const uint8_t*>(bytes);
    size = SizeofResource(hm, res);
    return true;
  }
};

}  // namespace

const IResourceSource& PlatformResourceSource()
{
  static const Win32ResourceSource source;
  return source;
}

}  // namespace igraphics
}  // namespace iplug
