// One shape for every reader's harness: outside bytes in, never a crash or a
// read outside them; whatever is accepted writes out again and reads back
// as the same path.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kavrel.h"

namespace harness {

using Reader = int(KV_CALL*)(KVPATH, const void*, int);

inline std::vector<unsigned char> Table(KVPATH path) {
  int n = 0;
  if (KVPathToTableSize(path, 0x7f, &n) != KV_OK) std::abort();
  std::vector<unsigned char> out(static_cast<std::size_t>(n));
  if (KVPathToTable(path, 0x7f, out.data(), n) != KV_OK) std::abort();
  return out;
}

inline int Run(Reader read, const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  KVPATH path = nullptr;
  if (KVPath_Create(&path) != KV_OK) return 0;
  const int code = read(path, data, int(size));
  switch (code) {
    case KV_OK: {
      // The path table is lossless: what was read must survive it exactly.
      const std::vector<unsigned char> table = Table(path);
      KVPATH copy = nullptr;
      if (KVPath_Create(&copy) != KV_OK) std::abort();
      if (KVTableToPath(copy, table.data(), int(table.size())) != KV_OK) std::abort();
      if (Table(copy) != table) std::abort();
      KVPath_Destroy(copy);
      break;
    }
    case KV_ERROR_TRUNCATED:
    case KV_ERROR_MALFORMED:
    case KV_ERROR_NEWER_VERSION:
      break;
    default:
      std::abort();  // bad data has no other answer
  }
  KVPath_Destroy(path);
  return 0;
}

}  // namespace harness
