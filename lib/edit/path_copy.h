// Copying parts of a path into another through the path table: what the
// Edit menu's copy and cut put on the library's own clipboard path.
#pragma once

#include "model/find_flags.h"
#include "model/path.h"

namespace kav {

// destination is replaced by what the path table of source under flags (find
// flags) holds, page rectangle included. The whole table is written before
// destination is touched, so the two may be one path. Running out of memory
// while reading leaves destination holding what had been read.
void CopyParts(Path& destination, const Path& source, FindFlags flags);

// The selected parts of source: with byKnots, and some knot selected in a
// selected curve, the runs of selected knots (each run a curve of its own);
// otherwise the selected curves whole. Selected sub-groups come whole.
void Copy(Path& destination, const Path& source, bool byKnots);
// What Copy with the same byKnots leaves: the two split source in two.
void Cut(Path& destination, const Path& source, bool byKnots);

}  // namespace kav
