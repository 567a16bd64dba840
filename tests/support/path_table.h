// Path tables written record by record, so that a test or a seed shows its
// path as a short literal: Table().Begin(0, 0, 10, 10).Curve(true, false)...
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace kavtest {

using Bytes = std::vector<unsigned char>;

class Table {
 public:
  Table& Begin(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    const std::int32_t box[4] = {l, t, r, b};
    std::memcpy(Record(0) + 4, box, 16);
    return *this;
  }
  Table& Knot(double bx, double by, double ax, double ay, double fx, double fy,
              std::uint32_t flags) {
    const double points[6] = {bx, by, ax, ay, fx, fy};
    unsigned char* r = Record(1);
    std::memcpy(r + 4, points, 48);
    std::memcpy(r + 52, &flags, 4);
    return *this;
  }
  // A knot without direction points.
  Table& Corner(double x, double y, std::uint32_t flags = 3) {
    return Knot(x, y, x, y, x, y, flags);
  }
  Table& Curve(bool selected, bool closed) {
    Record(2)[4] = (selected ? 1 : 0) | (closed ? 2 : 0);
    return *this;
  }
  Table& Group(bool selected) {
    Record(3)[4] = selected ? 1 : 0;
    return *this;
  }
  Table& GroupEnd() {
    Record(4);
    return *this;
  }
  Table& End() {
    Record(5);
    return *this;
  }
  // A record of any type with an empty body.
  unsigned char* Record(std::int32_t type) {
    bytes.resize(bytes.size() + 56, 0);
    unsigned char* r = &bytes[bytes.size() - 56];
    std::memcpy(r, &type, 4);
    return r;
  }

  Bytes bytes;
};

}  // namespace kavtest
