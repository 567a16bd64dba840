// Paths that several tests share: the path operations inside the library
// (tests/model) and through the exports (tests/boundary), and the table.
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

// Every flag word, nesting, selection and closure, and empty sub-groups
// nested and at the top.
inline Table VariedTable() {
  return PathText(
      "page -5 0 600 400"
      " / curve selected closed / knot 1.5 2.25 3 4 5.125 -6"
      "   / knot 0 0 1e300 -1e-300 7 8 0xffffffff / knot 9 9 9 9 9 9 none"
      " / curve / knot -1 -2 -3 -4 -5 -6 forward backward"
      " / group / curve selected / knot 10 11 12 13 14 15 selected forward"
      "   / group selected / group / end / end"
      " / end"
      " / group selected / curve closed / corner 20 20 none / end"
      " / group selected / end");
}

}  // namespace kavtest
