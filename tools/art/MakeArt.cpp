// Writes the editor's eleven bitmaps. Deterministic: the same font gives the
// same bytes on every run.
//
//   make_art <output-dir> <font.ttf> [--preview <file.png> [scale] [meter level]]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Bitmaps.h"
#include "Preview.h"
#include "igraphics/draw/Png.h"

namespace {
using art::Surface;
using iplug::igraphics::draw::PngChannels;

// Joins the directory and name with '/', writes RGBA unless told otherwise, and on failure reports
// the path on stderr and returns false.
bool Write(const std::string& dir, const char* name, const Surface& s, PngChannels ch = PngChannels::kRgba)
{
  const std::string path = dir + "/" + name;
  if (!iplug::igraphics::draw::WritePng(s, path, ch))
  {
    std::fprintf(stderr, "make_art: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv)
{
  // Needs the output directory and the font. Usage errors exit with 2 and all other failures with
  // 1.
  if (argc < 3)
  {
    std::fprintf(stderr, "usage: make_art <output-dir> <font.ttf> [--preview <file.png> [scale] [level]]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const auto font = iplug::igraphics::draw::Font::Load(argv[2]);
  if (!font)
  {
    std::fprintf(stderr, "make_art: %s is no usable TrueType font\n", argv[2]);
    return 1;
  }
  // The && chain stops at the first failed write. The one loaded font serves the background, meter
  // and small size bitmaps.
  bool ok = Write(dir, "GUI400.png", art::MakeBackground(*font));
  ok = ok && Write(dir, "Flarns.png", art::MakeFlarnKnob());
  ok = ok && Write(dir, "KnobXY.png", art::MakeAngleKnob());
  ok = ok && Write(dir, "KnobSWay.png", art::MakeSweepKnob());
  ok = ok && Write(dir, "Buttons.png", art::MakeButtons());
  // Written without alpha; the tests expect PNG colour type 2 here.
  ok = ok && Write(dir, "BCK110.png", art::MakePadTexture(), PngChannels::kRgb);
  ok = ok && Write(dir, "LEDVU.png", art::MakeLedMeter(*font));
  ok = ok && Write(dir, "TransXY.png", art::MakePadOverlay());
  ok = ok && Write(dir, "SizeS.png", art::MakeSizeSmall(*font));
  ok = ok && Write(dir, "SizeM.png", art::MakeSizeMedium());
  ok = ok && Write(dir, "SizeL.png", art::MakeSizeLarge());
  if (!ok)
    return 1;

  // The preview comes only after every bitmap is written, because it reads them back from the
  // directory.
  if (argc >= 5 && std::string(argv[3]) == "--preview")
  {
    // atof gives 0 for text it cannot read, and a scale that is not positive falls back to 2.
    const float scale = argc >= 6 ? static_cast<float>(std::atof(argv[5])) : 2.f;
    const float level = argc >= 7 ? static_cast<float>(std::atof(argv[6])) : 0.9f;
    if (!art::WritePreview(dir, *font, scale > 0.f ? scale : 2.f, level, argv[4]))
    {
      std::fprintf(stderr, "make_art: cannot write the preview %s\n", argv[4]);
      return 1;
    }
  }
  return 0;
}
