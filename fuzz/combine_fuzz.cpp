// KVPath_Combine on whatever path a table can hold: the first byte chooses
// the operation and the rule, the rest is the table. A code, never a crash
// or a hang; a success leaves only closed curves (everything was chosen) and
// a path that still writes and reads back.
#include "reader_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The work grows with the square of the segments: keep drawings small
  // enough that every input finishes in well under the timeout.
  if (size < 1 || size > 4096) return 0;
  const int operation = data[0] % 5 | (data[0] & 0x80 ? KV_COMBINE_EVEN_ODD : 0);
  KVPATH path = nullptr;
  if (KVPath_Create(&path) != KV_OK) return 0;
  if (KVTableToPath(path, data + 1, int(size - 1)) == KV_OK) {
    const int code = KVPath_Combine(path, operation, KV_FIND_CURVE | KV_FIND_GROUP);
    if (code != KV_OK && code != KV_ERROR_NOT_COMBINABLE && code != KV_ERROR_NO_MEMORY)
      std::abort();
    const std::vector<unsigned char> table = harness::Table(path);
    if (code == KV_OK)
      for (std::size_t at = 0; at + KV_TABLE_RECORD_SIZE <= table.size();
           at += KV_TABLE_RECORD_SIZE)
        if (table[at] == KV_TABLE_BEGIN_CURVE && !(table[at + 4] & KV_TABLE_CURVE_CLOSED))
          std::abort();  // an open curve
    harness::ReadsBack(table);
  }
  KVPath_Destroy(path);
  return 0;
}
