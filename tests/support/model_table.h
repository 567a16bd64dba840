// A kav::Path and its path table, for the tests of the library's classes:
// reading a literal table into a path, writing it back, and showing a table
// a record a line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "formats/table.h"
#include "model/path.h"
#include "support/path_table.h"

namespace kavtest {

inline Bytes TableOf(const kav::Path& path) {
  kav::TableWriter counter;
  path.Write(counter, kav::FindAll);
  Bytes out(static_cast<std::size_t>(counter.GetLength()));
  kav::TableWriter writer;
  writer.SetBuffer(out.data(), int(out.size()));
  path.Write(writer, kav::FindAll);
  return out;
}

inline void Load(kav::Path& path, const Bytes& table) {
  kav::TableReader reader;
  reader.SetBuffer(table.data(), int(table.size()));
  path.Read(reader);
}

// One record a line, so that a failure shows which knot differs.
inline std::string Show(const Bytes& table) {
  std::string out;
  for (std::size_t at = 0; at + kav::TableRecordSize <= table.size(); at += kav::TableRecordSize) {
    std::int32_t type;
    std::memcpy(&type, &table[at], 4);
    char line[160];
    if (type == kav::TableKnot) {
      double p[6];
      std::uint32_t flags;
      std::memcpy(p, &table[at + 4], 48);
      std::memcpy(&flags, &table[at + 52], 4);
      std::snprintf(line, sizeof line, "  knot (%g,%g) (%g,%g) (%g,%g) %x\n", p[0], p[1], p[2],
                    p[3], p[4], p[5], flags);
    } else {
      std::snprintf(line, sizeof line, "record %d %x\n", type, table[at + 4]);
    }
    out += line;
  }
  return out;
}

}  // namespace kavtest
