// Resource tables compiled into the module: what the Linux build has in
// place of the Windows resource section.

#include <cstring>

#include "igraphics/IGraphicsResources.h"

namespace iplug {
namespace igraphics {

namespace {

const EmbeddedResource* gRegisteredTable = nullptr;
size_t gRegisteredCount = 0;

bool EqualNoCase(const char* a, const char* b)
{
  for (;; ++a, ++b)
  {
    char ca = *a, cb = *b;
    if (ca >= 'a' && ca <= 'z')
      ca = static_cast<char>(ca - 'a' + 'A');
    if (cb >= 'a' && cb <= 'z')
      cb = static_cast<char>(cb - 'a' + 'A');
    if (ca != cb)
      return false;
    if (!ca)
      return true;
  }
}

}  // namespace

void RegisterEmbeddedResources(const EmbeddedResource* table, size_t count)
{
  gRegisteredTable = table;
  gRegisteredCount = table ? count : 0;
}

EmbeddedResourceSource::EmbeddedResourceSource(const EmbeddedResource* table, size_t count)
  : mTable(table),
    mCount(table ? count : 0)
{}

// The compiled-in bytes belong to this binary, so the module handle is not
// needed to find them.
void EmbeddedResourceSource::EnumerateNames(const char* type, void* /*module*/,
                                            const std::function<bool(const char*)>& visit) const
{
  const EmbeddedResource* table = mTable ? mTable : gRegisteredTable;
  const size_t count = mTable ? mCount : gRegisteredCount;
  if (!type)
    return;
  for (size_t i = 0; i < count; ++i)
    if (table[i].type && EqualNoCase(table[i].type, type) && !visit(table[i].name))
      return;
}

bool EmbeddedResourceSource::FindBytes(const char* name, const char* type, void* /*module*/,
                                       const uint8_t*& data, size_t& size) const
{
  const EmbeddedResource* table = mTable ? mTable : gRegisteredTable;
  const size_t count = mTable ? mCount : gRegisteredCount;
  if (!name || !type)
    return false;
  for (size_t i = 0; i < count; ++i)
  {
    const EmbeddedResource& r = table[i];
    if (r.type && r.name && EqualNoCase(r.type, type) && EqualNoCase(r.name, name))
    {
      data = r.data;
      size = r.size;
      return true;
    }
  }
  return false;
}

}  // namespace igraphics
}  // namespace iplug
