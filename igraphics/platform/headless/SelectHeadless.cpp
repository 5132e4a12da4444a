// This build's editor windows are headless pixel buffers.

#include "igraphics/platform/IGraphicsHeadless.h"

namespace iplug {
namespace igraphics {

std::unique_ptr<IGraphicsPlatform> MakeGraphicsPlatform()
{
  return std::make_unique<IGraphicsHeadless>();
}

}  // namespace igraphics
}  // namespace iplug
