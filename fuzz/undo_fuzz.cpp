// KVUndoRedoPath on outside difference bytes, against one fixed source path.
// The first byte chooses undo or redo; the rest is the difference.
#include <cstdlib>

#include "reader_harness.h"
#include "seed_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static KVPATH source = seeds::SourcePath();
  if (size < 1 || size > (1u << 20)) return 0;
  KVPATH target = nullptr;
  if (KVPath_Create(&target) != KV_OK) return 0;
  const int code = KVUndoRedoPath(data[0] & 1, target, source, data + 1, int(size - 1));
  if (code != KV_OK && code != KV_ERROR_TRUNCATED && code != KV_ERROR_MALFORMED) std::abort();
  if (code == KV_OK) harness::Table(target);  // what was rebuilt is a whole path
  KVPath_Destroy(target);
  return 0;
}
