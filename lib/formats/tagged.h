// The tagged binary form: big-endian, points as 8.24 fractions of the
// bounds, every item a record that carries its body length, so that a
// reader skips what a later writer adds to a record.
#pragma once

#include <vector>

#include "formats/buffers.h"

namespace kav {

enum TagRecordTag {
  TagEndPath = 0,
  TagBeginSubGroup = 1,
  TagEndSubGroup = 2,
  TagBeginCurve = 3,
  TagKnot = 4
};

constexpr int TagVersion = 0;
constexpr int TagHeaderSize = 28;

class TagWriter : public PathToBuffer {
 public:
  // Bounds of zero width or height give KV_ERROR_EMPTY_RECT before anything is written:
  // no point could be put as a fraction of them.
  void BeginPath(const Rect& pathBounds) override;
  void EndPath() override;
  void BeginCurve(bool selected, bool closed) override;
  void BeginSubGroup(bool selected) override;
  void EndSubGroup() override;
  void WriteKnot(const FPoint& backward, const FPoint& anchor, const FPoint& forward,
                 unsigned int flags) override;

 private:
  int BeginRecord(int tag);
  void EndRecord(int lengthAt);
};

class TagReader : public BufferToPath {
 public:
  void BeginPath(Rect& pathBounds) override;
  void EndPath() override;
  void BeginSubGroup() override;
  void EndSubGroup(bool& selected) override;
  void BeginCurve() override;
  void EndCurve(bool& selected, bool& closed, bool& joinEnds) override;
  void ReadKnot(FPoint& backward, FPoint& anchor, FPoint& forward, unsigned int& flags) override;
  bool AtSubGroup() override;
  bool AtCurve() override;
  bool AtKnot() override;

 private:
  // Reads a record header: returns the tag, and where the body must end.
  int BeginRecord(std::int64_t& end);
  void EndRecord(std::int64_t end);

  bool curveSelected_ = false;
  bool curveClosed_ = false;
  std::vector<bool> openSubGroups_;  // selected flags, innermost last
};

}  // namespace kav
