// The compile-time configuration record of the effect.

#include "iplug/PluginDefinition.h"

namespace iplug
{

PluginDefinition MakePluginDefinition(int paramCount, int presetCount)
{
  return PluginDefinition(paramCount,
                          presetCount,
                          "2-2",            // channel I/O: one stereo input bus, one stereo output bus
                          "Zarvo - Flarn",  // effect name
                          "",               // product label
                          "Zarvo DSP",      // vendor
                          0x00010000,       // version 1.0.0
                          0x5A56464C,       // class code 'ZVFL'
                          0x5A56464C,       // vendor code 'ZVFL'
                          0,                // latency in samples
                          false,            // accepts MIDI
                          false,            // emits MIDI
                          false,            // MPE
                          false,            // custom state chunk
                          0,                // plug-in kind: effect
                          true,             // has an editor
                          650, 170,         // editor size
                          false,            // host may resize
                          325, 1300,        // width limits
                          85, 340,          // height limits
                          "");              // bundle identifier
}

} // namespace iplug
