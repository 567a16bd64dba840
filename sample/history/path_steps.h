// The editor's undo steps of a path: one record of kind "path" per edit,
// holding the library's difference between the path before and after it.
#pragma once

#include <vector>

#include "history/history.h"

namespace kav {
class Path;
}

namespace history {

// The path as the last recorded step left it, kept as its path table: the
// next step's difference is taken against it, and an edit that fails reads
// it back. A step sizes the path's table from its shape and walks the path
// once, comparing its records with the kept table's: over the kept table
// when the length stays, storing only the records that change, else laid
// against the kept table from both ends, keeping only the records that
// differ. No step counts the path, writes a second table or allocates one.
class PathRecorder {
 public:
  // Takes path as the last recorded state.
  void Take(const kav::Path& path);
  // Puts the last recorded state back into path.
  void Restore(kav::Path& path) const;
  // Records what changed from the last state to path as one step and takes
  // path as the last state; an edit that changed nothing records nothing.
  // Returns whether a step was recorded. When it throws, the history and
  // the last state are as they were.
  bool Record(History& history, const kav::Path& path);

  // The last state's path table.
  const std::vector<char>& Table() const noexcept { return table_; }

 private:
  bool RecordInPlace(History& history, const kav::Path& path);
  bool RecordResized(History& history, const kav::Path& path, int length);

  std::vector<char> table_;  // the last state
};

// Walks the last applied step back (undo) or the next step forward (redo),
// applying each "path" record to path and passing over records of other
// kinds. Returns whether there was a step to walk.
bool ApplyPathSteps(History& history, kav::Path& path, bool undo);

}  // namespace history
