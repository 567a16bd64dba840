// Boolean operations on real drawings: the scalable icons of the theme the
// test command installs, each scaled onto the oracle's grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/exception.h"
#include "formats/path_bytes.h"
#include "formats/svg.h"
#include "kavrel.h"
#include "model/combine_oracle.h"

namespace {

const char* const kIcons = "/usr/share/icons/Adwaita/scalable";

// A missing directory gives an empty list instead of an exception, which the test turns into a
// skip. Sorting gives a fixed order, as directory iteration promises none.
std::vector<std::string> Icons() {
  std::vector<std::string> out;
  std::error_code e;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kIcons, e))
    if (entry.is_regular_file() && entry.path().extension() == ".svg")
      out.push_back(entry.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

bool Read(kav::Path& path, const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const std::string bytes = s.str();
  try {
    kav::ReadBytes<kav::SVGReader>(path, bytes.data(), int(bytes.size()));
  } catch (const kav::Exception&) {
    return false;
  }
  return true;
}

// Onto the grid with a pixel to spare on each side.
void Fit(kav::Path& path, const kavtest::Grid& g) {
  const kav::FRect b = path.GetBounds(kav::FindCurve | kav::FindGroup, 1.0);
  // The longer side is scaled to the grid width less 2 and starts at 1. With a width of 64 and
  // bounds from 10 to 41 the scale is 62 / 31 = 2 and the shift 1 - 20, so they land on 1 and 63.
  // The 1e-9 keeps a drawing without extent from dividing by zero.
  const double scale = (g.w - 2) / std::max({b.right - b.left, b.bottom - b.top, 1e-9});
  const kav::Matrix m{scale, 0, 1 - scale * b.left, 0, scale, 1 - scale * b.top};
  kav::WalkGroups(static_cast<kav::Group&>(path), [&](kav::Group& group) {
    for (int i = 0; i < group.GetCurveCount(); ++i) group.Curves()[i].Transform(m);
    return true;
  });
}

TEST(PathCombineFiles, IconsCombineIntoWhatTheOperationOfTheirCoveragesGives) {
  const std::vector<std::string> icons = Icons();
  if (icons.empty()) GTEST_SKIP() << kIcons << " is not installed";
  long files = 0, compared = 0, wrong = 0;
  for (std::size_t i = 0; i < icons.size(); ++i) {
    for (int op : {kav::CombineUnite, kav::CombineIntersect, kav::CombineBackMinusFront,
                   kav::CombineExclude}) {
      // Combine replaces the items it works on, so each operation starts from a freshly read path.
      kav::Path path;
      if (!Read(path, icons[i])) continue;
      // A single item leaves nothing to combine whatever the operation, so the remaining
      // operations are skipped too.
      if (path.GetCurveCount() + path.GetSubGroupCount() < 2) break;
      const kavtest::Grid grid;
      Fit(path, grid);
      kavtest::Outcome o;
      try {
        o = kavtest::CheckCombine(path, op, grid);
      } catch (const kav::Exception& e) {
        EXPECT_EQ(e.code(), KV_ERROR_NOT_COMBINABLE) << icons[i];
        break;  // an open stroke among the items: not this drawing
      }
      // Counts an icon once, at the first operation of the list, and only after CheckCombine has
      // returned.
      files += op == kav::CombineUnite;
      compared += o.compared;
      wrong += o.wrong;
      EXPECT_EQ(o.wrong, 0) << icons[i] << " op " << op << ": " << o.firstWrong;
      EXPECT_EQ(o.open, 0) << icons[i];
    }
  }
  std::printf("%ld icons combined, %ld pixels compared, %ld wrong\n", files, compared, wrong);
  // Without this floor a run in which nearly every icon was skipped would pass.
  EXPECT_GT(files, 20);
}

}  // namespace
