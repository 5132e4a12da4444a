#pragma once
// Embedded resources: how bitmaps and the font are found inside the module.
//
// Stored form (Windows resource script and the Linux embedded table alike):
// type = file extension in capitals ("PNG", "TTF"); name = file name in
// capitals between two double-quote characters ("\"GUI400.PNG\"").
// Everything here runs on the UI thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace iplug {
namespace igraphics {

enum ResourceLocation
{
  kLocationNone = 0,
  kLocationFile = 1,
  kLocationModule = 2
};

// The module's resource table as the system sees it. One implementation per
// platform: the Win32 resource API over a module handle, or the table of bytes
// compiled into the Linux module. Tests may install their own.
class IResourceSource
{
public:
  virtual ~IResourceSource() = default;

  // Calls visit(name) for every resource of the type (capitals), in the
  // system's order, until visit returns false. Resources named by an integer
  // identifier are visited with name == nullptr.
  virtual void EnumerateNames(const char* type, void* module,
                              const std::function<bool(const char* name)>& visit) const = 0;
  // The bytes of a resource found by its stored name, compared without regard
  // to case, and its type. False when there is none. The bytes stay valid
  // while the module is loaded.
  virtual bool FindBytes(const char* name, const char* type, void* module, const uint8_t*& data,
                         size_t& size) const = 0;
};

// This build's source; defined by the platform's source file (the Win32
// resource API there must find nothing for a null module handle).
const IResourceSource& PlatformResourceSource();

// The source the lookups below use: the one installed by SetResourceSource,
// else this build's platform source.
const IResourceSource& ActiveResourceSource();

// Installs a source (nullptr restores the platform's); returns the previous
// installed one. For tests; not for use while an editor loads resources.
const IResourceSource* SetResourceSource(const IResourceSource* source);

// Finds `name` of `type`: in the module's resources first (see the rules in
// the source file), then as a file path. On success `location` is the stored
// name in lower case between double quotes (module) or the name itself (file).
ResourceLocation ResolveResource(const char* name, const char* type, std::string& location, void* module);

// The bytes of a module resource found by its location text and type, in
// place (no copy). False for a missing resource or one shorter than 8 bytes.
bool LoadResourceBytes(const char* location, const char* type, void* module, const uint8_t*& data,
                       size_t& size);

// Next pixel density of the bitmap variant search: 2 when current equals the
// target and the target is not 2; target - 1 when current is target + 1;
// current - 1 otherwise. Target 1 tries 1, 2; target 2 tries 2, 1; 3 tries 3, 2, 1.
int NextScaleToTry(int currentScale, int targetScale);

// One entry of a table of bytes compiled into the module (the Linux build's
// counterpart of the Windows resource script): the stored type and name
// exactly as the script would store them, quotes included.
struct EmbeddedResource
{
  const char* type;
  const char* name;
  const uint8_t* data;
  size_t size;
};

// Registers the module's compiled-in table with the embedded source (the
// generated table does this from a static initialiser). The table must stay
// alive; registering again replaces the previous table.
void RegisterEmbeddedResources(const EmbeddedResource* table, size_t count);

// A source over a table of entries; what the Linux platform uses with the
// registered table, and what tests use with a fake one. A table entry whose
// name is nullptr stands for a resource named by an integer identifier.
class EmbeddedResourceSource : public IResourceSource
{
public:
  // Reads the table given here, or the registered one when table is nullptr.
  explicit EmbeddedResourceSource(const EmbeddedResource* table = nullptr, size_t count = 0);

  void EnumerateNames(const char* type, void* module,
                      const std::function<bool(const char* name)>& visit) const override;
  bool FindBytes(const char* name, const char* type, void* module, const uint8_t*& data,
                 size_t& size) const override;

private:
  const EmbeddedResource* mTable;
  size_t mCount;
};

}  // namespace igraphics
}  // namespace iplug
