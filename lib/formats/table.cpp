/*
 * Turns the walk over a path into a run of 56-byte records and back again. When appending, a
 * record is built and goes into the buffer at length. When an earlier table is given, the same
 * calls compare each record with the earlier one and hand a mismatch to Differs, where the derived
 * writers overwrite or list it. In that mode length still moves on by one record, as the offset
 * being compared. The reader takes records in the same order and holds the flags of a begin record
 * until the matching end call asks for them.
 */
#include "formats/table.h"

#include <cstdint>
#include <cstring>

#include "base/exception.h"
#include "kavrel.h"

namespace kav {
namespace {

// Field offsets inside a record.
constexpr int TypeAt = 0;
// Bodies start right behind the four-byte type, so a knot's points begin at 4, 20 and 36, none of
// them a multiple of 8.
constexpr int BodyAt = 4;
constexpr int BackwardAt = 4;
constexpr int AnchorAt = 20;
constexpr int ForwardAt = 36;
constexpr int FlagsAt = 52;

constexpr unsigned char SelectedBit = 0x1;
constexpr unsigned char ClosedBit = 0x2;

// Three points take 48 bytes: 4 + 48 = 52, and the four flag bytes end at 56. WriteKnot leaves its
// array uninitialized and depends on this.
static_assert(BackwardAt + 48 == FlagsAt && FlagsAt + 4 == TableRecordSize,
              "a knot's fields fill its record");

struct Record {
  // The bytes behind a short body take part in memcmp too; left unset, they could make equal
  // records differ.
  unsigned char bytes[TableRecordSize] = {};

  explicit Record(std::int32_t type) { Put(TypeAt, type); }
  Record() = default;

