// Every change a tool makes reaches the undo history: random event
// sequences over the nine tools, through the exports, recorded by the
// editor's rule (support/tool_session.h says what is checked). A failure
// prints the shortest event list found that still shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kavrel.h"
#include "support/keys.h"
#include "support/tool_session.h"
#include "support/view.h"

namespace {

using kavtest::SessionStep;

constexpr int Size = 400;

void HoldKeys(const std::vector<int>& keys) {
  switch (keys.size()) {
    case 0:
      kavtest::SetKeysDown({});
      break;
    case 1:
      kavtest::SetKeysDown({keys[0]});
      break;
    default:
      kavtest::SetKeysDown({keys[0], keys[1]});
      break;
  }
}

struct Seed {
  const char* name;
  std::uint32_t seed;
  bool shown;  // each event inside a redraw sequence, as the editor's view
  int curves;
  int steps;
};

void PrintTo(const Seed& s, std::ostream* os) { *os << s.name; }

class ToolHistory : public ::testing::TestWithParam<Seed> {};

TEST_P(ToolHistory, EveryChangeIsFlaggedAndEveryStepRestoresItsTable) {
  const Seed& run = GetParam();
  kavtest::KeysUp keysUp;
  kavtest::View view(Size, Size, 0xFFFFFF);
  const kavtest::Bytes drawing = kavtest::SessionDrawing(run.seed, Size, run.curves);

  std::vector<SessionStep> steps;
  std::string failure;
  {
    kavtest::ToolSession session(drawing, view.dc(), Size, run.shown, HoldKeys);
    kavtest::StepSource source(run.seed, Size);
    for (int i = 0; i < run.steps && failure.empty(); ++i) {
      steps.push_back(source.Next(session.Table()));
      failure = session.Apply(steps.back());
      if (!failure.empty()) failure = "step " + std::to_string(i) + ": " + failure;
    }
    if (failure.empty()) failure = session.Finish();
    if (!failure.empty() && failure.compare(0, 5, "step ") != 0) failure = "end: " + failure;
  }
  if (failure.empty()) return;
  // Shorter lists must fail the same check, not merely some check.
  const auto kind = [](const std::string& f) {
    const std::size_t colon = f.find(": ");
    if (f.compare(0, 5, "step ") == 0 && colon != std::string::npos) return f.substr(colon + 2);
    return f.compare(0, 5, "end: ") == 0 ? f.substr(5) : f;
  };
  const auto fails = [&](const std::vector<SessionStep>& some) {
    const std::string f = kavtest::RunSession(drawing, view.dc(), Size, run.shown, HoldKeys, some);
    return !f.empty() && kind(f).substr(0, 12) == kind(failure).substr(0, 12);
  };
  const std::vector<SessionStep> shortest = kavtest::ShrinkSteps(steps, fails);
  ADD_FAILURE() << failure << " after " << steps.size() << " steps; shortest ("
                << kavtest::RunSession(drawing, view.dc(), Size, run.shown, HoldKeys, shortest)
                << "):\n"
                << kavtest::ShowSteps(shortest);
}

// A few thousand events in all, so that the suite's run takes seconds; a
// longer run by hand raises the step counts.
INSTANTIATE_TEST_SUITE_P(
    Seeds, ToolHistory,
    ::testing::Values(Seed{"Hidden1", 1, false, 40, 800}, Seed{"Hidden2", 2, false, 60, 800},
                      Seed{"Hidden3", 3, false, 25, 800}, Seed{"Shown4", 4, true, 40, 250},
                      Seed{"Shown5", 5, true, 30, 250}),
    [](const ::testing::TestParamInfo<Seed>& info) { return std::string(info.param.name); });

// The shrunk cases, each on the small drawing, hidden and inside redraw
// sequences: through the exports the change reaches the history.
TEST(ToolHistory, GesturesThatOnceLostAChangeRecordIt) {
  kavtest::KeysUp keysUp;
  kavtest::View view(Size, Size, 0xFFFFFF);
  for (const kavtest::NamedSteps& g : kavtest::LostChangeGestures()) {
    for (const bool shown : {false, true}) {
      EXPECT_EQ(kavtest::RunSession(kavtest::SmallDrawing(Size), view.dc(), Size, shown, HoldKeys,
                                    g.steps),
                "")
          << g.name << (shown ? " shown" : "");
    }
  }
}

}  // namespace
