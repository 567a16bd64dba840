// The names every tool test takes: the tables, the events, and a view of
// Size × Size pixels on white paper with path units one to one.
#pragma once

#include <string>
#include <vector>

#include "support/model_table.h"
#include "support/path_table.h"
#include "support/path_text.h"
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

// The table of a path on the view's page, its items written as path text
// (support/path_text.h): Page("curve selected / corner 20 20 2").
inline Bytes Page(const std::string& items = "") {
  const std::string size = std::to_string(Size);
  return kavtest::PathText("page 0 0 " + size + " " + size + " / " + items).bytes;
}

inline std::vector<COLORREF> FreshDrawing(const kav::Path& shown) {
  return kavtest::FreshDrawing(shown, Size, Paper);
}

}  // namespace tooltest
