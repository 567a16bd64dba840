// Tool sessions from outside bytes: the first byte chooses the drawing (0:
// the small hand-made one, else a random one of that seed) and whether each
// step runs inside a redraw sequence; the rest are steps (support/
// tool_session.h). Any check that fails stops the run: a change without its
// modified flag, a history that gives back another table, bounds that miss
// an anchor, an unexpected code.
#include <cstdio>
#include <cstdlib>

#include "kavrel.h"
#include "support/tool_session.h"

namespace {

constexpr int Size = 400;
constexpr std::size_t MaxSteps = 2000;

void HoldKeys(const std::vector<int>& down) {
  for (int vk = 0; vk < 256; ++vk) KVHost_SetKeyState(vk, 0);
  for (int vk : down) KVHost_SetKeyState(vk, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static HDC dc = [] {
    HDC made = nullptr;
    if (KVHost_CreateDC(Size, Size, &made) != KV_OK) std::abort();
    return made;
  }();
  if (size < 1) return 0;
  const int choice = data[0] >> 1;
  const bool shown = (data[0] & 1) != 0;
  const kavtest::Bytes drawing =
      choice == 0 ? kavtest::SmallDrawing(Size)
                  : kavtest::SessionDrawing(std::uint32_t(choice), Size, 5 + choice % 40);
  kavtest::ToolSession session(drawing, dc, Size, shown, HoldKeys);
  std::size_t steps = 0;
  for (std::size_t at = 1; at + kavtest::StepBytes <= size && steps < MaxSteps;
       at += kavtest::StepBytes, ++steps) {
    const kavtest::SessionStep step = kavtest::DecodeStep(data + at, Size);
    const std::string failure = session.Apply(step);
    if (!failure.empty()) {
      std::fprintf(stderr, "step %zu (%s): %s\n", steps, kavtest::ShowStep(step).c_str(),
                   failure.c_str());
      std::abort();
    }
  }
  const std::string failure = session.Finish();
  if (!failure.empty()) {
    std::fprintf(stderr, "end: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
