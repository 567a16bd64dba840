// The Path menu's shape commands, headless: enabled for two closed curves
// or more, one undo step each, the result selected in place of the inputs.
#include "drawing.h"
#include "history/history.h"
#include "model/curve.h"
#include "model/group.h"
#include "model/path.h"

namespace {

using drawingtest::Choose;
using drawingtest::Drain;
using drawingtest::MenuState;
using drawingtest::RunDrawing;
using drawingtest::SetDrawing;
using drawingtest::ViewAt;

bool Command(UINT id) {
  const bool enabled = Choose(id);
  Drain();
  return enabled;
}

// Two overlapping squares and a third one beside them, closed; the first
// selected ones choose.
void Squares(int selected, bool thirdOpen = false) {
  SetDrawing({{{100, 100}, {200, 100}, {200, 200}, {100, 200}},
              {{150, 150}, {250, 150}, {250, 250}, {150, 250}},
              {{300, 300}, {350, 300}, {350, 350}, {300, 350}}});
  kav::Path& path = ViewAt(0)->GetPath();
  for (int i = 0; i < path.GetCurveCount(); ++i) {
    path.GetCurve(i).SetClosed(!(thirdOpen && i == 2));
    path.GetCurve(i).SetSelected(i < selected);
  }
  ViewAt(0)->Member().lastState.Take(path);
}

// Of every curve, in sub-groups too.
int Knots() {
  int n = 0;
  kav::WalkGroups(static_cast<const kav::Group&>(ViewAt(0)->GetPath()), [&](const kav::Group& g) {
    for (int i = 0; i < g.GetCurveCount(); ++i) n += g.GetCurve(i).GetKnotCount();
    return true;
  });
  return n;
}

TEST(CombineCommands, EachOperationIsOneUndoStep) {
  struct Row {
    UINT id;
    int knots;  // of the result, with the third square's four
  };
  const Row rows[] = {{ID_PATH_UNITE, 8 + 4},
                      {ID_PATH_INTERSECT, 4 + 4},
                      {ID_PATH_MINUS_FRONT, 6 + 4},
                      {ID_PATH_EXCLUDE, 12 + 4}};
  RunDrawing({[&] {
    for (const Row& row : rows) {
      Squares(2);
      history::History& history = ViewAt(0)->DrawingDocument().GetHistory();
      ASSERT_TRUE(Command(row.id)) << row.id;
      const kav::Path& path = ViewAt(0)->GetPath();
      EXPECT_EQ(Knots(), row.knots) << row.id;
      EXPECT_FALSE(path.GetCurve(0).IsSelected()) << row.id;  // the third stays first
      ASSERT_TRUE(history.CanUndo()) << row.id;
      ASSERT_TRUE(Command(ID_EDIT_UNDO));
      EXPECT_EQ(path.GetCurveCount(), 3) << row.id;
      EXPECT_EQ(Knots(), 12) << row.id;
      ASSERT_TRUE(Command(ID_EDIT_REDO));
      EXPECT_EQ(Knots(), row.knots) << row.id;
    }
    sample::ExitApplication();
  }});
}

TEST(CombineCommands, EnabledForTwoClosedCurvesOrMore) {
  RunDrawing({[] {
    Squares(1);
    EXPECT_TRUE(MenuState(ID_PATH_UNITE) & MF_GRAYED);
    Squares(2);
    EXPECT_FALSE(MenuState(ID_PATH_UNITE) & MF_GRAYED);
    // An open curve among the selected ones is left out, not refused.
    Squares(3, true);
    EXPECT_FALSE(MenuState(ID_PATH_EXCLUDE) & MF_GRAYED);
    ASSERT_TRUE(Command(ID_PATH_UNITE));
    EXPECT_EQ(ViewAt(0)->GetPath().GetCurveCount(), 2);  // the open one and the union
    sample::ExitApplication();
  }});
}

}  // namespace
