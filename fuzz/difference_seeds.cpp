// Seeds for difference_fuzz: each pair of seed paths, as a 16-bit length and
// the two tables.
#include "seed_paths.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::vector<seeds::Table> tables = seeds::Tables();
  int n = 0;
  for (const seeds::Table& a : tables)
    for (const seeds::Table& b : tables) {
      std::vector<unsigned char> bytes{static_cast<unsigned char>(a.bytes.size() & 0xff),
                                       static_cast<unsigned char>(a.bytes.size() >> 8)};
      bytes.insert(bytes.end(), a.bytes.begin(), a.bytes.end());
      bytes.insert(bytes.end(), b.bytes.begin(), b.bytes.end());
      if (!seeds::WriteFile(argv[1], n++, bytes)) return 1;
    }
  return 0;
}
