// Real SVG files that the system's packages ship (an icon theme's scalable
// icons and a clip-art collection, which the test command installs), read
// where the packages put them; and the filler against librsvg's
// rsvg-convert on the same grid.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/exception.h"
#include "fill/fill.h"
#include "formats/path_bytes.h"
#include "formats/svg.h"
#include "kavrel.h"
#include "model/curve_pointers.h"
#include "model/path.h"

namespace {

namespace fs = std::filesystem;

const char* const IconTheme = "/usr/share/icons/Adwaita/scalable";
const char* const ClipArt = "/usr/share/openclipart/svg";

std::vector<std::string> SvgFiles(const char* root) {
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(root, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".svg")
      out.push_back(entry.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::string Contents(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int ReadInto(kav::Path& path, const std::string& bytes) {
  try {
    kav::ReadBytes<kav::SVGReader>(path, bytes.data(), int(bytes.size()));
  } catch (const kav::Exception& e) {
    return e.code();
  }
  return 0;
}

TEST(SVGFiles, EveryIconOfTheThemeAndTheClipArtReadsIntoCurves) {
  const std::vector<std::string> icons = SvgFiles(IconTheme), art = SvgFiles(ClipArt);
  if (icons.empty() && art.empty())
    GTEST_SKIP() << "neither " << IconTheme << " nor " << ClipArt << " is installed";
  for (const std::string& file : icons) {
    kav::Path path;
    EXPECT_EQ(ReadInto(path, Contents(file)), 0) << file;
    EXPECT_FALSE(path.IsEmpty()) << file;
  }
  // A few drawings of the collection carry broken path data (an arc cut
  // off in the middle, for one): those fail with 6, nothing else may.
  size_t failed = 0;
  for (const std::string& file : art) {
    kav::Path path;
    const int code = ReadInto(path, Contents(file));
    if (code == 0) continue;
    ++failed;
    EXPECT_EQ(code, KV_ERROR_MALFORMED) << file;
    std::printf("refused as malformed: %s\n", file.c_str());
  }
  EXPECT_LE(failed * 1000, art.size()) << "more than one file in a thousand refused";
  std::printf("read %zu icons and %zu of %zu drawings\n", icons.size(), art.size() - failed,
              art.size());
}

// Files drawn by paths, shapes, groups, transforms and use alone, filled
// and not stroked: no paint server, opacity, clip, mask, filter, marker,
// text, image, style sheet or nested viewport that a coverage mask could
// not show or the reader passes over.
bool OnlyShapes(const std::string& text) {
  for (const char* needle :
       {"<text",  "<image",         "<pattern", "<mask",    "<clipPath",  "<marker",   "<filter",
        "<style", "<foreignObject", "<switch",  "Gradient", "opacity",    "clip-path", "mask=",
        "mask:",  "filter=",        "filter:",  "marker-",  "visibility", "url("})
    if (text.find(needle) != std::string::npos) return false;
  const size_t root = text.find("<svg");
  if (root != std::string::npos && text.find("<svg", root + 4) != std::string::npos) return false;
  // Every stroke and fill property with its value: strokes none, fills not.
  for (const char* property : {"stroke", "fill"}) {
    for (size_t at = text.find(property); at != std::string::npos;
         at = text.find(property, at + 1)) {
      size_t p = at + std::char_traits<char>::length(property);
      if (p >= text.size() || (text[p] != '=' && text[p] != ':')) continue;
      ++p;
      while (p < text.size() && (text[p] == '"' || text[p] == '\'' || text[p] == ' ')) ++p;
      const bool none = text.compare(p, 4, "none") == 0;
      if (none != (property[0] == 's')) return false;
    }
  }
  return true;
}

// Each element fills under its rule on its own, and the drawing is the
// union: a group of curves alone (an element of several subpaths, or a g
// of single ones) fills as one, every other curve by itself.
void FillUnits(const kav::Group& group, std::vector<std::unique_ptr<kav::CurvePointers>>& units) {
  if (group.GetSubGroupCount() == 0 && group.GetCurveCount() > 0) {
    units.emplace_back(new kav::CurvePointers);
    for (int i = 0; i < group.GetCurveCount(); ++i) units.back()->Add(&group.GetCurve(i));
    return;
  }
  for (int i = 0; i < group.GetCurveCount(); ++i) {
    units.emplace_back(new kav::CurvePointers);
    units.back()->Add(&group.GetCurve(i));
  }
  for (int i = 0; i < group.GetSubGroupCount(); ++i) FillUnits(group.GetSubGroup(i), units);
}

struct Mask {
  int width = 0, height = 0;
  std::vector<unsigned char> alpha;
};

bool RenderWithRsvg(const std::string& file, double zoom, const std::string& png, Mask& mask) {
  const std::string command = "rsvg-convert --zoom " + std::to_string(zoom) + " -f png -o '" + png +
                              "' '" + file + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, png.c_str())) return false;
  image.format = PNG_FORMAT_GA;
  mask.width = int(image.width);
  mask.height = int(image.height);
  std::vector<unsigned char> ga(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, ga.data(), 0, nullptr)) return false;
  mask.alpha.resize(size_t(mask.width) * size_t(mask.height));
  for (size_t i = 0; i < mask.alpha.size(); ++i) mask.alpha[i] = ga[2 * i + 1];
  return true;
}

TEST(SVGFiles, TheFillerAndRsvgConvertAgreeOnCoverage) {
  if (std::system("rsvg-convert --version >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "rsvg-convert (Debian's librsvg2-bin) is not installed";
  std::vector<std::string> files = SvgFiles(IconTheme);
  const std::vector<std::string> art = SvgFiles(ClipArt);
  files.insert(files.end(), art.begin(), art.end());
  if (files.empty()) GTEST_SKIP() << "no SVG files installed";
  // Enough files to judge, in time a test run can spend.
  constexpr size_t MostFiles = 600;
  constexpr int GridSize = 96;  // pixels along the longer side
  const std::string png =
      (fs::temp_directory_path() / ("kavrel-svg-" + std::to_string(::getpid()) + ".png")).string();
  size_t compared = 0, below = 0;
  double agreeing = 0, pixels = 0, worst = 1;
  std::string worstFile;
  for (const std::string& file : files) {
    if (compared == MostFiles) break;
    const std::string text = Contents(file);
    if (!OnlyShapes(text)) continue;
    const bool evenOdd = text.find("evenodd") != std::string::npos;
    if (evenOdd && text.find("nonzero") != std::string::npos) continue;  // rules mixed
    kav::Path path;
    if (ReadInto(path, text) != 0) continue;
    kav::Rect bounds;
    path.GetBounds(&bounds);
    if (bounds.left != 0 || bounds.top != 0 || bounds.right <= 0 || bounds.bottom <= 0) continue;
    // rsvg's pixels are px times the zoom; a path unit is a point.
    const double zoom = GridSize / (std::max(bounds.right, bounds.bottom) * 96.0 / 72.0);
    Mask reference;
    if (!RenderWithRsvg(file, zoom, png, reference)) continue;
    const double k = zoom * 96.0 / 72.0;
    path.Transform(kav::Matrix{k, 0, 0, 0, k, 0});
    std::vector<std::unique_ptr<kav::CurvePointers>> units;
    FillUnits(path, units);
    std::vector<unsigned char> ours(reference.alpha.size(), 0);
    std::vector<double> row(size_t(reference.width));
    for (const auto& unit : units) {
      kav::Fill fill;
      fill.AddCurves(*unit);
      fill.SetOption(evenOdd ? 0 : kav::Fill::FillNonZero);
      for (int y = 0; y < reference.height; ++y) {
        fill.ScanLine(0, y, row.data(), reference.width);
        for (int x = 0; x < reference.width; ++x)
          if (row[size_t(x)] >= 0.5) ours[size_t(y) * size_t(reference.width) + size_t(x)] = 1;
      }
    }
    size_t same = 0;
    for (size_t i = 0; i < ours.size(); ++i) same += (ours[i] != 0) == (reference.alpha[i] >= 128);
    const double total = double(reference.width) * reference.height;
    const double agreement = same / total;
    ++compared;
    agreeing += double(same);
    pixels += total;
    if (agreement < 0.99) ++below;
    if (agreement < worst) {
      worst = agreement;
      worstFile = file;
    }
  }
  std::remove(png.c_str());
  ASSERT_GE(compared, 300u) << "too few files to judge";
  std::printf(
      "coverage agreement with rsvg-convert over %zu files: %.4f %% of pixels; "
      "%zu files below 99 %%, the least %.4f %% (%s)\n",
      compared, 100 * agreeing / pixels, below, 100 * worst, worstFile.c_str());
  RecordProperty("files", int(compared));
  RecordProperty("agreement", std::to_string(100 * agreeing / pixels));
  // Over all the pixels compared. A file can fall below on its own where a
  // g of single paths overlaps itself: the union above fills such a g as
  // one, under the file's rule, while a renderer paints path by path.
  EXPECT_GE(agreeing / pixels, 0.99);
}

}  // namespace
