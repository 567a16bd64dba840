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
  TableWriter() noexcept = default;
  void BeginPath(const Rect& pathBounds) override;
  void EndPath() override;
  void BeginCurve(bool selected, bool closed) override;
  void BeginSubGroup(bool selected) override;
  void EndSubGroup() override;
  void WriteKnot(const FPoint& backward, const FPoint& anchor, const FPoint& forward,
                 unsigned int flags) override;

 protected:
  explicit TableWriter(bool overwriting) noexcept : overwriting_(overwriting) {}

 private:
  // Every record goes out through here: appended, or in place; the knot's
  // own way in place is WriteKnot's.
  void Put(const unsigned char* record);
  // Overwriting: the record at offset at is about to change.
  virtual void Keep(int at);

  bool overwriting_ = false;
};

// Writes a path's table over the table of an earlier state of the same
// length, in place: a record equal to the one already there is left alone,
// and the earlier bytes of every record that changes are kept, so that the
// earlier table can still be told, or put back. For undo steps, where most
// records stay what they were and a second table would only be read once.
class TableOverwriter : public TableWriter {
 public:
  TableOverwriter() noexcept : TableWriter(true) {}

  // Offsets of the records that changed, in order, and their earlier bytes,
  // record after record.
  const std::vector<int>& ReplacedAt() const noexcept { return replacedAt_; }
  const std::vector<unsigned char>& Replaced() const noexcept { return replaced_; }
  // Puts the earlier records back: the buffer holds the earlier table again.
  void Undo() noexcept;

 private:
  void Keep(int at) override;

  std::vector<int> replacedAt_;
  std::vector<unsigned char> replaced_;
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
