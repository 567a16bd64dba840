// Seeds for ai_fuzz: the seed paths written in this form.
#include "seed_paths.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  return seeds::WriteSeeds(argv[1], [](KVPATH path, std::vector<unsigned char>& out) {
    return seeds::WriteWith(path, out, KVPathToAISize, KVPathToAI);
  });
}
