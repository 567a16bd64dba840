// Seeds for undo_fuzz: differences that lead to and from the fixed source.
#include <string>

#include "seed_paths.h"

namespace {

// The size asked for is an upper bound, so the buffer is trimmed to the bytes written. Identical
// paths give an empty result, as a failure does.
std::vector<unsigned char> DifferenceOf(KVPATH before, KVPATH after) {
  int size = 0, written = 0;
  if (KVDifferenceSize(before, after, &size) != KV_OK) return {};
  std::vector<unsigned char> d(static_cast<std::size_t>(size));
  if (KVCreateDifference(before, after, d.data(), size, &written) != KV_OK) return {};
  d.resize(static_cast<std::size_t>(written));
  return d;
}

// The harness reads the direction from the low bit of this first byte and passes the rest on as
// the difference.
void Save(const char* folder, int n, unsigned char undo, const std::vector<unsigned char>& d) {
  const std::string name = std::string(folder) + "/seed" + std::to_string(n);
  if (FILE* f = std::fopen(name.c_str(), "wb")) {
    std::fputc(undo, f);
    std::fwrite(d.data(), 1, d.size(), f);
    std::fclose(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  KVPATH source = seeds::SourcePath();
  int n = 0;
  for (const kavtest::Table& t : seeds::Tables()) {
    KVPATH other = nullptr;
    if (KVPath_Create(&other) != KV_OK) return 1;
    if (KVTableToPath(other, t.bytes.data(), int(t.bytes.size())) == KV_OK) {
      // Undo starts from the after state, so source comes second here and first for redo. Table 2
      // is source itself, so its two seeds hold only the direction byte.
      Save(argv[1], n++, 1, DifferenceOf(other, source));  // undo from source gives other
      Save(argv[1], n++, 0, DifferenceOf(source, other));  // redo from source gives other
    }
    KVPath_Destroy(other);
  }
  KVPath_Destroy(source);
  return n > 0 ? 0 : 1;
}
