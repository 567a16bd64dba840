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

// path's whole table into table, which keeps its room from step to step.
void WriteTable(const kav::Path& path, std::vector<char>& table) {
  const long long length = TableRecords(path) * kav::TableRecordSize;
  if (length > 2147483647) kav::Fail(KV_ERROR_NO_MEMORY);  // no int describes it
  table.resize(std::size_t(length));
  kav::TableWriter writer;
  writer.SetBuffer(table.data(), int(length));
  path.Write(writer, kav::FindAll);
  // A shape counted wrong would leave bytes of no record behind.
  if (writer.GetLength() != length) kav::Fail(KV_ERROR_UNEXPECTED);
}

// Bytes equal at the start of a and b, at most limit: whole blocks through
// memcmp while they agree, then byte by byte.
int CommonPrefix(const char* a, const char* b, int limit) {
  constexpr int Block = 256;
  int n = 0;
  while (n + Block <= limit && std::memcmp(a + n, b + n, Block) == 0) n += Block;
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

// The same backwards from the ends aEnd and bEnd.
int CommonSuffix(const char* aEnd, const char* bEnd, int limit) {
  constexpr int Block = 256;
  int n = 0;
  while (n + Block <= limit && std::memcmp(aEnd - n - Block, bEnd - n - Block, Block) == 0)
    n += Block;
  while (n < limit && aEnd[-1 - n] == bEnd[-1 - n]) ++n;
  return n;
}

void PutInt(char* at, std::int32_t v) { std::memcpy(at, &v, sizeof v); }

}  // namespace

void PathRecorder::Take(const kav::Path& path) {
  WriteTable(path, next_);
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
  WriteTable(path, next_);
  const char* before = table_.data();
  const char* after = next_.data();
  const int B = int(table_.size()), A = int(next_.size());
  const int P = CommonPrefix(before, after, std::min(A, B));
  if (P == A && A == B) return false;
  const int S = CommonSuffix(before + B, after + A, std::min(A, B) - P);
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
