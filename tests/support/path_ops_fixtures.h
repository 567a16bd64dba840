// The paths that the tests of the path operations share, inside the library
// (tests/model) and through the exports (tests/boundary).
#pragma once

#include "support/path_text.h"

namespace kavtest {

// Four curves and four sub-groups fill their deques (which grow from four
// by doubling), so that adding to either needs memory; the first knot has
// both direction points out, and a selected sub-group holds an empty one.
inline Table CrowdedDocument() {
  return PathText(
      "page 0 0 600 400"
      " / curve selected closed / knot -1 0 0 0 3 1 selected smooth forward backward"
      "   / corner 10 0 smooth / corner 10 10"
      " / curve / corner 700 700 / curve selected / corner 1 1 / curve / corner 2 2"
      " / group selected / curve selected / corner 5 5"
      "   / group / curve selected / corner 6 6 / end"
      "   / group selected / end"
      " / end"
      " / group / end / group / end"
      " / group selected / curve / corner 7 7 / end");
}

// Wholly outside a 600 x 400 view, so that pasting moves it too.
inline Table ClipboardBeyondView() {
  return PathText(
      "page 0 0 100 100 / curve selected / corner 800 800 / corner 900 800"
      " / group selected / group selected / curve closed / corner 850 850 / corner 860 870"
      " / end / end");
}

}  // namespace kavtest
