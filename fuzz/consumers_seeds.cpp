// Seeds for consumers_fuzz: the seed paths as tables, behind a byte of modes.
#include "seed_paths.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  int n = 0;
  for (const seeds::Table& t : seeds::Tables())
    for (unsigned mode : {0x00u, 0x17u, 0x6cu, 0xf3u}) {
      std::vector<unsigned char> bytes{static_cast<unsigned char>(mode)};
      bytes.insert(bytes.end(), t.bytes.begin(), t.bytes.end());
      if (!seeds::WriteFile(argv[1], n++, bytes)) return 1;
    }
  return 0;
}
