// A host that exits with an editor still open: the plug-in object and its
// view are never released, so the process-wide font cache still holds the
// installed font when static objects are destroyed at exit. Under
// AddressSanitizer any read of an already destroyed object fails the run.

#include <cstdio>

#include "Zarvo_Flarn.h"
#include "igraphics/platform/IGraphicsHeadless.h"
#include "vst3/iplugview.h"
#include "vst3_test_host/com_ptr.h"
#include "vst3_test_host/host_application.h"

using namespace Steinberg;

namespace {
// Reachable until exit, as the host's own pointers would be.
Zarvo_Flarn* gPlug = nullptr;
IPlugView* gView = nullptr;
int gParentWindow = 0;
}  // namespace

int main()
{
  auto host = vst3_test_host::makeHostObject<vst3_test_host::HostApplication>(u"Exit Test Host");
  gPlug = new Zarvo_Flarn(iplug::InstanceArgs());
  if (static_cast<Vst::IComponent*>(gPlug)->initialize(host->unknown()) != kResultOk)
    return 1;
  gView = gPlug->createView("editor");
  if (!gView || gView->attached(&gParentWindow, kPlatformTypeHWND) != kResultTrue)
    return 1;
  if (iplug::igraphics::IGraphicsHeadless::NInstalledFonts() != 1)
  {
    std::fprintf(stderr, "the open editor should hold the installed font\n");
    return 1;
  }
  return 0;
}
