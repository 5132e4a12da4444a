// Builds without a resource section read the table compiled into the module.

#include "igraphics/IGraphicsResources.h"

namespace iplug {
namespace igraphics {

const IResourceSource& PlatformResourceSource()
{
  static const EmbeddedResourceSource source;
  return source;
}

}  // namespace igraphics
}  // namespace iplug
