// Adobe Illustrator text that other programs wrote: files that the system's
// packages ship (scripts/test installs them) and the files of the shared
// test data folder, found where they lie.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kavrel.h"

namespace kavtest {

struct IllustratorFile {
  const char* name;
  const char* package;  // the Debian package that ships it; null for the test data
  std::vector<std::string> candidates;
  // The drawing the file's own PostScript draws, as the reader sees it.
  int left, top, right, bottom;
  int curves, subGroups;
  // The drawing has text or PostScript transforms, which the reader does
  // not take: its picture is compared, not held to a share.
  bool transformed;
  // It leaves its operators to the program that reads it: a picture of it
  // needs a prologue that defines them.
  bool needsPrologue;
};

inline std::string TestDataFolder() { return std::string(KAVTEST_TESTDATA) + "/illustrator"; }

// Counts by grep over the file: curves are the lines ending in " m" after
// the setup, less the guides ("(N) *"); sub-groups are the lines "u" and
// "*u".
inline const std::vector<IllustratorFile>& IllustratorFiles() {
  static const std::vector<IllustratorFile> files = [] {
    std::vector<std::string> tk;
    for (const char* version : {"tk8.6", "tk8.7", "tk9.0"})
      tk.push_back(std::string("/usr/share/tcltk/") + version + "/images/");
    const auto in = [](const std::vector<std::string>& folders, const std::string& name) {
      std::vector<std::string> paths;
      for (const std::string& f : folders) paths.push_back(f + name);
      return paths;
    };
    const std::string data = TestDataFolder() + "/";
    return std::vector<IllustratorFile>{
        {"logo.eps", "libtk8.6", in(tk, "logo.eps"), 251, 331, 371, 512, 41, 27, false, false},
        {"pwrdLogo.eps", "libtk8.6", in(tk, "pwrdLogo.eps"), 242, 302, 377, 513, 28, 13, false,
         false},
        {"tcpdf_box.ai",
         "php-tcpdf",
         {"/usr/share/doc/php-tcpdf/examples/images/tcpdf_box.ai"},
         -7,
         0,
         487,
         327,
         17,
         2,
         false,
         true},
        {"ghostscript-golfer-illustrator-1.0b2.eps",
         nullptr,
         {data + "ghostscript-golfer-illustrator-1.0b2.eps"},
         7,
         31,
         577,
         726,
         274,
         28,
         false,
         false},
        // clippath fill, translate and scale before the paths
        {"ghostscript-tiger-illustrator-1.2d4.eps",
         nullptr,
         {data + "ghostscript-tiger-illustrator-1.2d4.eps"},
         17,
         171,
         567,
         739,
         240,
         0,
         true,
         false},
        {"tk-logo-illustrator-5.5.eps",
         nullptr,
         {data + "tk-logo-illustrator-5.5.eps"},
         251,
         331,
         371,
         512,
         41,
         27,
         false,
         false},
        {"uniconvertor-probe-sk1-exporter.ai",
         nullptr,
         {data + "uniconvertor-probe-sk1-exporter.ai"},
         46,
         283,
         448,
         531,
         1,
         0,
         false,
         true},
    };
  }();
  return files;
}

struct LoadedFile {
  const IllustratorFile* file;
  std::string bytes;
};

// Every file that is there; what is not is said in missing, one line each,
// for the test to skip with once it has read the others.
inline std::vector<LoadedFile> LoadIllustratorFiles(std::string& missing) {
  std::vector<LoadedFile> loaded;
  bool dataMissing = false;
  for (const IllustratorFile& file : IllustratorFiles()) {
    bool found = false;
    for (const std::string& path : file.candidates) {
      std::ifstream in(path, std::ios::binary);
      if (!in.good()) continue;
      std::ostringstream text;
      text << in.rdbuf();
      loaded.push_back({&file, text.str()});
      found = true;
      break;
    }
    if (found) continue;
    if (file.package != nullptr) {
      missing += std::string(file.name) + " of the Debian package " + file.package +
                 " is not installed (scripts/test installs it)\n";
    } else if (!dataMissing) {
      missing += "skipped the files of " + TestDataFolder() + ": the folder is not there\n";
      dataMissing = true;
    }
  }
  return loaded;
}

}  // namespace kavtest
