/*
 * Keeps a list of class descriptions, each with a create function, and answers the host's
 * IPluginFactory, IPluginFactory2 and IPluginFactory3 queries from that list. An 8-bit and a
 * UTF-16 copy of each description are stored. Unicode-only registrations refuse the 8-bit queries.
 * createInstance finds the first entry with a matching class ID, builds the object and returns the
 * requested interface. AcquirePluginFactory and release share a mutex so one global factory is
 * created lazily and cleared when its last reference goes.
 */
#include "vst3/base/pluginfactory.h"

#include "vst3/base/fobject.h"

#include <cstring>
#include <mutex>
#include <new>

// Set by AcquirePluginFactory. release clears it when the count reaches 0.
Steinberg::CPluginFactory* gPluginFactory = nullptr;

namespace Steinberg {

namespace {
// Guards gPluginFactory, the first build of a factory and the release that destroys it.
std::mutex& factoryLock()
{
  static std::mutex lock;
  return lock;
}

// Narrows byte by byte; the inverse of PClassInfoW::fromAscii for ASCII names.
void narrow(char8* dst, const char16* src, int32 size)
{
  // Keeps the low byte of each unit, so a char16 0x0141 becomes 0x41. size must be at least 1 so
  // the terminator index is valid.
  for (int32 i = 0; i < size; ++i)
    dst[i] = static_cast<char8>(src[i] & 0xFF);
  // Forces termination even when the source filled every unit.
  dst[size - 1] = 0;
}
}  // namespace

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : mFactoryInfo(info) {}

CPluginFactory::~CPluginFactory() = default;

bool CPluginFactory::registerClass(const PClassInfo2* info, CreateFunc createFunc, void* context)
{
  // Duplicates are not rejected. A second entry with the same cid is stored, but createInstance
  // only ever reaches the first.
  if (!info || !createFunc)
    return false;
  try
  {
    ClassEntry entry{};
    entry.info8 = *info;
    entry.infoW.fromAscii(*info);
    entry.unicodeOnly = false;
    entry.createFunc = createFunc;
    entry.context = context;
    // If push_back throws bad_alloc, mClasses is left as it was and false is returned.
    mClasses.push_back(entry);
  }
  catch (const std::bad_alloc&)
  {
    return false;
  }
  return true;
}

bool CPluginFactory::registerClass(const PClassInfoW* info, CreateFunc createFunc, void* context)
{
  if (!info || !createFunc)
    return false;
  try
  {
    ClassEntry entry{};
    entry.infoW = *info;
    // Keep an 8-bit shadow only for the ID lookup; getClassInfo/2 refuse this entry.
    std::memcpy(entry.info8.cid, info->cid, sizeof(TUID));
    // The name is narrowed only so the 8-bit shadow is not left blank. category and the other
    // fields stay zeroed.
    narrow(entry.info8.name, info->name, PClassInfo2::kNameSize);
    entry.unicodeOnly = true;
    entry.createFunc = createFunc;
    entry.context = context;
    mClasses.push_back(entry);
  }
  catch (const std::bad_alloc&)
  {
    return false;
  }
  return true;
}

bool CPluginFactory::isRegistered(const FUID& cid)
{
  // This compares the 8-bit cid, which both registerClass overloads fill, so Unicode-only entries
  // are found too.
  for (const ClassEntry& entry : mClasses)
    if (iidEqual(entry.info8.cid, cid.data()))
      return true;
  return false;
}

const CPluginFactory::ClassEntry* CPluginFactory::entryAt(int32 index) const
{
  // Negative indexes are rejected before the unsigned conversion, which would otherwise wrap -1 to
  // a huge value.
  if (index < 0 || static_cast<size_t>(index) >= mClasses.size())
    return nullptr;
  return &mClasses[static_cast<size_t>(index)];
}

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID _iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  // The four interfaces are tried in this order. On a hit, queryAs fills obj.
  if (queryAs<IPluginFactory>(this, _iid, obj) || queryAs<IPluginFactory2>(this, _iid, obj) ||
      queryAs<IPluginFactory3>(this, _iid, obj) || queryAs<FUnknown>(this, _iid, obj))
    return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef()
{
  return static_cast<uint32>(mRefCount.fetch_add(1) + 1);
}

uint32 PLUGIN_API CPluginFactory::release()
{
  int32 count;
  {
    // Under the lock so that AcquirePluginFactory never hands out a factory whose
    // count has reached 0: it either adds its reference first or finds the pointer empty.
    std::lock_guard<std::mutex> guard(factoryLock());
    count = mRefCount.fetch_sub(1) - 1;
    if (count == 0 && gPluginFactory == this)
      gPluginFactory = nullptr;
  }
  // delete runs after the lock is released, so the destructor never runs while the mutex is held.
  if (count == 0)
  {
    delete this;
    return 0;
  }
  return static_cast<uint32>(count);
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
  if (!info)
    return kInvalidArgument;
  *info = mFactoryInfo;
  return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses()
{
  return static_cast<int32>(mClasses.size());
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
  const ClassEntry* entry = entryAt(index);
  if (!entry || !info)
    return kInvalidArgument;
  // The caller gets a zeroed struct and kResultFalse, telling it to use getClassInfoUnicode for
  // this index.
  if (entry->unicodeOnly)
  {
    *info = PClassInfo();
    return kResultFalse;
  }
  // PClassInfo is the first four fields of PClassInfo2.
  std::memcpy(static_cast<void*>(info), &entry->info8, sizeof(PClassInfo));
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
  const ClassEntry* entry = entryAt(index);
  if (!entry || !info)
    return kInvalidArgument;
  if (entry->unicodeOnly)
  {
    *info = PClassInfo2();
    return kResultFalse;
  }
  *info = entry->info8;
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
  const ClassEntry* entry = entryAt(index);
  if (!entry || !info)
    return kInvalidArgument;
  *info = entry->infoW;
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString _iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  *obj = nullptr;
  if (!cid || !_iid)
    return kInvalidArgument;

  for (const ClassEntry& entry : mClasses)
  {
    // The first matching entry decides the result. Later duplicates are never tried.
    if (!iidEqual(entry.info8.cid, cid))
      continue;

    FUnknown* instance = nullptr;
    try
    {
      instance = entry.createFunc(entry.context);
    }
    catch (...)
    {
      instance = nullptr;  // nothing may unwind into the host
    }
    // A null result from createFunc or a swallowed exception both give kNoInterface.
    if (!instance)
      return kNoInterface;

    void* iface = nullptr;
    const tresult result = instance->queryInterface(_iid, &iface);
    // Drops the creation reference: on success the host keeps the one QI added;
    // on failure this destroys the object.
    instance->release();
    if (result == kResultOk && iface)
    {
      *obj = iface;
      return kResultOk;
    }
    return kNoInterface;
  }
  return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown*)
{
  // The host context is ignored.
  return kNotImplemented;
}

IPluginFactory* AcquirePluginFactory(CPluginFactory* (*build)())
{
  std::lock_guard<std::mutex> guard(factoryLock());
  // An existing factory gets one more reference for this caller.
  if (gPluginFactory)
  {
    gPluginFactory->addRef();
    return gPluginFactory;
  }
  // With no factory and no builder, nothing is created.
  if (!build)
    return nullptr;
  CPluginFactory* factory = nullptr;
  try
  {
    factory = build();
  }
  catch (...)
  {
    factory = nullptr;
  }
  // A failed build stores null, so the next call tries build again.
  gPluginFactory = factory;
  return factory;
}

}  // namespace Steinberg
