#include "edit/path_copy.h"

#include <cstddef>

#include "base/dim_ptr.h"
#include "formats/table.h"

namespace kav {

namespace {

// Copy and Cut judge knots one by one only when some knot of a selected
// curve is selected; otherwise whole curves.
FindFlags CopyMask(const Path& source, bool byKnots) noexcept {
  return byKnots && source.CountSelectedKnots() > 0 ? FindKnots | FindGroup : FindAll;
}

}  // namespace

void CopyParts(Path& destination, const Path& source, FindFlags flags) {
  TableWriter counter;
  source.Write(counter, flags);
  const int size = counter.GetLength();
  DimPtr<char> table(static_cast<std::size_t>(size));
  TableWriter writer;
  writer.SetBuffer(table.get(), size);
  source.Write(writer, flags);
  TableReader reader;
  reader.LiftNestingLimit();  // our own table nests as deep as grouping went
  reader.SetBuffer(table.get(), size);
  destination.Read(reader);
}

void Copy(Path& destination, const Path& source, bool byKnots) {
  CopyParts(destination, source, CopyMask(source, byKnots) | FindSelected);
}

void Cut(Path& destination, const Path& source, bool byKnots) {
  CopyParts(destination, source, CopyMask(source, byKnots) | FindUnselected);
}

}  // namespace kav
