// The whole-path commands of an editor's Edit and Path menus: select all,
// grouping, paste from a second path that serves as the clipboard, moving,
// mirroring and measuring (copy and cut go through the path table, so they
// live above the formats, in edit/path_copy.h). They work on the top level of
// the path: "selected" is the flag of a curve directly in the path or of a
// sub-group as a whole, never of anything inside a sub-group.
//
// Grouping (Group::PutInGroup, Group::Ungroup) lives with the group.
#pragma once

#include "geometry/rect.h"
#include "model/find_flags.h"
#include "model/path.h"

namespace kav {

// Every top-level curve and sub-group takes the flag. Deselecting clears the
// knots of the top-level curves as well while configuration flag 0 says so;
// selecting selects no knot.
void SelectAll(Path& path, bool on);

// Selected curves and sub-groups number at least two.
bool CanGroup(const Group& group) noexcept;
// Some sub-group is selected.
bool CanUngroup(const Group& group) noexcept;
// Some curve or sub-group is selected.
bool CanCopy(const Group& group) noexcept;

// Deselects everything at path's top level and adds copies of clipboard's
// contents with their flags. A drawing that lies wholly outside the area
// (0, 0)–(width, height) is moved so that its bounding box starts at (0, 0);
// one still partly inside stays where it is. KV_ERROR_EMPTY_RECT for a
// clipboard whose page has zero width or height. Path changes all at once:
// a failure leaves it as it was.
void Paste(Path& path, const Path& clipboard, int width, int height);

// Every point of every curve at any depth, whatever is selected, moves by
// (dx, dy); the page rectangle stays. On running out of memory nothing moves.
void Move(Path& path, double dx, double dy);
// x becomes page right − x, or y page bottom − y, for every point; each knot
// keeps its forward and backward roles. Nothing changes on a failure.
void HReverse(Path& path);
void VReverse(Path& path);

// The parts that flags choose, bounded (Group::GetBounds) and rounded
// outward to whole units; (0, 0, 0, 0) when nothing is chosen.
// KV_ERROR_RESOLUTION unless resolution > 0. An edge beyond the int range
// stops at its end, and one that is not a number becomes 0.
Rect GetOuterRect(const Path& path, FindFlags flags, double resolution);

}  // namespace kav
