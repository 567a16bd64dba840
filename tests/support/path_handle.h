// A path handle of the shared library for the boundary tests, built from a
// literal path table, and the table it writes back.
#pragma once

#include <gtest/gtest.h>

#include "kavrel.h"
#include "support/path_table.h"

namespace kavtest {

struct PathHandle {
  KVPATH p = nullptr;
  PathHandle() { EXPECT_EQ(KVPath_Create(&p), KV_OK); }
  explicit PathHandle(const Bytes& table) : PathHandle() {
    EXPECT_EQ(KVTableToPath(p, table.data(), int(table.size())), KV_OK);
  }
  explicit PathHandle(const Table& t) : PathHandle(t.bytes) {}
  ~PathHandle() { KVPath_Destroy(p); }
  PathHandle(const PathHandle&) = delete;
  PathHandle& operator=(const PathHandle&) = delete;
};

// The path's table under flags (everything by default).
inline Bytes TableOf(KVPATH path, int flags = 0x7f) {
  int size = -1;
  EXPECT_EQ(KVPathToTableSize(path, flags, &size), KV_OK);
  Bytes out(static_cast<std::size_t>(size > 0 ? size : 0));
  EXPECT_EQ(KVPathToTable(path, flags, out.data(), size), KV_OK);
  return out;
}

}  // namespace kavtest
