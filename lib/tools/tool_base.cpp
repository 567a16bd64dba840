/*
 * Turns a raw event into the one a tool's handler sees and reads bit fields of the option word.
 * Dispatch stores path and graph before calling OnEvent, because the handler and Draw use both
 * without a null check.
 */
#include "tools/tool_base.h"

#include <cstdint>

#include "base/config.h"
#include "model/path.h"
#include "render/graph.h"
#include "tools/key_bindings.h"

namespace kav {

void ToolBase::Dispatch(int event, Path* p, Graph* g, int x, int y, int key) {
  path = p;
  graph = g;
  if (event == EventMove) {
    const bool visible = graph->IsVisible(x, y);
    // Only a move touches outside, so a cancel or draw sent with a far-off point does not count as
    // leaving the view.
    if (visible && outside) {
      outside = false;
      event = EventEnter;
    } else if (!visible && !outside) {
      outside = true;
      event = EventLeave;
    }
  } else if (event == EventKeyDown && BindingMatches(ConfigCancelKey, key)) {
    event = EventCancel;
  }
  OnEvent(event, graph->DeviceToPath(x, y), key);
}

bool ToolBase::SetOption(int value) {
  if (IsOperating()) return false;
  option = value;
  return true;
}

int ToolBase::OptionBits(int word, int first, int last) {
  auto below = [](int bit) -> std::uint64_t {
    return bit <= 0 ? 0 : bit >= 32 ? 0xFFFFFFFFull : (std::uint64_t(1) << bit) - 1;
  };
  // Bits 2 up to 3 give 7 & ~3 = 4, so a set bit 2 reads as 4, not 1.
  const std::uint64_t mask = below(last) & ~below(first);
  return int(std::uint32_t(word) & std::uint32_t(mask));
}

bool ToolBase::IsBindingHeld(int index) { return kav::IsBindingHeld(index); }
bool ToolBase::BindingMatches(int index, int key) { return kav::BindingMatches(index, key); }

void ToolBase::OnEvent(int event, const FPoint&, int) {
  if (event == EventDraw) Draw();
}

void ToolBase::Draw() {
  if (graph->ShowsPath()) path->Draw(*graph);
}

}  // namespace kav
