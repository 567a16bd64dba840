// Two paths from outside bytes (a 16-bit length, then two path tables), the
// difference between them, and both ways back: undo and redo rebuild each
// state exactly, into another path and in place; a difference cut short is
// refused and leaves its target as it was.
#include <algorithm>

#include "reader_harness.h"

namespace {

KVPATH Read(const std::uint8_t* data, std::size_t size) {
  KVPATH path = nullptr;
  if (KVPath_Create(&path) != KV_OK) std::abort();
  if (KVTableToPath(path, data, int(size)) == KV_OK) return path;
  KVPath_Destroy(path);
  return nullptr;
}

// Through the table: CopyAll refuses a page of zero width or height.
KVPATH CopyOf(KVPATH source) {
  const std::vector<unsigned char> table = harness::Table(source);
  KVPATH path = nullptr;
  if (KVPath_Create(&path) != KV_OK ||
      KVTableToPath(path, table.data(), int(table.size())) != KV_OK)
    std::abort();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > (1u << 18)) return 0;
  const std::size_t split = std::min<std::size_t>(size - 2, data[0] | std::size_t(data[1]) << 8);
  KVPATH before = Read(data + 2, split);
  KVPATH after = Read(data + 2 + split, size - 2 - split);
  if (before && after) {
    const std::vector<unsigned char> a = harness::Table(before), b = harness::Table(after);
    int room = 0, written = 0;
    if (KVDifferenceSize(before, after, &room) != KV_OK) std::abort();
    std::vector<unsigned char> d(std::size_t(room) + 1);
    if (KVCreateDifference(before, after, d.data(), room, &written) != KV_OK) std::abort();
    if ((written == 0) != (a == b)) std::abort();
    if (written > 0) {
      KVPATH target = nullptr;
      if (KVPath_Create(&target) != KV_OK) std::abort();
      if (KVUndoRedoPath(KV_REDO, target, before, d.data(), written) != KV_OK) std::abort();
      if (harness::Table(target) != b) std::abort();
      if (KVUndoRedoPath(KV_UNDO, target, after, d.data(), written) != KV_OK) std::abort();
      if (harness::Table(target) != a) std::abort();
      // In place, as an editor keeps one document path.
      KVPATH doc = CopyOf(before);
      if (KVUndoRedoPath(KV_REDO, doc, doc, d.data(), written) != KV_OK) std::abort();
      if (harness::Table(doc) != b) std::abort();
      if (KVUndoRedoPath(KV_UNDO, doc, doc, d.data(), written) != KV_OK) std::abort();
      if (harness::Table(doc) != a) std::abort();
      // Cut short: refused, nothing touched.
      const int code = KVUndoRedoPath(KV_UNDO, doc, after, d.data(), written - 1);
      if (code != KV_ERROR_TRUNCATED && code != KV_ERROR_MALFORMED) std::abort();
      if (harness::Table(doc) != a) std::abort();
      KVPath_Destroy(doc);
      KVPath_Destroy(target);
    }
  }
  KVPath_Destroy(before);
  KVPath_Destroy(after);
  return 0;
}
