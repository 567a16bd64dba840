// Comparisons of two states of a drawing that the view needs to decide
// what an edit was.
#pragma once

#include <vector>

#include "model/path.h"

namespace sample {

// The path differs from the state whose path table is before, and only in
// what is selected. Compared record by record as the table is walked, with
// no copy of either.
bool DiffersOnlyInSelection(const std::vector<char>& before, const kav::Path& after);

// Every curve of pasted lies exactly where a curve of path lies already
// (knot for knot), so a paste of it would hide behind what it copies.
bool LandsOnItself(const kav::Path& path, const kav::Path& pasted);

// Moves pasted down and right by steps until it no longer lands on itself.
void OffsetOffItself(const kav::Path& path, kav::Path& pasted);

}  // namespace sample
