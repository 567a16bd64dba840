// The names every tool test takes: the tables, the events, and a view of
// Size × Size pixels on white paper with path units one to one.
#pragma once

#include <vector>

#include "support/model_table.h"
#include "support/path_table.h"
#include "tool_host.h"
#include "tools/events.h"

namespace tooltest {

using kavtest::Bytes;
using kavtest::Show;
using kavtest::Table;
using kavtest::TableOf;

using kav::EventCancel;
using kav::EventDragStart;
using kav::EventKeyDown;
using kav::EventKeyUp;
using kav::EventMove;
using kav::EventPress;
using kav::EventRelease;
using kav::EventRightPress;

constexpr int Size = 200;
constexpr COLORREF Paper = 0xFFFFFF;

inline std::vector<COLORREF> FreshDrawing(const kav::Path& shown) {
  return kavtest::FreshDrawing(shown, Size, Paper);
}

}  // namespace tooltest
