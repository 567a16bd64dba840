// KVSVGToPath on outside bytes, with every reader's checks: what is read
// comes unselected, with every direction point whose Out bit is clear on its
// anchor, and the library's own document of it reads back to the same one.
#include "reader_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return harness::Run({KVSVGToPath, KVPathToSVGSize, KVPathToSVG, true}, data, size);
}
