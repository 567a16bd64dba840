// The block of knots a curve holds, against a plain vector doing the same
// edits: every operation must keep the order and every field of each knot,
// whichever end it grows or shrinks at.
#include "model/knot_deque.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using kav::FPoint;
using kav::Knot;
using kav::KnotDeque;

// A knot told apart by its anchor's x.
struct Numbered {
  Knot knot;
  explicit Numbered(int n) {
    knot.MoveTo(FPoint(n, -n), kav::PartKnot);
    knot.PullOut(FPoint(n + 0.5, -double(n)), n % 2 == 0);
  }
  operator const Knot&() const { return knot; }
};

std::vector<int> Numbers(const KnotDeque& d) {
  std::vector<int> v;
  for (int i = 0; i < d.Count(); ++i) {
    const Knot& k = d[i];
    EXPECT_EQ(k.GetAnchor().y, -k.GetAnchor().x);  // the whole knot came along
    EXPECT_EQ(k.GetForwardLength(), 0.5);
    v.push_back(int(k.GetAnchor().x));
  }
  return v;
}

TEST(KnotDeque, EditsKeepOrderAndFields) {
  struct Run {
    const char* name;
    int prependWeight, appendWeight, middleWeight, removeWeight;
  };
  // Where the block must find room: at the front, at the back, in between,
  // and while shrinking.
  const Run runs[] = {{"prepends", 8, 1, 1, 1},
                      {"appends", 1, 8, 1, 1},
                      {"middle", 1, 1, 8, 1},
                      {"shrinking", 2, 2, 2, 7}};
  for (const Run& run : runs) {
    std::mt19937 random(7);
    KnotDeque d;
    std::vector<int> model;
    int next = 0;
    for (int step = 0; step < 3000; ++step) {
      const int total = run.prependWeight + run.appendWeight + run.middleWeight + run.removeWeight;
      int pick = int(random() % unsigned(total));
      if ((pick -= run.prependWeight) < 0) {
        d.Prepend(Numbered(next));
        model.insert(model.begin(), next++);
      } else if ((pick -= run.appendWeight) < 0) {
        d.Append(Numbered(next));
        model.push_back(next++);
      } else if ((pick -= run.middleWeight) < 0) {
        const int at = int(random() % unsigned(model.size() + 1));
        d.InsertAt(at, Numbered(next));
        model.insert(model.begin() + at, next++);
      } else if (!model.empty()) {
        const int at = int(random() % unsigned(model.size()));
        d.Remove(at);
        model.erase(model.begin() + at);
      }
      if (step % 97 == 0) {
        // A knot of the deque itself, inserted where growing may move it.
        if (!model.empty()) {
          d.InsertAt(0, d[d.Count() - 1]);
          model.insert(model.begin(), model.back());
        }
      }
    }
    ASSERT_EQ(Numbers(d), model) << run.name;

    const int first = int(model.size()) / 3;
    d.Rotate(first);
    std::rotate(model.begin(), model.begin() + first, model.end());
    EXPECT_EQ(Numbers(d), model) << run.name << ", rotated";
    d.Reverse();
    std::reverse(model.begin(), model.end());
    EXPECT_EQ(Numbers(d), model) << run.name << ", reversed";
  }
}

TEST(KnotDeque, MovesBetweenDeques) {
  struct Case {
    const char* name;
    int here, other;
    bool toFront;
  };
  const Case cases[] = {{"to the end", 5, 7, false},
                        {"to the front", 5, 7, true},
                        {"into an empty one", 0, 3, true},
                        {"to the front of prepended knots", 40, 3, true}};
  for (const Case& c : cases) {
    KnotDeque here, other;
    std::vector<int> expected, tail;
    for (int i = 0; i < c.here; ++i) {
      here.Prepend(Numbered(100 + i));
      expected.insert(expected.begin(), 100 + i);
    }
    for (int i = 0; i < c.other; ++i) {
      other.Append(Numbered(i));
      tail.push_back(i);
    }
    if (c.toFront) {
      here.MoveAllToFront(other);
      expected.insert(expected.begin(), tail.begin(), tail.end());
    } else {
      here.MoveAllToEnd(other);
      expected.insert(expected.end(), tail.begin(), tail.end());
    }
    EXPECT_EQ(Numbers(here), expected) << c.name;
    EXPECT_TRUE(other.IsEmpty()) << c.name;

    KnotDeque cut;
    here.MoveTailTo(2, cut);
    EXPECT_EQ(Numbers(cut), std::vector<int>(expected.begin() + 2, expected.end())) << c.name;
    EXPECT_EQ(Numbers(here), std::vector<int>(expected.begin(), expected.begin() + 2)) << c.name;
  }
}

}  // namespace
