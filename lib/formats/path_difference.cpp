#include "formats/path_difference.h"

#include <algorithm>

#include "base/dim_ptr.h"
#include "base/exception.h"
#include "formats/difference.h"
#include "formats/table.h"
#include "kavrel.h"
#include "model/path.h"

namespace kav {
namespace {

int TableLength(const Path& path) {
  TableWriter counter;
  path.Write(counter, FindAll);
  return counter.GetLength();
}

// The whole table of path into bytes (capacity bytes of room); its length.
int WriteTable(const Path& path, char* bytes, int capacity) {
  TableWriter writer;
  writer.SetBuffer(bytes, capacity);
  path.Write(writer, FindAll);
  return writer.GetLength();
}

}  // namespace

int DifferenceSize(const Path& before, const Path& after) {
  const long long n = 2LL * DifferenceHeaderSize + TableLength(before) + TableLength(after);
  if (n > 2147483647) Fail(KV_ERROR_NO_MEMORY);  // no buffer an int describes holds it
  return int(n);
}

int CreateDifference(const Path& before, const Path& after, void* buffer, int bufferSize) {
  char* bytes = static_cast<char*>(buffer);
  // Compared before subtracting: a size near INT_MIN has no room to take
  // the header from.
  if (bufferSize < DifferenceHeaderSize) Fail(KV_ERROR_BUFFER_TOO_SMALL);
  const int room = bufferSize - DifferenceHeaderSize;
  char* tables = bytes + DifferenceHeaderSize;
  const int B = WriteTable(before, tables, room);
  const int A = WriteTable(after, tables + B, room - B);
  return CompactDifference(bytes, B, A);
}

void UndoRedoPath(bool undo, Path& target, const Path& source, const void* difference, int size) {
  const Difference d = ReadDifference(difference, size);
  const int L = TableLength(source);
  d.CheckSource(undo, L);  // before allocating: the target's length follows from it
  const int T = d.TargetLength(undo);
  // The source's table is complete before the target is touched.
  DimPtr<char> table(std::size_t(std::max(T, L)));
  WriteTable(source, table.get(), L);
  SpliceDifference(d, undo, table.get(), L);
  TableReader reader;
  reader.LiftNestingLimit();  // the source's own table, as deep as grouping went
  reader.SetBuffer(table.get(), T);
  // Read aside and swapped in whole: a read that fails (out of memory, a
  // spliced table refused) leaves target, which may be source, as it was,
  // so the same step can be tried again.
  Path rebuilt;
  rebuilt.Read(reader);
  target.Swap(rebuilt);
}

}  // namespace kav
