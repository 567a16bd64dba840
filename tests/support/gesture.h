// The gesture tables of the tool tests: events sent to a host one by one,
// each followed by what the tool holder must report, and the path the
// gesture leaves. A host is any test host with Send, holder and path.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/keys.h"
#include "support/model_table.h"
#include "support/path_table.h"
#include "tools/events.h"

namespace kavtest {

struct GestureStep {
  int event;
  int x, y;
  int condition;   // after the event
  bool operating;  // and capturing (and, under StepChecksStop, not able to stop)
  int key = 0;     // sent with a key-down event; under StepHoldsItsKey also held (0: none)
};

// What a table's steps mean beyond the event and the reports every table checks.
enum StepRules : unsigned {
  StepHoldsItsKey = 1,  // each step's key is all that is held while it is handled
  StepChecksStop = 2    // the tool can stop exactly when it is not operating
};

// A gesture of one tool with one option from a start table.
struct Gesture {
  const char* name;
  int option;
  Bytes start;
  std::vector<GestureStep> steps;
  Bytes end;
  bool modified;
};

template <class Host>
void RunSteps(Host& host, const std::vector<GestureStep>& steps, unsigned rules) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const GestureStep& s = steps[i];
    if (rules & StepHoldsItsKey) {
      if (s.key)
        SetKeysDown({s.key});
      else
        SetKeysDown({});
    }
    host.Send(s.event, s.x, s.y, s.event == kav::EventKeyDown ? s.key : 0);
    EXPECT_EQ(host.holder.GetCondition(), s.condition) << "step " << i;
    EXPECT_EQ(host.holder.IsOperating(), s.operating) << "step " << i;
    EXPECT_EQ(host.holder.IsCapturing(), s.operating) << "step " << i;
    if (rules & StepChecksStop) {
      EXPECT_EQ(host.holder.CanStop(), !s.operating) << "step " << i;
    }
  }
}

// The steps, then the path and the modification the gesture leaves.
template <class Host>
void RunGesture(Host& host, const Gesture& g, unsigned rules) {
  RunSteps(host, g.steps, rules);
  EXPECT_EQ(Show(TableOf(host.path)), Show(g.end));
  EXPECT_EQ(host.holder.DidModify(), g.modified);
}

// Names each instance of a parameterised gesture test by its table's name.
struct GestureName {
  template <class Table>
  std::string operator()(const ::testing::TestParamInfo<Table>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace kavtest
