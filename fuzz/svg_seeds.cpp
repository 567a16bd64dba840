// Seeds for svg_fuzz: the seed paths written as SVG, and real drawings of
// the system's packages (scalable icons, clip art) where they are installed.
#include <filesystem>
#include <system_error>

#include "seed_paths.h"

namespace {

// A few small files of each folder: enough variety to start from, small
// enough for short runs.
void CopyRealFiles(const char* folder, const char* root, int most) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int copied = 0;
  for (auto it = fs::recursive_directory_iterator(root, ec);
       !ec && it != fs::recursive_directory_iterator() && copied < most; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".svg") continue;
    if (it->file_size(ec) > 64 * 1024) continue;
    const fs::path to = fs::path(folder) / ("real" + std::to_string(copied++) + ".svg");
    fs::copy_file(it->path(), to, fs::copy_options::overwrite_existing, ec);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  CopyRealFiles(argv[1], "/usr/share/icons/Adwaita/scalable", 40);
  CopyRealFiles(argv[1], "/usr/share/openclipart/svg", 40);
  return seeds::WriteSeeds(argv[1], [](KVPATH path, std::vector<unsigned char>& out) {
    return seeds::WriteWith(path, out, KVPathToSVGSize, KVPathToSVG);
  });
}
