// The tool table: entries of eight (kind, option) cells, column 0 the
// entry's own tool and columns 1..7 the alternates taken while the bindings
// of configuration entries 7..13 are held; and the making of a tool by kind.
#pragma once

#include <memory>

#include "tools/tool_base.h"

namespace kav {

constexpr int ToolColumns = 8;
constexpr int ToolEntryInts = 2 * ToolColumns;  // 64 bytes per entry
constexpr int BuiltInToolCount = 10;

// Entry 0 does nothing; 1..9 move, pen, add point, delete point, convert
// direction point, cut, rectangle, ellipse, select points.
extern const int BuiltInToolTable[BuiltInToolCount * ToolEntryInts];

// A new tool of kind in its initial state, or null for a kind outside
// 0..8: the holder refuses such cells with KV_ERROR_TOOL_KIND.
using ToolMaker = std::unique_ptr<ToolBase> (*)(int kind);
std::unique_ptr<ToolBase> MakeTool(int kind);

}  // namespace kav
