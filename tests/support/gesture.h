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

// An event that is no tool event: the host selects the built-in table's
// entry x instead.
constexpr int SelectEntryStep = -1;

struct GestureStep {
  int event;
  int x, y;
  int condition;               // after the event
  bool operating;              // and capturing (and, under StepChecksStop, not able to stop)
  int key = 0;                 // sent with a key event; under StepHoldsItsKey also held (0: none)
  std::vector<int> held = {};  // under StepHoldsListedKeys, all that is held while it is handled
  bool canStop = false;        // under StepSaysStop, whether the tool can stop after it
};

// What a table's steps mean beyond the event and the reports every table checks.
enum StepRules : unsigned {
  StepHoldsItsKey = 1,      // each step's key is all that is held while it is handled
  StepChecksStop = 2,       // the tool can stop exactly when it is not operating
  StepHoldsListedKeys = 4,  // each step's held keys are all that is held
  StepSaysStop = 8,         // each step says whether the tool can stop after it
  StepLeavesCapture = 16    // capture is not checked (the pen's break mode does not hold it)
};

// Exactly these keys (two at the most) are down.
inline void HoldKeys(const std::vector<int>& keys) {
  switch (keys.size()) {
    case 0:
      SetKeysDown({});
      break;
    case 1:
      SetKeysDown({keys[0]});
      break;
    default:
      SetKeysDown({keys[0], keys[1]});
  }
}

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
    if (rules & StepHoldsListedKeys) HoldKeys(s.held);
    if (s.event == SelectEntryStep) {
      host.SelectEntry(s.x);
    } else {
      const bool keyEvent = s.event == kav::EventKeyDown || s.event == kav::EventKeyUp;
      host.Send(s.event, s.x, s.y, keyEvent ? s.key : 0);
    }
    EXPECT_EQ(host.holder.GetCondition(), s.condition) << "step " << i;
    EXPECT_EQ(host.holder.IsOperating(), s.operating) << "step " << i;
    if (!(rules & StepLeavesCapture)) {
      EXPECT_EQ(host.holder.IsCapturing(), s.operating) << "step " << i;
    }
    if (rules & StepChecksStop) {
      EXPECT_EQ(host.holder.CanStop(), !s.operating) << "step " << i;
    }
    if (rules & StepSaysStop) {
      EXPECT_EQ(host.holder.CanStop(), s.canStop) << "step " << i;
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

// An event of a gesture whose reports are not checked step by step: its
// key is all that is held while it is handled, and is sent with it.
struct HeldEvent {
  int event;
  int x, y;
  int key = 0;  // 0: none
};

// Sends the events as the editor does (each inside a redraw sequence),
// calling after(host) after each.
template <class Host, class After>
void SendShownHolding(Host& host, const std::vector<HeldEvent>& events, After after) {
  for (const HeldEvent& e : events) {
    if (e.key)
      SetKeysDown({e.key});
    else
      SetKeysDown({});
    host.SendShown(e.event, e.x, e.y, e.key);
    after(host);
  }
}

// Names each instance of a parameterised gesture test by its table's name.
struct GestureName {
  template <class Table>
  std::string operator()(const ::testing::TestParamInfo<Table>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace kavtest
