// The path table: one fixed-size record per item of the write walk, the
// coordinates as the doubles the model keeps, in the machine's own byte
// order. Equal paths give equal bytes: every record is zero-filled first.
#pragma once

#include <vector>

#include "formats/buffers.h"

namespace kav {

enum TableRecordType {
  TableBeginPath = 0,
  TableKnot = 1,
  TableBeginCurve = 2,
  TableBeginSubGroup = 3,
  TableEndSubGroup = 4,
  TableEndPath = 5
};

constexpr int TableRecordSize = 56;

class TableWriter : public PathToBuffer {
 public:
  void BeginPath(const Rect& pathBounds) override;
  void EndPath() override;
  void BeginCurve(bool selected, bool closed) override;
  void BeginSubGroup(bool selected) override;
  void EndSubGroup() override;
  void WriteKnot(const FPoint& backward, const FPoint& anchor, const FPoint& forward,
                 unsigned int flags) override;
};

// Only BeginPath and EndPath check record types; the other operations trust
// the predicates the walk asks first. Any record that is not of the kind a
// level expects ends that level.
class TableReader : public BufferToPath {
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
  int NextType() const;

  bool curveSelected_ = false;
  bool curveClosed_ = false;
  std::vector<bool> openSubGroups_;  // selected flags, innermost last
};

}  // namespace kav
