#include "history/path_steps.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/exception.h"
#include "formats/difference.h"
#include "formats/path_difference.h"
#include "formats/table.h"
#include "kavrel.h"
#include "model/path.h"

namespace history {
namespace {

// The records of path's whole table, from its shape alone: the path's two,
// one per curve that has knots and one per knot, two per sub-group. So the
// table's size is known without a counting walk over every knot.
long long TableRecords(const kav::Path& path) {
  long long records = 2;
  kav::WalkGroups(static_cast<const kav::Group&>(path), [&](const kav::Group& group) {
    if (&group != &path) records += 2;
    for (int c = 0; c < group.GetCurveCount(); ++c) {
      const int knots = group.GetCurve(c).GetKnotCount();
      if (knots > 0) records += 1 + knots;
    }
    return true;
  });
  return records;
}

// The length of path's whole table; fails with 2 when no int describes it.
int TableLength(const kav::Path& path) {
  const long long length = TableRecords(path) * kav::TableRecordSize;
  if (length > 2147483647) kav::Fail(KV_ERROR_NO_MEMORY);
  return int(length);
}

// path's whole table into table (length bytes, which keeps its room from
// step to step) through writer.
void WriteTable(const kav::Path& path, int length, std::vector<char>& table,
                kav::TableWriter& writer) {
  table.resize(std::size_t(length));
  writer.SetBuffer(table.data(), length);
  path.Write(writer, kav::FindAll);
  // A shape counted wrong would leave bytes of no record behind.
  if (writer.GetLength() != length) kav::Fail(KV_ERROR_UNEXPECTED);
}

// Whether the 64 bytes at a and b agree: one test for eight words, which
// the compiler turns into a few vector instructions.
bool Equal64(const char* a, const char* b) noexcept {
  __builtin_prefetch(b + 2048);
  std::uint64_t x[8], y[8];
  std::memcpy(x, a, sizeof x);
  std::memcpy(y, b, sizeof y);
  std::uint64_t differ = 0;
  for (int i = 0; i < 8; ++i) differ |= x[i] ^ y[i];
  return differ == 0;
}

// Bytes equal at the start of a and b, at most limit: 64 at a time while
// they agree, then one at a time.
int CommonPrefix(const char* a, const char* b, int limit) noexcept {
  int n = 0;
  while (n + 64 <= limit && Equal64(a + n, b + n)) n += 64;
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

// The same backwards from the ends aEnd and bEnd.
int CommonSuffix(const char* aEnd, const char* bEnd, int limit) noexcept {
  int n = 0;
  while (n + 64 <= limit && Equal64(aEnd - n - 64, bEnd - n - 64)) n += 64;
  while (n < limit && aEnd[-1 - n] == bEnd[-1 - n]) ++n;
  return n;
}

void PutInt(char* at, std::int32_t v) { std::memcpy(at, &v, sizeof v); }

// A table writer that compares what it wrote with the before table after
// each curve and sub-group, while those bytes are still in the cache, so a
// step reads the before table once and its own bytes never again. It finds
// the common prefix, and the last byte that differs from the before table
// when the two tables are laid end to end (the common suffix).
class StepWriter : public kav::TableWriter {
 public:
  StepWriter(const char* before, int beforeLength, int afterLength) noexcept
      : before_(before), beforeLength_(beforeLength), shift_(afterLength - beforeLength) {}

  void EndCurve() override { Check(); }
  void EndSubGroup() override {
    TableWriter::EndSubGroup();
    Check();
  }
  void EndPath() override {
    TableWriter::EndPath();
    Check();
  }

  int Prefix() const noexcept { return prefix_; }
  // The suffix, at most limit bytes.
  int Suffix(int limit) const noexcept { return std::min(length - 1 - lastDifference_, limit); }

 private:
  void Check() noexcept {
    const char* after = reinterpret_cast<const char*>(buffer);
    const int from = checked_, to = length;
    checked_ = to;
    bool same = false;  // the new bytes all equal the before table's at their place
    if (prefixOpen_) {
      const int limit = std::min(to, beforeLength_);
      prefix_ += CommonPrefix(after + prefix_, before_ + prefix_, limit - prefix_);
      prefixOpen_ = prefix_ == to;
      same = prefixOpen_;
    }
    if (same && shift_ == 0) return;
    // Bytes before the before table's start, laid end to end, differ.
    if (from < shift_) lastDifference_ = std::min(to, shift_) - 1;
    const int low = std::max(from, shift_);
    if (low >= to) return;
    const int equal = CommonSuffix(after + to, before_ + to - shift_, to - low);
    if (equal < to - low) lastDifference_ = to - equal - 1;
  }

  const char* before_;
  int beforeLength_;
  int shift_;  // after length − before length
  int checked_ = 0;
  int prefix_ = 0;
  bool prefixOpen_ = true;
  int lastDifference_ = -1;
};

}  // namespace

void PathRecorder::Take(const kav::Path& path) {
  kav::TableWriter writer;
  WriteTable(path, TableLength(path), next_, writer);
  table_.swap(next_);
}

void PathRecorder::Restore(kav::Path& path) const {
  kav::TableReader reader;
  reader.LiftNestingLimit();  // the path's own table, as deep as grouping went
  reader.SetBuffer(table_.data(), int(table_.size()));
  path.Read(reader);
}

// The difference of the two tables as the library lays it out: the header,
// then the middle of the before table, then that of the after table.
bool PathRecorder::Record(History& history, const kav::Path& path) {
  if (table_.empty()) Take(kav::Path());  // never taken: the empty path
  const int B = int(table_.size()), A = TableLength(path);
  if (A == B) return RecordInPlace(history, path);
  StepWriter writer(table_.data(), B, A);
  WriteTable(path, A, next_, writer);
  const char* before = table_.data();
  const char* after = next_.data();
  const int P = writer.Prefix();
  if (P == A && A == B) return false;
  const int S = writer.Suffix(std::min(A, B) - P);
  const int beforeMiddle = B - P - S, afterMiddle = A - P - S;
  std::unique_ptr<history::Record> record(new history::Record(KindPath));
  char* d = static_cast<char*>(
      record->AppendBlock(kav::DifferenceHeaderSize + beforeMiddle + afterMiddle));
  PutInt(d, P);
  PutInt(d + 4, S);
  PutInt(d + 8, B);
  PutInt(d + 12, A);
  std::memcpy(d + kav::DifferenceHeaderSize, before + P, std::size_t(beforeMiddle));
  std::memcpy(d + kav::DifferenceHeaderSize + beforeMiddle, after + P, std::size_t(afterMiddle));
  history.BeginStep();
  history.AddRecord(std::move(record));
  history.EndStep();
  table_.swap(next_);
  return true;
}

// A step that keeps the table's length (a move, a change of selection)
// writes the path over the last state's table, touching only the records
// that change; their earlier bytes give the before middle. Any failure puts
// them back.
bool PathRecorder::RecordInPlace(History& history, const kav::Path& path) {
  char* table = table_.data();
  const int length = int(table_.size());
  kav::TableOverwriter writer;
  writer.SetBuffer(table, length);
  try {
    path.Write(writer, kav::FindAll);
    if (writer.GetLength() != length) kav::Fail(KV_ERROR_UNEXPECTED);
    const std::vector<int>& at = writer.ReplacedAt();
    if (at.empty()) return false;
    const char* replaced = reinterpret_cast<const char*>(writer.Replaced().data());
    const int n = int(at.size());
    constexpr int R = kav::TableRecordSize;
    // The first and the last byte that differ lie in the first and the last
    // replaced record.
    const int P = at[0] + CommonPrefix(replaced, table + at[0], R);
    const int end = at[std::size_t(n - 1)] + R;
    const int L = end - CommonSuffix(replaced + std::size_t(n) * R, table + end, R);
    const int middle = L - P;
    std::unique_ptr<history::Record> record(new history::Record(KindPath));
    char* d = static_cast<char*>(record->AppendBlock(kav::DifferenceHeaderSize + 2 * middle));
    PutInt(d, P);
    PutInt(d + 4, length - L);
    PutInt(d + 8, length);
    PutInt(d + 12, length);
    char* before = d + kav::DifferenceHeaderSize;
    std::memcpy(before, table + P, std::size_t(middle));
    for (int i = 0; i < n; ++i) {
      const int from = std::max(at[std::size_t(i)], P);
      const int to = std::min(at[std::size_t(i)] + R, L);
      std::memcpy(before + (from - P), replaced + std::size_t(i) * R + (from - at[std::size_t(i)]),
                  std::size_t(to - from));
    }
    std::memcpy(before + middle, table + P, std::size_t(middle));
    history.BeginStep();
    history.AddRecord(std::move(record));
    history.EndStep();
    return true;
  } catch (...) {
    writer.Undo();
    throw;
  }
}

bool ApplyPathSteps(History& history, kav::Path& path, bool undo) {
  Record* record = history.FirstRecord(undo);
  if (!record) return false;
  for (; record; record = history.NextRecord()) {
    if (record->kind() != KindPath) continue;
    int size = 0;
    if (const void* difference = record->ReadBlock(&size))
      kav::UndoRedoPath(undo, path, path, difference, size);
  }
  return true;
}

}  // namespace history
