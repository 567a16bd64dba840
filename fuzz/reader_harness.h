// One shape for every reader's harness: outside bytes in, never a crash or a
// read outside them. What is accepted survives the lossless path table, and
// its own format written, read and written again gives the same bytes; what
// a text format delivers is unselected, with every direction point whose Out
// bit is clear on its anchor. A refused read leaves a path that is still
// whole.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kavrel.h"

namespace harness {

using Reader = int(KV_CALL*)(KVPATH, const void*, int);
using Sizer = int(KV_CALL*)(KVPATH, int, int*);
using Writer = int(KV_CALL*)(KVPATH, int, void*, int);

struct Format {
  Reader read;
  Sizer size;
  Writer write;
  bool fromOtherPrograms;  // a text other programs write: no selection comes in
  // Whether the format's own bytes of a drawing must come back the same
  // after a read; null for always.
  bool (*exact)(const std::vector<unsigned char>& written) = nullptr;
};

inline std::vector<unsigned char> Written(KVPATH path, Sizer size, Writer write) {
  int n = 0;
  if (size(path, KV_FIND_ALL, &n) != KV_OK) std::abort();
  std::vector<unsigned char> out(static_cast<std::size_t>(n));
  if (write(path, KV_FIND_ALL, out.data(), n) != KV_OK) std::abort();
  return out;
}

inline std::vector<unsigned char> Table(KVPATH path) {
  return Written(path, KVPathToTableSize, KVPathToTable);
}

// The table reads back as the same table.
inline void ReadsBack(const std::vector<unsigned char>& table) {
  KVPATH copy = nullptr;
  if (KVPath_Create(&copy) != KV_OK) std::abort();
  if (KVTableToPath(copy, table.data(), int(table.size())) != KV_OK) std::abort();
  if (Table(copy) != table) std::abort();
  KVPath_Destroy(copy);
}

inline double Field(const unsigned char* record, int at) {
  double v;
  std::memcpy(&v, record + at, sizeof v);
  return v;
}

inline void KnotsAsOtherProgramsGiveThem(const std::vector<unsigned char>& table) {
  for (std::size_t at = 0; at + KV_TABLE_RECORD_SIZE <= table.size(); at += KV_TABLE_RECORD_SIZE) {
    const unsigned char* r = &table[at];
    if ((r[0] == KV_TABLE_BEGIN_CURVE || r[0] == KV_TABLE_BEGIN_GROUP) &&
        (r[4] & KV_TABLE_CURVE_SELECTED))
      std::abort();
    if (r[0] != KV_TABLE_KNOT) continue;
    std::uint32_t flags;
    std::memcpy(&flags, r + KV_TABLE_KNOT_FLAGS, 4);
    if (flags & KV_KNOT_SELECTED) std::abort();
    const double ax = Field(r, KV_TABLE_KNOT_ANCHOR), ay = Field(r, KV_TABLE_KNOT_ANCHOR + 8);
    auto on = [&](int at_) { return Field(r, at_) == ax && Field(r, at_ + 8) == ay; };
    if (!(flags & KV_KNOT_FORWARD_OUT) && !on(KV_TABLE_KNOT_FORWARD)) std::abort();
    if (!(flags & KV_KNOT_BACKWARD_OUT) && !on(KV_TABLE_KNOT_BACKWARD)) std::abort();
  }
}

inline int Run(const Format& format, const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  KVPATH path = nullptr;
  if (KVPath_Create(&path) != KV_OK) return 0;
  const int code = format.read(path, data, int(size));
  switch (code) {
    case KV_OK: {
      const std::vector<unsigned char> table = Table(path);
      ReadsBack(table);
      if (format.fromOtherPrograms) KnotsAsOtherProgramsGiveThem(table);
      // A page of zero width or height reads but does not write: the
      // tagged form measures its points against the page.
      int room = 0;
      const int sized = format.size(path, KV_FIND_ALL, &room);
      if (sized == KV_ERROR_EMPTY_RECT) break;
      if (sized != KV_OK) std::abort();
      const std::vector<unsigned char> once = Written(path, format.size, format.write);
      if (format.exact && !format.exact(once)) break;
      KVPATH again = nullptr;
      if (KVPath_Create(&again) != KV_OK) std::abort();
      if (format.read(again, once.data(), int(once.size())) != KV_OK) std::abort();
      if (Written(again, format.size, format.write) != once) std::abort();
      KVPath_Destroy(again);
      break;
    }
    case KV_ERROR_TRUNCATED:
    case KV_ERROR_MALFORMED:
    case KV_ERROR_NEWER_VERSION:
      ReadsBack(Table(path));  // a refused read leaves a whole path
      break;
    default:
      std::abort();  // bad data has no other answer
  }
  KVPath_Destroy(path);
  return 0;
}

}  // namespace harness
