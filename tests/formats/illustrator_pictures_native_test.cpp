// The picture check: a real PostScript interpreter (Ghostscript) draws each
// file that another program wrote and the library's re-export of it, both in
// the original's bounding box, one pixel a unit. Where the original has an
// ink edge, the re-export's strokes must pass within 2 px.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/config.h"
#include "formats/illustrator.h"
#include "illustrator_files.h"
#include "walk.h"

namespace {

using namespace kavtest;

// What files that leave their operators to the reading program use besides
// the paths and painting of the writer's own prologue, defined to draw
// nothing.
const char* const AttributeOperators =
    "/*u {} def /*U {} def /w {setlinewidth} def /j {setlinejoin} def /J {setlinecap} def\n"
    "/d {setdash} def /M {setmiterlimit} def /XR {pop} def /Lb {10 {pop} repeat} def\n"
    "/Ln {pop} def /LB {} def /A {pop} def\n";

constexpr int PixelsPerUnit = 1;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> gray;
  unsigned char At(int x, int y) const { return gray[size_t(y) * size_t(width) + size_t(x)]; }
};

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("gs --version >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "ghostscript is not installed (scripts/test installs it)";
    char folder[] = "/tmp/kavrel-pictures.XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
  }
  void TearDown() override {
    if (!folder_.empty()) std::system(("rm -rf '" + folder_ + "'").c_str());
  }

  // The page the interpreter draws text on: the box (llx, lly) at the
  // origin, width × height units, white where nothing is drawn.
  Picture Draw(const std::string& text, int llx, int lly, int units, int unitsHigh) {
    const int width = PixelsPerUnit * units, height = PixelsPerUnit * unitsHigh;
    const std::string in = folder_ + "/in.ps", out = folder_ + "/out.pgm";
    std::ofstream(in, std::ios::binary) << text;
    std::ostringstream command;
    command << "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r" << 72 * PixelsPerUnit << " -g"
            << width << 'x' << height << " -sOutputFile=" << out
            << " -c '/KavrelShowpage /showpage load def /showpage {} def " << -llx << ' ' << -lly
            << " translate' -f " << in << " -c KavrelShowpage >/dev/null 2>&1";
    Picture p;
    if (std::system(command.str().c_str()) != 0) return p;
    std::ifstream pgm(out, std::ios::binary);
    std::string magic;
    int depth = 0;
    pgm >> magic;
    // the header may carry comment lines
    for (int* field : {&p.width, &p.height, &depth}) {
      while ((pgm >> std::ws).peek() == '#') pgm.ignore(1 << 20, '\n');
      pgm >> *field;
    }
    pgm.get();
    if (magic != "P5" || p.width != width || p.height != height || depth != 255) return Picture();
    p.gray.resize(size_t(width) * size_t(height));
    pgm.read(reinterpret_cast<char*>(p.gray.data()), std::streamsize(p.gray.size()));
    return p;
  }

  std::string folder_;
};

struct Share {
  long edges = 0, near = 0;
  double Value() const { return edges > 0 ? double(near) / double(edges) : 0.0; }
};

// Edge pixels of the original are those whose grey differs from a neighbour
// by more than an eighth; a stroke pixel of the re-export is dark.
Share EdgesNearStrokes(const Picture& original, const Picture& reexport) {
  const int w = original.width, h = original.height;
  std::vector<bool> edge(size_t(w) * size_t(h)), near(size_t(w) * size_t(h));
  const auto at = [w](int x, int y) { return size_t(y) * size_t(w) + size_t(x); };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int g = original.At(x, y);
      if (x + 1 < w && std::abs(g - original.At(x + 1, y)) > 32)
        edge[at(x, y)] = edge[at(x + 1, y)] = true;
      if (y + 1 < h && std::abs(g - original.At(x, y + 1)) > 32)
        edge[at(x, y)] = edge[at(x, y + 1)] = true;
      if (reexport.At(x, y) >= 128) continue;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (dx * dx + dy * dy <= 4 && x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
            near[at(x + dx, y + dy)] = true;
    }
  }
  Share s;
  for (size_t i = 0; i < edge.size(); ++i) {
    s.edges += edge[i];
    s.near += edge[i] && near[i];
  }
  return s;
}

// The library's text of what it read, with the prologue that lets the
// interpreter draw it.
std::string Reexport(const Events& read) {
  const int saved = kav::GetConfigInt(kav::ConfigAIPrologue);
  kav::SetConfigInt(kav::ConfigAIPrologue, 1);
  const std::string text = Bytes<kav::AIWriter>(read);
  kav::SetConfigInt(kav::ConfigAIPrologue, saved);
  return text;
}

std::string Original(const LoadedFile& loaded) {
  if (!loaded.file->needsPrologue) return loaded.bytes;
  std::string defined = kav::AIPrologue;
  for (char& c : defined)
    if (c == '\r') c = '\n';
  return defined + AttributeOperators + loaded.bytes;
}

TEST_F(Pictures, TheReexportDrawsWhereTheOriginalHasItsEdges) {
  std::string missing;
  for (const LoadedFile& loaded : LoadIllustratorFiles(missing)) {
    const IllustratorFile& f = *loaded.file;
    Events read;
    ASSERT_EQ(ReadCode<kav::AIReader>(loaded.bytes, &read), 0) << f.name;
    const int w = f.right - f.left, h = f.bottom - f.top;
    const Picture original = Draw(Original(loaded), f.left, f.top, w, h);
    const Picture reexport = Draw(Reexport(read), 0, 0, w, h);
    ASSERT_FALSE(original.gray.empty()) << "the interpreter could not draw " << f.name;
    ASSERT_FALSE(reexport.gray.empty())
        << "the interpreter could not draw the re-export of " << f.name;
    const Share share = EdgesNearStrokes(original, reexport);
    std::printf("%-42s %4d x %-4d units %7ld edge pixels, %6.2f %% within 2 px of a stroke%s\n",
                f.name, w, h, share.edges, 100 * share.Value(),
                f.transformed ? " (text or transforms: not held to a share)" : "");
    RecordProperty(f.name, std::to_string(share.Value()));
    EXPECT_GT(share.edges, 1000) << f.name << ": the original draws next to nothing";
    if (!f.transformed) {
      EXPECT_GE(share.Value(), 0.95) << f.name;
    }
  }
  if (!missing.empty()) GTEST_SKIP() << missing;
}

// The check can fail: moved a few units off where its lines put them, the
// strokes of the Tk logo leave the original's edges too far.
TEST_F(Pictures, ADrawingMovedOffItsPlaceFailsTheCheck) {
  std::string missing;
  for (const LoadedFile& loaded : LoadIllustratorFiles(missing)) {
    const IllustratorFile& f = *loaded.file;
    if (std::string(f.name) != "logo.eps") continue;
    Events read;
    ASSERT_EQ(ReadCode<kav::AIReader>(loaded.bytes, &read), 0);
    const int w = f.right - f.left, h = f.bottom - f.top;
    const Picture original = Draw(Original(loaded), f.left, f.top, w, h);
    for (double by : {3.0, 5.0, 20.0}) {
      Events moved = read;
      for (Event& e : moved)
        for (FPoint* p : {&e.backward, &e.anchor, &e.forward}) p->y += by;
      const Share share = EdgesNearStrokes(original, Draw(Reexport(moved), 0, 0, w, h));
      std::printf("moved %g units: %.2f %% within 2 px of a stroke\n", by, 100 * share.Value());
      EXPECT_LT(share.Value(), 0.95) << by;
    }
    return;
  }
  GTEST_SKIP() << missing;
}

}  // namespace