  // Fields are copied in the machine's order, byte for byte.
  template <class T>
  void Put(int at, T value) {
    // Doubles lie at unaligned offsets here, which memcpy allows and a cast pointer would not.
    std::memcpy(bytes + at, &value, sizeof value);
  }
  template <class T>
  T Get(int at) const {
    T value;
    std::memcpy(&value, bytes + at, sizeof value);
    return value;
  }
  void PutPoint(int at, const FPoint& p) {
    Put(at, p.x);
    Put(at + 8, p.y);
  }
  FPoint GetPoint(int at) const { return {Get<double>(at), Get<double>(at + 8)}; }
};

}  // namespace

void TableWriter::BeginPath(const Rect& pathBounds) {
  Record r(TableBeginPath);
  r.Put<std::int32_t>(BodyAt, pathBounds.left);
  r.Put<std::int32_t>(BodyAt + 4, pathBounds.top);
  r.Put<std::int32_t>(BodyAt + 8, pathBounds.right);
  r.Put<std::int32_t>(BodyAt + 12, pathBounds.bottom);
  Put(r.bytes);
}

void TableWriter::EndPath() { Put(Record(TableEndPath).bytes); }

void TableWriter::BeginCurve(bool selected, bool closed) {
  Record r(TableBeginCurve);
  // Both flags share the first body byte: a selected, closed curve gives 1 | 2 = 3.
  r.bytes[BodyAt] = (selected ? SelectedBit : 0) | (closed ? ClosedBit : 0);
  Put(r.bytes);
}

void TableWriter::BeginSubGroup(bool selected) {
  Record r(TableBeginSubGroup);
  r.bytes[BodyAt] = selected ? SelectedBit : 0;
  Put(r.bytes);
}

void TableWriter::EndSubGroup() { Put(Record(TableEndSubGroup).bytes); }

// Knots are most of a table: the record is built where it goes. Its fields
// fill all 56 bytes, so no zero-filling is needed. Comparing writers test
// the fields against the earlier record's bytes before building anything.
void TableWriter::WriteKnot(const FPoint& backward, const FPoint& anchor, const FPoint& forward,
                            unsigned int flags) {
  const std::int32_t type = TableKnot;
  const double points[6] = {backward.x, backward.y, anchor.x, anchor.y, forward.x, forward.y};
  const std::uint32_t word = flags;
  const auto fill = [&](unsigned char* at) {
    std::memcpy(at + TypeAt, &type, sizeof type);
    std::memcpy(at + BackwardAt, points, sizeof points);
    std::memcpy(at + FlagsAt, &word, sizeof word);
  };
  // Subtracting from capacity avoids the overflow that length + 56 could meet. With a capacity of
  // 112, a length of 56 still fits and 112 does not; without room or buffer the record goes on to
  // Put.
  if (earlier_ == nullptr && buffer != nullptr && length <= capacity - TableRecordSize) {
    fill(buffer + length);
    length += TableRecordSize;
    return;
  }
  if (earlier_ != nullptr) {
    if (const unsigned char* old = EarlierRecord(length)) {
      std::int32_t oldType;
      std::uint64_t oldPoints[6], newPoints[6];
      std::uint32_t oldWord;
      std::memcpy(&oldType, old + TypeAt, sizeof oldType);
      std::memcpy(oldPoints, old + BackwardAt, sizeof oldPoints);
      std::memcpy(&oldWord, old + FlagsAt, sizeof oldWord);
      std::memcpy(newPoints, points, sizeof points);
      // Bit patterns, not values: 0 and -0, and NaNs, are told apart.
      std::uint64_t differ = std::uint64_t(std::uint32_t(oldType ^ type) | (oldWord ^ word));
      // XOR leaves a bit set wherever two patterns disagree and OR gathers them, so one test after
      // the loop covers the whole record.
      for (int i = 0; i < 6; ++i) differ |= oldPoints[i] ^ newPoints[i];
      if (differ == 0) {
        length += TableRecordSize;
        return;
      }
    }
  }
  unsigned char r[TableRecordSize];  // every byte filled
  fill(r);
  Put(r);
}

void TableWriter::Put(const unsigned char* record) {
  if (earlier_ == nullptr) return Write(record, TableRecordSize);  // counts, or code 4
  // A record with no earlier counterpart, such as one past the earlier table's end, counts as
  // differing.
  const unsigned char* old = EarlierRecord(length);
  if (old == nullptr || std::memcmp(old, record, TableRecordSize) != 0) Differs(length, record);
  if (length > 2147483647 - TableRecordSize) Fail(KV_ERROR_BUFFER_TOO_SMALL);
  length += TableRecordSize;
}

void TableWriter::Differs(int, const unsigned char*) {}

// One block serves as the earlier table and as the buffer. A record is compared before it is
// replaced and the walk only moves forward, so no comparison meets bytes already overwritten.
TableOverwriter::TableOverwriter(void* table, int tableLength) noexcept
    : TableWriter(static_cast<const unsigned char*>(table), tableLength),
      table_(static_cast<unsigned char*>(table)) {
  SetBuffer(table, tableLength);
}

void TableOverwriter::Differs(int at, const unsigned char* record) {
  // A path with too many records ends here: in a table of 560 bytes the last record starts at 504,
  // and an eleventh would start at 560.
  if (at > capacity - TableRecordSize) Fail(KV_ERROR_BUFFER_TOO_SMALL);
  // Room first, so that a failure leaves the record as it was.
  replacedAt_.reserve(replacedAt_.size() + 1);
  replaced_.reserve(replaced_.size() + TableRecordSize);
  // The two lists must stay in step, because Undo looks for the earlier bytes of entry i at i *
  // 56.
  replacedAt_.push_back(at);
  replaced_.insert(replaced_.end(), table_ + at, table_ + at + TableRecordSize);
  std::memcpy(table_ + at, record, TableRecordSize);
}

void TableOverwriter::Undo() noexcept {
  for (std::size_t i = 0; i < replacedAt_.size(); ++i)
    std::memcpy(table_ + replacedAt_[i], &replaced_[i * TableRecordSize], TableRecordSize);
  replacedAt_.clear();
  replaced_.clear();
}

void TableComparer::Differs(int at, const unsigned char* record) {
  if (first_ < 0) {
    // The tables part here: from now on the earlier one lies end to end
    // with this one, and this record is tested again so.
    first_ = at;
    // Say a record was inserted at 112, so endToEnd_ is 56: the record at 168 is now compared with
    // the earlier one at 112 and matches. Had one been removed there, the shift is -56 and the
    // record at 112 is retested against 168; it matches, so first_ is set while nothing is listed.
    Shift(endToEnd_);
    if (const unsigned char* old = EarlierRecord(at))
      if (std::memcmp(old, record, TableRecordSize) == 0) return;
  }
  differingAt_.push_back(at);
  differing_.insert(differing_.end(), record, record + TableRecordSize);
}

int TableReader::NextType() const {
  // Only looks ahead: position stays, and the operation that follows reads the type again. Data
  // that stops before an end record therefore fails as truncated instead of quietly ending a
  // level.
  if (Remaining() < 4) Fail(KV_ERROR_TRUNCATED);
  std::int32_t type;
  std::memcpy(&type, Current(), 4);
  return type;
}

void TableReader::BeginPath(Rect& pathBounds) {
  Record r;
  Read(r.bytes, TableRecordSize);
  if (r.Get<std::int32_t>(TypeAt) != TableBeginPath) Fail(KV_ERROR_MALFORMED);
  pathBounds = Rect(r.Get<std::int32_t>(BodyAt), r.Get<std::int32_t>(BodyAt + 4),
                    r.Get<std::int32_t>(BodyAt + 8), r.Get<std::int32_t>(BodyAt + 12));
}

void TableReader::EndPath() {
  Record r;
  Read(r.bytes, TableRecordSize);
  if (r.Get<std::int32_t>(TypeAt) != TableEndPath) Fail(KV_ERROR_MALFORMED);
}

bool TableReader::AtSubGroup() { return NextType() == TableBeginSubGroup; }
bool TableReader::AtCurve() { return NextType() == TableBeginCurve; }
bool TableReader::AtKnot() { return NextType() == TableKnot; }

void TableReader::BeginCurve() {
  Record r;
  Read(r.bytes, TableRecordSize);
  curveSelected_ = (r.bytes[BodyAt] & SelectedBit) != 0;
  curveClosed_ = (r.bytes[BodyAt] & ClosedBit) != 0;
}

// A curve has no end record, so nothing is read here; the flags come from BeginCurve.
void TableReader::EndCurve(bool& selected, bool& closed, bool& joinEnds) {
  selected = curveSelected_;
  closed = curveClosed_;
  joinEnds = false;
}

// The fields straight from the caller's bytes: knots are most of a table.
void TableReader::ReadKnot(FPoint& backward, FPoint& anchor, FPoint& forward, unsigned int& flags) {
  // One check covers the whole record, ahead of the raw copies below and before any output is set.
  if (Remaining() < TableRecordSize) Fail(KV_ERROR_TRUNCATED);
  const unsigned char* r = Current();
  const auto point = [r](int at) {
    double xy[2];
    std::memcpy(xy, r + at, sizeof xy);
    return FPoint(xy[0], xy[1]);
  };
  backward = point(BackwardAt);
  anchor = point(AnchorAt);
  forward = point(ForwardAt);
  std::uint32_t word;
  std::memcpy(&word, r + FlagsAt, sizeof word);
  flags = word;
  position += TableRecordSize;
}

void TableReader::BeginSubGroup() {
  EnterSubGroup();
  Record r;
  Read(r.bytes, TableRecordSize);
  openSubGroups_.push_back((r.bytes[BodyAt] & SelectedBit) != 0);
}

void TableReader::EndSubGroup(bool& selected) {
  // The stack pairs each end with the innermost open subgroup; an end without a begin fails before
  // anything is read.
  if (openSubGroups_.empty()) Fail(KV_ERROR_ORDER);
  selected = openSubGroups_.back();
  openSubGroups_.pop_back();
  LeaveSubGroup();
  Record r;  // the end record; its type is not checked
  Read(r.bytes, TableRecordSize);
}

}  // namespace kav
