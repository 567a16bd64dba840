// KVAIToPath on outside bytes, with every reader's checks: what is read
// comes unselected, with every direction point whose Out bit is clear on its
// anchor, and the library's own text of it reads back to the same text.
#include "reader_harness.h"

namespace {

// A number of twelve digits or more before its point: beyond 2^37 the flip
// of y about the box and back can move it by a last place that "%.4f" shows.
bool WithoutHugeNumbers(const std::vector<unsigned char>& text) {
  int digits = 0;
  for (unsigned char c : text) {
    digits = c >= '0' && c <= '9' ? digits + 1 : 0;
    if (digits >= 12) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return harness::Run({KVAIToPath, KVPathToAISize, KVPathToAI, true, WithoutHugeNumbers}, data,
                      size);
}
