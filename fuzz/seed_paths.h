// Paths for the seed writers: built from short path tables, then written by
// the library in whatever form a harness reads.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kavrel.h"
#include "support/path_table.h"

namespace seeds {

using kavtest::Table;

inline std::vector<Table> Tables() {
  std::vector<Table> t(4);
  t[0].Begin(0, 0, 600, 400).End();
  t[1].Begin(0, 0, 600, 400)
      .Curve(true, true)
      .Knot(10, 10, 20, 20, 30, 10, 0xf)
      .Knot(100, 50, 100, 100, 100, 150, 0x3)
      .Knot(50, 200, 40, 200, 40, 200, 0x6)
      .End();
  t[2].Begin(-50, -20, 300, 200)
      .Curve(false, false)
      .Knot(0, 0, 0, 0, 0, 0, 0)
      .Knot(5, 5, 10, 10, 15, 15, 0xe)
      .Group(true)
      .Curve(true, false)
      .Knot(1, 2, 3, 4, 5, 6, 0x1)
      .Group(false)
      .Curve(true, true)
      .Knot(7, 7, 7, 7, 7, 7, 0x3)
      .Knot(8, 9, 8, 8, 8, 7, 0xf)
      .GroupEnd()
      .GroupEnd()
      .End();
  t[3].Begin(0, 0, 10, 10);
  for (int i = 0; i < 20; ++i) t[3].Group(i % 3 == 0);
  t[3].Curve(true, false).Knot(1, 1, 2, 2, 3, 3, 0x3);
  for (int i = 0; i < 20; ++i) t[3].GroupEnd();
  t[3].End();
  return t;
}

// The fixed path the difference harness rebuilds from.
inline KVPATH SourcePath() {
  KVPATH path = nullptr;
  const Table t = Tables()[2];
  if (KVPath_Create(&path) != KV_OK ||
      KVTableToPath(path, t.bytes.data(), int(t.bytes.size())) != KV_OK)
    std::abort();
  return path;
}

// Writes seed number n into folder.
inline bool WriteFile(const char* folder, int n, const std::vector<unsigned char>& bytes) {
  const std::string name = std::string(folder) + "/seed" + std::to_string(n);
  FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) return false;
  const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && whole;
}

// Writes one file per seed path into folder, in the form that write gives.
template <class Write>
int WriteSeeds(const char* folder, Write write) {
  int n = 0;
  for (const Table& t : Tables()) {
    KVPATH path = nullptr;
    if (KVPath_Create(&path) != KV_OK) return 1;
    std::vector<unsigned char> out;
    if (KVTableToPath(path, t.bytes.data(), int(t.bytes.size())) == KV_OK && write(path, out)) {
      const std::string name = std::string(folder) + "/seed" + std::to_string(n++);
      if (FILE* f = std::fopen(name.c_str(), "wb")) {
        std::fwrite(out.data(), 1, out.size(), f);
        std::fclose(f);
      }
    }
    KVPath_Destroy(path);
  }
  return n > 0 ? 0 : 1;
}

// A writer pair (…Size, …To…) as one call.
template <class Size, class To>
bool WriteWith(KVPATH path, std::vector<unsigned char>& out, Size size, To to) {
  int n = 0;
  if (size(path, 0x7f, &n) != KV_OK) return false;
  out.resize(std::size_t(n));
  return to(path, 0x7f, out.data(), n) == KV_OK;
}

}  // namespace seeds
