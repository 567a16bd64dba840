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
  // For the writers below, which compare each record with the one at the
  // same offset of an earlier table of earlierLength bytes, or at the offset
  // moved by Shift, and append nothing themselves.
  TableWriter(const unsigned char* earlier, int earlierLength) noexcept
      : earlier_(earlier), earlierLength_(earlierLength) {}
  // From now on the record at offset o is compared with the earlier one at
  // o − shift.
  void Shift(int shift) noexcept { shift_ = shift; }
  // The record at offset at differs from its earlier one, or has none.
  virtual void Differs(int at, const unsigned char* record);
  // The earlier record the one at offset at is compared with, or null.
  const unsigned char* EarlierRecord(int at) const noexcept {
    const long long o = (long long)at - shift_;
    return o >= 0 && o <= earlierLength_ - TableRecordSize ? earlier_ + o : nullptr;
  }

 private:
  // Every record goes out through here; the knot's own way is WriteKnot's.
  void Put(const unsigned char* record);

  const unsigned char* earlier_ = nullptr;  // null: appending
  int earlierLength_ = 0;
  int shift_ = 0;
};

// Writes a path's table over the table of an earlier state of the same
// length, in place: a record equal to the one already there is left alone,
// and the earlier bytes of every record that changes are kept, so that the
// earlier table can still be told, or put back. For undo steps, where most
// records stay what they were and a second table would only be read once.
class TableOverwriter : public TableWriter {
 public:
  // The earlier table, length bytes, which this writer overwrites.
  TableOverwriter(void* table, int tableLength) noexcept;

  // Offsets of the records that changed, in order, and their earlier bytes,
  // record after record.
  const std::vector<int>& ReplacedAt() const noexcept { return replacedAt_; }
  const std::vector<unsigned char>& Replaced() const noexcept { return replaced_; }
  // Puts the earlier records back: the buffer holds the earlier table again.
  void Undo() noexcept;

 private:
  // Code 4 past the table's end.
  void Differs(int at, const unsigned char* record) override;

  unsigned char* table_;
  std::vector<int> replacedAt_;
  std::vector<unsigned char> replaced_;
};

// Compares a path's table with an earlier table of another length without
// writing either: records are compared at the same offset until the first
// that differs, and from there with the earlier table laid end to end with
// this one, so what is kept is where the two first part, the records that
// then differ (with their bytes) and the last of them. For undo steps that
// add or take away records, where writing a whole second table would cost
// more than comparing.
class TableComparer : public TableWriter {
 public:
  TableComparer(const void* earlier, int earlierLength, int tableLength) noexcept
      : TableWriter(static_cast<const unsigned char*>(earlier), earlierLength),
        endToEnd_(tableLength - earlierLength) {}

  // Offset of the first record that differs at its own offset (−1: none).
  int FirstDiffering() const noexcept { return first_; }
  // Offsets and bytes of the records from there on that differ from the
  // earlier table laid end to end.
  const std::vector<int>& DifferingAt() const noexcept { return differingAt_; }
  const std::vector<unsigned char>& Differing() const noexcept { return differing_; }

 private:
  void Differs(int at, const unsigned char* record) override;

  int endToEnd_;  // this table's length − the earlier one's
  int first_ = -1;
  std::vector<int> differingAt_;
  std::vector<unsigned char> differing_;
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
