// Differences between two states of a path, over their whole path tables
// (formats/difference.h has the byte side).
#pragma once

namespace kav {

class Path;

// The buffer CreateDifference needs: both tables and twice the header.
int DifferenceSize(const Path& before, const Path& after);

// Writes the difference at the start of buffer and returns its size: 0 when
// the states are identical. It needs 16 bytes and both tables, 16 fewer
// than DifferenceSize gives; KV_ERROR_BUFFER_TOO_SMALL when they do not fit
// (a negative bufferSize included).
int CreateDifference(const Path& before, const Path& after, void* buffer, int bufferSize);

// Rebuilds in target the before state (undo) from a source in the after
// state, or the after state (redo) from a source in the before state.
// target and source may be one path. A damaged difference, or a source of
// another length than the difference leads away from, is refused (5 or 6)
// before target is touched; any later failure (memory, a spliced table
// refused) leaves target as it was.
void UndoRedoPath(bool undo, Path& target, const Path& source, const void* difference, int size);

}  // namespace kav
