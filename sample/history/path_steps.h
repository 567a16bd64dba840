// The editor's undo steps of a path: one record of kind "path" per edit,
// holding the library's difference between the path before and after it.
#pragma once

#include "history/history.h"

namespace kav {
class Path;
}

namespace history {

// Records what changed from lastState to path as one step; an edit that
// changed nothing records nothing. Returns whether a step was recorded. The
// caller then takes a new copy of the path as its last state.
bool RecordPathStep(History& history, const kav::Path& lastState, const kav::Path& path);

// Walks the last applied step back (undo) or the next step forward (redo),
// applying each "path" record to path and passing over records of other
// kinds. Returns whether there was a step to walk.
bool ApplyPathSteps(History& history, kav::Path& path, bool undo);

}  // namespace history
