// The path: its page rectangle, exact copies, the normalising marquee, and
// trees far deeper than any call stack could walk.
#include "model/path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/exception.h"
#include "kavrel.h"
#include "support/alloc_failure.h"
#include "support/code_of.h"

namespace {

using kav::Curve;
using kav::FPoint;
using kav::FRect;
using kav::Path;
using kav::Rect;
using kav::SubGroup;
using kavtest::CodeOf;

Curve& AddLine(kav::Group& g, FPoint a, FPoint b) {
  g.AppendCurve(std::make_unique<Curve>());
  Curve& c = g.GetCurve(kav::IndexLast);
  c.AddKnot(a, kav::IndexAppend);
  c.AddKnot(b, kav::IndexAppend);
  return c;
}

SubGroup& AddGroup(kav::Group& g, bool selected) {
  g.AppendSubGroup(std::make_unique<SubGroup>());
  SubGroup& s = g.GetSubGroup(kav::IndexLast);
  s.SetSelected(selected);
  return s;
}

Rect BoundsOf(const Path& p) {
  Rect r(-1, -1, -1, -1);
  p.GetBounds(&r);
  return r;
}

// Every curve (its flags, knots, and their points and flags) and every
// sub-group flag, in walk order, with the nesting.
std::string Describe(const kav::Group& root) {
  std::string s;
  kav::WalkGroups(
      root,
      [&](const kav::Group& g) {
        if (&g != &root) s += static_cast<const SubGroup&>(g).IsSelected() ? " G{" : " g{";
        for (int i = 0; i < g.GetCurveCount(); ++i) {
          const Curve& c = g.GetCurve(i);
          s += c.IsSelected() ? " S" : " s";
          s += c.IsClosed() ? "C" : "O";
          for (int k = 0; k < c.GetKnotCount(); ++k) {
            const kav::Knot& n = *c.GetKnot(k);
            char buf[160];
            std::snprintf(buf, sizeof buf, " %g,%g<%g,%g>%g,%g/%u", n.GetBackward().x,
                          n.GetBackward().y, n.GetAnchor().x, n.GetAnchor().y, n.GetForward().x,
                          n.GetForward().y, unsigned(n.GetFlags()));
            s += buf;
          }
        }
        return true;
      },
      [&](const kav::Group& g) {
        if (&g != &root) s += " }";
      });
  return s;
}

TEST(Path, StartsEmptyWithAZeroPage) {
  Path p;
  EXPECT_TRUE(p.IsEmpty());
  EXPECT_EQ(BoundsOf(p), Rect(0, 0, 0, 0));
}

TEST(Path, SetBoundsRefusesAnEmptyPage) {
  Path p;
  p.SetBounds(Rect(0, 0, 600, 400));
  const struct {
    Rect rect;
    int code;
  } cases[] = {
      {Rect(5, 0, 5, 400), KV_ERROR_EMPTY_RECT},  // zero width
      {Rect(0, 7, 600, 7), KV_ERROR_EMPTY_RECT},  // zero height
      {Rect(0, 0, 0, 0), KV_ERROR_EMPTY_RECT},
      {Rect(600, 400, 0, 0), KV_OK},  // inverted, yet not empty: kept as given
      {Rect(-3, -2, -1, 9), KV_OK},
  };
  for (const auto& c : cases) {
    const Rect before = BoundsOf(p);
    EXPECT_EQ(CodeOf([&] { p.SetBounds(c.rect); }), c.code);
    EXPECT_EQ(BoundsOf(p), c.code == KV_OK ? c.rect : before);
  }
  EXPECT_EQ(CodeOf([&] { p.GetBounds(nullptr); }), KV_ERROR_NULL_POINTER);
}

// Curves first, then sub-groups, every flag set some way.
void FillSource(Path& p) {
  p.SetBounds(Rect(0, 0, 600, 400));
  AddLine(p, {1, 1}, {2, 2}).SetSelected(false);
  Curve& c = AddLine(p, {3, 3}, {4, 4});
  c.SetClosed(true);
  c.GetKnot(1)->PullOut(FPoint(6, 3), false);
  c.SelectKnot(kav::SelectRemove, 0);
  SubGroup& a = AddGroup(p, false);
  AddLine(a, {5, 5}, {6, 6});
  AddLine(AddGroup(a, true), {7, 7}, {8, 8}).SetSelected(false);
  AddLine(AddGroup(p, true), {9, 9}, {10, 10});
}

TEST(Path, CopyAllMakesAnExactCopy) {
  Path source;
  FillSource(source);
  Path p;
  p.SetBounds(Rect(1, 1, 2, 2));
  AddLine(p, {50, 50}, {60, 60});
  AddGroup(p, true);
  p.CopyAll(source);
  EXPECT_EQ(Describe(p), Describe(source));
  EXPECT_EQ(Describe(p),
            " sO 1,1<1,1>1,1/2 2,2<2,2>2,2/2"
            " SC 3,3<3,3>3,3/2 6,3<4,4>2,5/15"
            " g{ SO 5,5<5,5>5,5/3 6,6<6,6>6,6/3 G{ sO 7,7<7,7>7,7/2 8,8<8,8>8,8/2 } }"
            " G{ SO 9,9<9,9>9,9/3 10,10<10,10>10,10/3 }");
  EXPECT_EQ(BoundsOf(p), Rect(0, 0, 600, 400));
  // Copying itself changes nothing.
  p.CopyAll(p);
  EXPECT_EQ(Describe(p), Describe(source));
}

TEST(Path, CopyAllFromAnEmptyPageLeavesTheDestinationCleared) {
  Path source;  // page (0, 0, 0, 0)
  AddLine(source, {1, 1}, {2, 2});
  Path p;
  p.SetBounds(Rect(0, 0, 600, 400));
  AddLine(p, {50, 50}, {60, 60});
  AddGroup(p, true);
  EXPECT_EQ(CodeOf([&] { p.CopyAll(source); }), KV_ERROR_EMPTY_RECT);
  EXPECT_TRUE(p.IsEmpty());
  EXPECT_EQ(BoundsOf(p), Rect(0, 0, 600, 400));
  // The same rule holds for a path copied onto itself.
  Path q;
  AddLine(q, {1, 1}, {2, 2});
  EXPECT_EQ(CodeOf([&] { q.CopyAll(q); }), KV_ERROR_EMPTY_RECT);
  EXPECT_TRUE(q.IsEmpty());
}

TEST(Path, CopyAllOutOfMemoryLeavesAValidPath) {
  Path source;
  FillSource(source);
  const std::string full = Describe(source);
  std::optional<Path> p;
  bool failed = false;
  const long failures = kavtest::ForEachFailingAllocation(
      [&] {
        p.emplace().SetBounds(Rect(0, 0, 1, 1));
        AddLine(*p, {50, 50}, {60, 60});
      },
      [&] { failed = kavtest::ThrowsBadAlloc([&] { p->CopyAll(source); }); },
      [&](long, bool reached) {
        EXPECT_EQ(failed, reached);
        if (!failed) {
          EXPECT_EQ(Describe(*p), full);
          return;
        }
        // Cleared and given the source's page before copying began; what was
        // copied are whole curves of the source in their places.
        EXPECT_EQ(BoundsOf(*p), Rect(0, 0, 600, 400));
        ASSERT_LE(p->GetCurveCount(), source.GetCurveCount());
        ASSERT_LE(p->GetSubGroupCount(), source.GetSubGroupCount());
        EXPECT_EQ(Describe(*p).find(" 50,50"), std::string::npos);
        for (int i = 0; i < p->GetCurveCount(); ++i) {
          EXPECT_EQ(p->GetCurve(i).GetKnotCount(), source.GetCurve(i).GetKnotCount());
        }
      });
  EXPECT_GE(failures, 10);
}

TEST(Path, BoundsOfAPathHoldingOneSubGroup) {
  for (bool selected : {true, false}) {
    Path p;
    SubGroup& g = AddGroup(p, selected);
    Curve& a = AddLine(g, {10, 10}, {30, 20});
    a.GetKnot(0)->MoveTo(FPoint(0, 40), kav::PartForward);
    a.SetSelected(false);
    const Curve& b = AddLine(AddGroup(g, false), {-5, 3}, {2, 4});
    FRect inner = a.GetBounds(kav::FindCurve, 1.0);
    inner.Union(b.GetBounds(kav::FindCurve, 1.0));
    ASSERT_FALSE(inner.IsEmpty());
    EXPECT_EQ(p.GetBounds(0x60, 1.0), inner) << selected;
    EXPECT_EQ(p.GetBounds(0xE0, 1.0), selected ? inner : FRect()) << selected;
  }
}

TEST(Path, MarqueeTakesTheRectangleInEitherOrientation) {
  for (const FRect& rect : {FRect(0, 0, 10, 10), FRect(10, 10, 0, 0), FRect(10, 0, 0, 10)}) {
    Path p;
    AddLine(p, {5, 5}, {5, 50}).SetSelected(false);
    AddLine(p, {50, 50}, {60, 60});
    p.SelectInRect(kav::SelectOnly, rect);
    EXPECT_TRUE(p.IsCurveSelected(0));
    EXPECT_FALSE(p.IsCurveSelected(1));
    EXPECT_TRUE(p.IsKnotSelected(0, 0));
    EXPECT_FALSE(p.IsKnotSelected(1, 0));
  }
}

// Sub-groups nested deeper than a stack could take frame by frame: at a
// hundred bytes a level, ten times the 1 MB main-thread stack of a Windows
// program (which the Windows tests link with), and beyond the 8 MB of Linux
// with the frames of the sanitizer build. A curve at every level.
constexpr int kDepth = 100000;

TEST(Path, DeepTreesAreWalkedWithoutRecursion) {
  auto p = std::make_unique<Path>();
  p->SetBounds(Rect(0, 0, 600, 400));
  kav::Group* g = p.get();
  for (int i = 0; i < kDepth; ++i) {
    AddLine(*g, {0, 0}, FPoint(i % 100 + 1.0, 1.0));
    g = &AddGroup(*g, i % 2 == 0);
  }
  AddLine(*g, {-7, -3}, {0, 0});

  Path copy;
  copy.CopyAll(*p);
  EXPECT_EQ(copy.GetCurveCount(), 1);
  EXPECT_EQ(copy.GetSubGroupCount(), 1);
  const FRect all = copy.GetBounds(kav::FindCurve | kav::FindGroup, 1.0);
  EXPECT_EQ(p->GetBounds(kav::FindCurve | kav::FindGroup, 1.0), all);
  p.reset();  // destroyed as deep as it is
  // Sub-group 0 is selected, so FindSelected takes the whole tree.
  EXPECT_EQ(copy.GetBounds(0xE0, 1.0), all);
  EXPECT_EQ(all.left, -7);
  EXPECT_EQ(all.top, -3);
  EXPECT_EQ(all.right, 100);

  copy.Transform(kav::Matrix{1, 0, 7, 0, 1, 3});
  copy.OffsetSelectedSubGroups(FPoint(1, 1));
  // The deepest curve now runs from (1, 1), the free one (moved by the
  // transform only) from (7, 3), the longest in the sub-group to (108, 5).
  const FRect moved = copy.GetBounds(kav::FindCurve | kav::FindGroup, 1.0);
  EXPECT_EQ(moved.left, 1);
  EXPECT_EQ(moved.top, 1);
  EXPECT_EQ(moved.right, 108);

  // The deepest curve makes the top sub-group touched.
  copy.SelectInRect(kav::SelectToggle, FRect(0, 0, 2, 2));
  EXPECT_FALSE(copy.IsSubGroupSelected(0));

  copy.Clear();
  EXPECT_TRUE(copy.IsEmpty());
}

// Tearing a tree down lifts inner sub-groups one level up, which may need
// room; without it, the sub-groups are destroyed leaf by leaf instead.
TEST(Path, DestroyingADeepTreeNeedsNoMemory) {
  for (long k = 1; k <= 3; ++k) {
    auto p = std::make_unique<Path>();
    for (int branch = 0; branch < 3; ++branch) {
      kav::Group* g = &AddGroup(*p, true);
      for (int i = 0; i < 1000; ++i) {
        for (int leaf = 0; leaf < 5; ++leaf) AddLine(AddGroup(*g, true), {0, 0}, {1, 1});
        g = &AddGroup(*g, true);
      }
    }
    kavtest::FailingAllocation failing(k);
    p.reset();
    EXPECT_TRUE(failing.Reached()) << k;
  }
}

}  // namespace
