// Seeds for measure_fuzz: the seed paths behind plain measuring arguments.
#include "seed_paths.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  return seeds::WriteSeeds(argv[1], [](KVPATH path, std::vector<unsigned char>& out) {
    // These fill the 40 bytes the harness copies out first, in its order: tolerance 0.01,
    // parameter 0.5, distance 20, query point (50, 60). A tolerance above 0 makes length and
    // bounds succeed.
    const double head[5] = {0.01, 0.5, 20.0, 50.0, 60.0};
    out.assign(reinterpret_cast<const unsigned char*>(head),
               reinterpret_cast<const unsigned char*>(head) + sizeof head);
    std::vector<unsigned char> table;
    if (!seeds::WriteWith(path, table, KVPathToTableSize, KVPathToTable)) return false;
    out.insert(out.end(), table.begin(), table.end());
    return true;
  });
}
