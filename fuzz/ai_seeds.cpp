// Seeds for ai_fuzz: the seed paths written in this form, and the real files
// that the system's packages ship and the shared test data holds, where they
// are.
#include <fstream>
#include <string>

#include "seed_paths.h"

namespace {

void CopyRealFiles(const std::string& folder) {
  std::string here = __FILE__;
  here = here.substr(0, here.find_last_of('/') + 1);
  const std::string files[] = {
      "/usr/share/tcltk/tk8.6/images/logo.eps",
      "/usr/share/tcltk/tk8.6/images/pwrdLogo.eps",
      "/usr/share/doc/php-tcpdf/examples/images/tcpdf_box.ai",
  };
  const char* const data[] = {"ghostscript-golfer-illustrator-1.0b2.eps",
                              "ghostscript-tiger-illustrator-1.2d4.eps",
                              "tk-logo-illustrator-5.5.eps", "uniconvertor-probe-sk1-exporter.ai"};
  std::vector<std::string> paths(std::begin(files), std::end(files));
  // beside the clone, or beside the folder of worktrees
  for (const char* up :
       {"../../shared/testdata/illustrator/", "../../../shared/testdata/illustrator/"})
    for (const char* name : data) paths.push_back(here + up + name);
  int n = 0;
  for (const std::string& path : paths) {
    std::ifstream in(path, std::ios::binary);
    if (!in.good()) continue;
    std::ofstream(folder + "/real" + std::to_string(n++), std::ios::binary) << in.rdbuf();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  CopyRealFiles(argv[1]);
  return seeds::WriteSeeds(argv[1], [](KVPATH path, std::vector<unsigned char>& out) {
    return seeds::WriteWith(path, out, KVPathToAISize, KVPathToAI);
  });
}
