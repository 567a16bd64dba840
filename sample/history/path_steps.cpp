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

// The length of path's whole table; fails with KV_ERROR_NO_MEMORY when no
// int describes it.
int TableLength(const kav::Path& path) {
  const long long length = TableRecords(path) * kav::TableRecordSize;
  if (length > 2147483647) kav::Fail(KV_ERROR_NO_MEMORY);
  return int(length);
}

// path's whole table, length bytes, into table.
void WriteTable(const kav::Path& path, int length, std::vector<char>& table) {
  table.resize(std::size_t(length));
  kav::TableWriter writer;
  writer.SetBuffer(table.data(), length);
  path.Write(writer, kav::FindAll);
  // A shape counted wrong would leave bytes of no record behind.
  if (writer.GetLength() != length) kav::Fail(KV_ERROR_UNEXPECTED);
}

// Bytes equal at the start of a and b, at most limit (within one record).
int CommonPrefix(const char* a, const char* b, int limit) noexcept {
  int n = 0;
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

// The same backwards from the ends aEnd and bEnd.
int CommonSuffix(const char* aEnd, const char* bEnd, int limit) noexcept {
  int n = 0;
  while (n < limit && aEnd[-1 - n] == bEnd[-1 - n]) ++n;
  return n;
}

void PutInt(char* at, std::int32_t v) { std::memcpy(at, &v, sizeof v); }

}  // namespace

void PathRecorder::Take(const kav::Path& path) {
  const int length = TableLength(path);
  std::vector<char> table;  // aside: a failure keeps the last state
  WriteTable(path, length, table);
  table_.swap(table);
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
  return RecordResized(history, path, A);
}

// A step that adds or takes away records (a knot, a curve, a group) compares
// the path's table with the kept one without writing it: the two part at
// the first record that differs, and from there the kept table, laid end to
// end with the new one, matches again after the last record that differs.
// Only those records are kept; the kept table then takes them in, its end
// moved by the difference in length.
bool PathRecorder::RecordResized(History& history, const kav::Path& path, int A) {
  const int B = int(table_.size());
  table_.reserve(std::size_t(A));  // so that nothing below can fail once recorded
  const char* before = table_.data();
  kav::TableComparer writer(before, B, A);
  path.Write(writer, kav::FindAll);
  if (writer.GetLength() != A) kav::Fail(KV_ERROR_UNEXPECTED);
  constexpr int R = kav::TableRecordSize;
  const int shift = A - B;
  const std::vector<int>& at = writer.DifferingAt();
  const char* differing = reinterpret_cast<const char*>(writer.Differing().data());
  // The record of the new table at offset o: kept by the writer, or equal
  // to the kept table's laid end to end.
  std::size_t next = 0;
  const auto recordAt = [&](int o) {
    while (next < at.size() && at[next] < o) ++next;
    return next < at.size() && at[next] == o ? differing + next * R : before + (o - shift);
  };
  const int shorter = std::min(A, B);
  const int first = writer.FirstDiffering();
  int P = shorter;
  if (first >= 0) {
    next = 0;
    P = first + (first + R <= B ? CommonPrefix(recordAt(first), before + first, R) : 0);
    P = std::min(P, shorter);
  }
  int S = shorter - P;
  if (!at.empty()) {
    const int last = at.back();
    const char* earlier = last - shift >= 0 ? before + (last - shift) : nullptr;
    const int equal = earlier ? CommonSuffix(differing + at.size() * R, earlier + R, R) : 0;
    S = std::min(S, A - (last + R - equal));
  }
  const int beforeMiddle = B - P - S, afterMiddle = A - P - S;
  std::unique_ptr<history::Record> record(new history::Record(KindPath));
  char* d = static_cast<char*>(
      record->AppendBlock(kav::DifferenceHeaderSize + beforeMiddle + afterMiddle));
  PutInt(d, P);
  PutInt(d + 4, S);
  PutInt(d + 8, B);
  PutInt(d + 12, A);
  char* afterBytes = d + kav::DifferenceHeaderSize + beforeMiddle;
  std::memcpy(d + kav::DifferenceHeaderSize, before + P, std::size_t(beforeMiddle));
  next = 0;
  for (int o = P - P % R; o < A - S; o += R) {
    const int from = std::max(o, P), to = std::min(o + R, A - S);
    std::memcpy(afterBytes + (from - P), recordAt(o) + (from - o), std::size_t(to - from));
  }
  history.BeginStep();
  history.AddRecord(std::move(record));
  history.EndStep();
  // The kept table becomes the new one: its end moves, its middle is the
  // new middle. Room was reserved, so resizing moves nothing.
  if (A > B) table_.resize(std::size_t(A));
  std::memmove(table_.data() + A - S, table_.data() + B - S, std::size_t(S));
  std::memcpy(table_.data() + P, afterBytes, std::size_t(afterMiddle));
  table_.resize(std::size_t(A));
  return true;
}

// A step that keeps the table's length (a move, a change of selection)
// writes the path over the last state's table, touching only the records
// that change; their earlier bytes give the before middle. Any failure puts
// them back.
bool PathRecorder::RecordInPlace(History& history, const kav::Path& path) {
  char* table = table_.data();
  const int length = int(table_.size());
  kav::TableOverwriter writer(table, length);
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
