// KVTagToPath on outside bytes.
#include "reader_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // False: selection may come in, so the unselected-knots check is skipped.
  return harness::Run({KVTagToPath, KVPathToTagSize, KVPathToTag, false}, data, size);
}
