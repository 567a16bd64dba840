// Path drawing, on real pixels: each case draws into a view through a graph
// that maps path units one to one onto pixels, and compares the ink with a
// picture. The same pictures hold under the system's GDI (the Windows build)
// and the native one, except where curves may differ by a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/exception.h"
#include "kavrel.h"
#include "model/path.h"
#include "render/graph.h"
#include "support/code_of.h"
#include "support/view.h"

namespace {

using kav::FPoint;
using kav::Graph;
using kav::Knot;
using kav::Path;
using kav::Rect;
using Picture = std::vector<std::string>;

constexpr COLORREF Paper = 0x000000;

// The ink of what draw puts into one layer, shown on black paper in white.
Picture Drawn(int width, int height, int mode, const std::function<void(Graph&)>& draw) {
  kavtest::View view(width, height, Paper);
  Graph g;
  g.SetViewDC(view.dc());
  g.SetViewRect(Rect(0, 0, width, height));
  // View and bounds are the same rectangle, so the scale is one and path point (5, 5) lands on
  // pixel (5, 5). The expected pictures count on this.
  g.SetBoundRect(Rect(0, 0, width, height));
  g.SetDrawMode(mode);
  // The primitives need an open layer, and what they draw is brought to the view by Show, so the
  // ink can be read only after that call.
  g.BeginLayer();
  draw(g);
  g.Show();
  return view.Ink(Paper);
}

// Formats a picture as quoted rows with commas, so that a failed case prints something that can be
// pasted into a table of rows. The leading newline keeps the first row aligned with the others.
std::string Show(const Picture& p) {
  std::string s = "\n";
  for (const std::string& row : p) s += "    \"" + row + "\",\n";
  return s;
}

// A knot as a row of the table: points and flags.
struct K {
  FPoint backward, anchor, forward;
  std::uint32_t flags;
};

constexpr std::uint32_t Sel = Knot::Selected, Fwd = Knot::ForwardOut, Bwd = Knot::BackwardOut;

// Appends a curve to the group, which keeps it, and returns a reference for further changes. The
// knots' flags come from the table, while selected and closed belong to the curve as a whole.
[[maybe_unused]] kav::Curve& AddCurve(kav::Group& group, const std::vector<K>& knots, bool selected,
                                      bool closed = false) {
  kav::Curve& curve = group.GetCurve(group.AddCurve(kav::IndexAppend));
  for (const K& k : knots) {
    // A knot is added by its anchor alone, so its two direction points have to be set afterwards.
    Knot& knot = *curve.GetKnot(curve.AddKnot(k.anchor, kav::IndexAppend));
    knot.SetPoint(k.backward, kav::PartBackward);
    knot.SetPoint(k.forward, kav::PartForward);
    knot.SetFlags(k.flags);
  }
  curve.SetSelected(selected);
  curve.SetClosed(closed);
  // The flags are written once more at the end so that the knots carry exactly those of the table,
  // whatever the calls above did to them. The index works because the curve began empty and its
  // knots follow the order of the table.
  for (int i = 0; i < curve.GetKnotCount(); ++i) curve.GetKnot(i)->SetFlags(knots[i].flags);
  return curve;
}

// All three points coincide, so a knot made this way has no direction point away from its anchor.
[[maybe_unused]] K Corner(double x, double y, std::uint32_t flags) {
  return {{x, y}, {x, y}, {x, y}, flags};
}

// The marks as the primitives draw them with the default sizes, each given
// with the pixel that the mark is centred on ('o', inked too).
struct Stamp {
  // Put subtracts this offset, so the mark lands with its 'o' on the requested pixel. A 7 x 7
  // square with 'o' at (3, 3) put at (5, 5) covers columns and rows 2 to 8.
  int x, y;  // where 'o' lies in rows
  Picture rows;
  bool blanks = false;  // what the ring encloses is blanked
};

const Stamp FilledSquare = {
    3, 3, {"#######", "#######", "#######", "###o###", "#######", "#######", "#######"}};
// The underscore only shows where the centre is, since it must not be inked here. It is blanked
// like the spaces around it.
const Stamp HollowSquare = {
    3, 3, {"#######", "#     #", "#     #", "#  _  #", "#     #", "#     #", "#######"}, true};
// The cross does not blank, so a line drawn beneath it would show through its gaps.
const Stamp CrossMark = {
    3, 3, {"#     #", " #   # ", "  # #  ", "   o   ", "  # #  ", " #   # ", "#     #"}};
// Ellipse in the square of side 6 around the direction point.
const Stamp Disc = {3, 3, {"  ##  ", " #### ", "######", "###o##", " #### ", "  ##  "}};
// Head points q + (6, 0), q + (-4, -4), q + (-4, 4).
const Stamp ArrowRight = {4,
                          3,
                          {"###       ", "#####     ", "########  ", "####o#####", "########  ",
                           "#####     ", "###       "}};

// What a picture should show: marks in drawing order on an empty view. In a
// stamp '#' and 'o' ink, '_' and ' ' inside a hollow square's ring blank,
// other spaces leave what is there.
class Expected {
 public:
  // The picture starts as empty paper, and each call returns the object so that marks can be
  // chained. Later marks overwrite earlier ones, so the chain has to follow the drawing order: a
  // hollow square put before a line would not blank it.
  Expected(int width, int height) : rows_(height, std::string(width, '.')) {}
  Expected& Row(int y, int x0, int x1) {  // x0..x1 inclusive
    for (int x = x0; x <= x1; ++x) Set(x, y, '#');
    return *this;
  }
  Expected& Column(int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) Set(x, y, '#');
    return *this;
  }
  Expected& Put(const Stamp& s, int x, int y) {
    for (int r = 0; r < int(s.rows.size()); ++r)
      for (int c = 0; c < int(s.rows[r].size()); ++c) {
        const char m = s.rows[r][c];
        // True away from the stamp's outermost rows and columns. Only there does a space mean
        // blank, so a stamp never erases anything beyond its ring.
        const bool inside =
            r > 0 && c > 0 && r + 1 < int(s.rows.size()) && c + 1 < int(s.rows[r].size());
        if (m == '#' || m == 'o')
          Set(x - s.x + c, y - s.y + r, '#');
        else if (s.blanks && inside)
          Set(x - s.x + c, y - s.y + r, '.');
      }
    return *this;
  }
  // The last pixel of a segment, which the system's GDI may or may not ink.
  Expected& Either(int x, int y) {
    Set(x, y, '?');
    return *this;
  }
  const Picture& rows() const { return rows_; }
  // Compares pixel by pixel and accepts either value where the expected picture has '?'. Only the
  // number of rows is checked, so both pictures must be made with the same width.
  bool Matches(const Picture& drawn) const {
    if (drawn.size() != rows_.size()) return false;
    for (size_t y = 0; y < rows_.size(); ++y)
      for (size_t x = 0; x < rows_[y].size(); ++x)
        if (rows_[y][x] != '?' && rows_[y][x] != drawn[y][x]) return false;
    return true;
  }

 private:
  void Set(int x, int y, char c) {
    // Parts of a mark that fall outside the picture are dropped, just as the view cuts off what is
    // drawn past its edges.
    if (y >= 0 && y < int(rows_.size()) && x >= 0 && x < int(rows_[y].size())) rows_[y][x] = c;
  }
  Picture rows_;
};

TEST(DrawPrimitives, DrawTheirMarksAtTheMappedPoints) {
  struct Case {
    const char* name;
    std::function<void(Graph&)> draw;
    Expected expected;
  };
  const Case cases[] = {
      {"filled square",
       [](Graph& g) {
         g.DrawKnotSquare({5, 5}, true);
       },
       Expected(16, 13).Put(FilledSquare, 5, 5)},
      {"hollow square",
       [](Graph& g) {
         g.DrawKnotSquare({5, 5}, false);
       },
       Expected(16, 13).Put(HollowSquare, 5, 5)},
      {"hollow square over a line blanks it",
       [](Graph& g) {
         // The segment ends at x = 16, one past the last column, so the doubt about inking a
         // segment's final pixel does not arise and the row can be compared exactly.
         g.DrawSegment({0, 5}, {0, 5}, {16, 5}, {16, 5});  // the end lies outside
         g.DrawKnotSquare({5, 5}, false);
       },
       Expected(16, 13).Row(5, 0, 15).Put(HollowSquare, 5, 5)},
      {"cross of 7 x 7",
       [](Graph& g) {
         g.DrawCross({5, 5});
       },
       Expected(16, 13).Put(CrossMark, 5, 5)},
      {"direction: line from the anchor, disc at the point",
       [](Graph& g) {
         // The disc is six pixels wide with its centre mark in column 3, so at x = 10 it covers
         // columns 7 to 12 and hides the end of the line.
         g.DrawDirection({1, 5}, {10, 5});
       },
       Expected(16, 13).Row(5, 1, 9).Put(Disc, 10, 5)},
      {"arrow pointing right",
       [](Graph& g) {
         g.DrawDirectionArrow({1, 6}, {8, 6});
       },
       Expected(16, 13).Row(6, 1, 7).Put(ArrowRight, 8, 6)},
      {"arrow of a point on its anchor points right",
       [](Graph& g) {
         // Point and anchor coincide, so there is no direction to take an angle from and no line
         // to see: the head alone is expected, unrotated.
         g.DrawDirectionArrow({8, 6}, {8, 6});
       },
       Expected(16, 13).Put(ArrowRight, 8, 6)},
  };
  for (const Case& c : cases) {
    const Picture drawn = Drawn(16, 13, 0, c.draw);
    EXPECT_EQ(drawn, c.expected.rows()) << c.name << Show(drawn);
  }
}

TEST(DrawPrimitives, ArrowHeadTurnsWithTheDirection) {
  // Up: the head's corners rotate by -90 degrees to q + (0, -6), q + (-4, 4)
  // and q + (4, 4); drawn here through GDI's own region for comparison.
  const Picture drawn = Drawn(16, 13, 0, [](Graph& g) { g.DrawDirectionArrow({8, 11}, {8, 7}); });
  kavtest::View view(16, 13, Paper);
  // With q = (8, 7) the tip is at 7 - 6 = 1, and the two rear corners are at 8 - 4 and 8 + 4
  // across and 7 + 4 = 11 down.
  const POINT head[3] = {{8, 1}, {4, 11}, {12, 11}};
  HRGN region = CreatePolygonRgn(head, 3, ALTERNATE);
  FillRgn(view.dc(), region, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // FillRgn does not take the region over, so it is released here.
  DeleteObject(region);
  SelectObject(view.dc(), GetStockObject(WHITE_PEN));
  MoveToEx(view.dc(), 8, 11, nullptr);
  // LineTo leaves out its end point, but (8, 7) lies inside the filled head, so the comparison
  // does not depend on that pixel.
  LineTo(view.dc(), 8, 7);
  EXPECT_EQ(drawn, view.Ink(Paper)) << Show(drawn);
}

TEST(DrawPrimitives, NeedAnOpenLayer) {
  Graph g;
  // BeginLayer was not called on this graph, so the primitive has to fail with the order error
  // instead of drawing.
  EXPECT_EQ(kavtest::CodeOf([&] { g.DrawKnotSquare({1, 1}, true); }), KV_ERROR_ORDER);
}

// Four knots on row 5 with their direction points pulled out along it, so
// that segments and direction lines are runs of the row: anchors at 5, 29,
// 53 and 77, direction points 8 to either side.
std::vector<K> RowKnots(std::uint32_t f0, std::uint32_t f1, std::uint32_t f2, std::uint32_t f3) {
  // The end knots have only their inward point out, and their outer point lies on the anchor. The
  // arguments add further flags, such as Sel, to those that say which points are out.
  return {{{5, 5}, {5, 5}, {13, 5}, Fwd | f0},
          {{21, 5}, {29, 5}, {37, 5}, Bwd | Fwd | f1},
          {{45, 5}, {53, 5}, {61, 5}, Bwd | Fwd | f2},
          {{69, 5}, {77, 5}, {77, 5}, Bwd | f3}};
}

Picture DrawnPath(const Path& path, int mode, int width = 84, int height = 11) {
  return Drawn(width, height, mode, [&](Graph& g) { path.Draw(g); });
}

TEST(DrawPath, ShowsDirectionPointsByTheSelectionOfTheKnotAndItsNeighbours) {
  struct Case {
    const char* name;
    std::vector<K> knots;
    int mode;
    Expected expected;
    bool closed = false;
  };
  // Marks are listed after the line because they lie on top of it. A hollow square at 29 covers
  // columns 26 to 32 and blanks the line between its sides, while a disc at 13 covers 10 to 15 and
  // merges with it.
  const Case cases[] = {
      {"no knot selected: hollow squares, no direction point", RowKnots(0, 0, 0, 0), 0,
       Expected(84, 11)
           .Row(5, 5, 77)
           .Put(HollowSquare, 5, 5)
           .Put(HollowSquare, 29, 5)
           .Put(HollowSquare, 53, 5)
           .Put(HollowSquare, 77, 5)},
      {"knot 1 selected: its own points, the forward point of knot 0 and the backward point of "
       "knot 2",
       RowKnots(0, Sel, 0, 0), 0,
       Expected(84, 11)
           .Row(5, 5, 77)
           .Put(Disc, 13, 5)
           .Put(Disc, 21, 5)
           .Put(Disc, 37, 5)
           .Put(Disc, 45, 5)
           .Put(HollowSquare, 5, 5)
           .Put(FilledSquare, 29, 5)
           .Put(HollowSquare, 53, 5)
           .Put(HollowSquare, 77, 5)},
      {"a point whose Out bit is clear is not drawn, wherever it lies",
       {{{5, 5}, {5, 5}, {5, 5}, 0},
        {{21, 5}, {29, 5}, {37, 5}, Fwd | Sel},
        {{53, 5}, {53, 5}, {53, 5}, 0},
        {{77, 5}, {77, 5}, {77, 5}, 0}},
       0,
       Expected(84, 11)
           .Row(5, 5, 77)
           .Put(Disc, 37, 5)
           .Put(HollowSquare, 5, 5)
           .Put(FilledSquare, 29, 5)
           .Put(HollowSquare, 53, 5)
           .Put(HollowSquare, 77, 5)},
      {"arrows only for forward points", RowKnots(0, Sel, 0, 0), kav::DrawArrow,
       Expected(84, 11)
           .Row(5, 5, 77)
           .Put(ArrowRight, 13, 5)
           .Put(Disc, 21, 5)
           .Put(ArrowRight, 37, 5)
           .Put(Disc, 45, 5)
           .Put(HollowSquare, 5, 5)
           .Put(FilledSquare, 29, 5)
           .Put(HollowSquare, 53, 5)
           .Put(HollowSquare, 77, 5)},
      {"closed: the last knot selected shows the first knot's backward point",
       {{{13, 5}, {5, 5}, {5, 5}, Bwd}, {{29, 5}, {29, 5}, {29, 5}, Sel}},
       0,
       Expected(84, 11)
           .Row(5, 5, 29)
           .Put(Disc, 13, 5)
           .Put(HollowSquare, 5, 5)
           .Put(FilledSquare, 29, 5),
       true},
      {"marks hidden: segments alone", RowKnots(Sel, Sel, Sel, Sel), kav::DrawHideMarks,
       Expected(84, 11).Row(5, 5, 76).Either(77, 5)},
      {"nothing", RowKnots(Sel, Sel, Sel, Sel), kav::DrawNothing | kav::DrawArrow,
       Expected(84, 11)},
  };
  for (const Case& c : cases) {
    Path path;
    // The curve is selected in every case here, so what differs between them is the knots' flags,
    // the mode and whether the curve is closed.
    AddCurve(path, c.knots, true, c.closed);
    const Picture drawn = DrawnPath(path, c.mode);
    // Matches is used instead of plain equality because, with the marks hidden, the segment's last
    // pixel at 77 is uncovered and may be inked or not.
    EXPECT_TRUE(c.expected.Matches(drawn))
        << c.name << Show(drawn) << "expected" << Show(c.expected.rows());
  }
}

// Hands a new sub-group over to the group and fetches it back as the last one, since the pointer
// has been given away. The reference is good only while the group keeps the sub-group.
kav::SubGroup& AddSubGroup(kav::Group& group, bool selected) {
  group.AppendSubGroup(std::make_unique<kav::SubGroup>());
  kav::SubGroup& sub = group.GetSubGroup(kav::IndexLast);
  sub.SetSelected(selected);
  return sub;
}

// A curve 5..29 on row 5 whose knots have their points pulled out.
const std::vector<K> Pulled = {{{5, 5}, {5, 5}, {13, 5}, Fwd | Sel},
                               {{21, 5}, {29, 5}, {29, 5}, Bwd | Sel}};

TEST(DrawPath, ShowsCurvesAndSubGroupsByTheirSelection) {
  struct Case {
    const char* name;
    std::function<void(Path&)> build;
    int mode;
    Expected expected;
  };
  const Case cases[] = {
      {"a curve of one knot: a cross when unselected, its square when selected",
       [](Path& p) {
         AddCurve(p, {Corner(10, 5, 0)}, false);
         AddCurve(p, {Corner(30, 5, 0)}, true);
         // The only knot is selected and its forward point is out, so a direction line runs from
         // 60 towards the disc at 68. The square at 60 is filled and covers the start of that
         // line.
         AddCurve(p, {{{60, 5}, {60, 5}, {68, 5}, Fwd | Sel}}, true);
       },
       0,
       Expected(84, 11)
           .Put(CrossMark, 10, 5)
           .Put(HollowSquare, 30, 5)
           .Row(5, 60, 67)
           .Put(Disc, 68, 5)
           .Put(FilledSquare, 60, 5)},
      {"an unselected curve: segments without marks", [](Path& p) { AddCurve(p, Pulled, false); },
       0, Expected(84, 11).Row(5, 5, 28).Either(29, 5)},
      {"marks hidden: a curve of one knot shows nothing",
       [](Path& p) {
         AddCurve(p, {Corner(10, 5, 0)}, false);
         AddCurve(p, {Corner(30, 5, Sel)}, true);
       },
       kav::DrawHideMarks, Expected(84, 11)},
      {"a selected sub-group: filled squares, no direction points",
       [](Path& p) { AddCurve(AddSubGroup(p, true), Pulled, false); }, 0,
       Expected(84, 11).Row(5, 5, 29).Put(FilledSquare, 5, 5).Put(FilledSquare, 29, 5)},
      {"nested in a selected sub-group, an unselected one is drawn as selected",
       [](Path& p) {
         // The outer sub-group is selected, the inner one and its curve are not. The expected
         // filled square shows that the outer selection reaches down through the nesting.
         AddCurve(AddSubGroup(AddSubGroup(p, true), false), {Corner(40, 5, 0)}, false);
       },
       0, Expected(84, 11).Put(FilledSquare, 40, 5)},
      {"an unselected sub-group: segments, and crosses for curves of one knot",
       [](Path& p) {
         kav::SubGroup& g = AddSubGroup(p, false);
         // The curve, and below it a sub-group with its own curve, are all marked selected, yet
         // the unselected sub-group around them decides: a bare segment and a cross are expected.
         AddCurve(g, Pulled, true);
         AddCurve(AddSubGroup(g, true), {Corner(50, 5, Sel)}, true);
       },
       0, Expected(84, 11).Row(5, 5, 28).Either(29, 5).Put(CrossMark, 50, 5)},
      {"unselected hidden: only the selected curve and sub-group remain",
       [](Path& p) {
         // Four one-knot items stand 20 pixels apart, so each mark can be told by its place:
         // unselected at 10 and 50, selected at 30 and 70.
         AddCurve(p, {Corner(10, 5, 0)}, false);
         AddCurve(p, {Corner(30, 5, 0)}, true);
         AddCurve(AddSubGroup(p, false), {Corner(50, 5, 0)}, false);
         AddCurve(AddSubGroup(p, true), {Corner(70, 5, 0)}, false);
       },
       kav::DrawHideUnselected, Expected(84, 11).Put(HollowSquare, 30, 5).Put(FilledSquare, 70, 5)},
  };
  for (const Case& c : cases) {
    Path path;
    c.build(path);
    const Picture drawn = DrawnPath(path, c.mode);
    EXPECT_TRUE(c.expected.Matches(drawn))
        << c.name << Show(drawn) << "expected" << Show(c.expected.rows());
  }
}

// Where a curve is, each pixel of ink lies within a pixel of the segment as
// sampled finely, and each sample within a pixel of ink.
TEST(DrawPath, CurvedSegmentsFollowTheirBezier) {
  const FPoint p[4] = {{4, 40}, {10, 2}, {50, 2}, {60, 36}};
  Path path;
  // The curve is left unselected so that no squares or direction lines add ink that does not
  // belong to the segment.
  AddCurve(path, {{p[0], p[0], p[1], Fwd}, {p[2], p[3], p[3], Bwd}}, false);
  const Picture drawn = DrawnPath(path, 0, 64, 44);
  // Rounds the point to its nearest pixel and looks at the 3 x 3 block around it, skipping pixels
  // outside the picture so that points near the border can be asked about.
  auto inkedNear = [&](double x, double y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int px = int(std::lround(x)) + dx, py = int(std::lround(y)) + dy;
        if (py >= 0 && py < 44 && px >= 0 && px < 64 && drawn[py][px] == '#') return true;
      }
    return false;
  };
  std::vector<FPoint> samples;
  // The longest side of the control polygon is 40, so neighbouring samples are at most 3 * 40 /
  // 400 = 0.3 pixels apart, and no pixel of the curve can slip between them.
  for (int i = 0; i <= 400; ++i) {
    const double t = i / 400.0, u = 1 - t;
    samples.push_back(
        {u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x,
         u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y +
             t * t * t * p[3].y});
  }
  // This direction finds gaps in the drawn curve; the loop after it finds ink that strays from the
  // curve. Either check alone would let the other error pass.
  for (const FPoint& q : samples)
    EXPECT_TRUE(inkedNear(q.x, q.y)) << q.x << ", " << q.y << Show(drawn);
  for (int y = 0; y < 44; ++y)
    for (int x = 0; x < 64; ++x) {
      if (drawn[y][x] != '#') continue;
      bool close = false;
      // A distance of 1.5 allows half a pixel for rounding plus one whole pixel, which is the same
      // reach as inkedNear has.
      for (const FPoint& q : samples)
        close = close || (std::fabs(q.x - x) <= 1.5 && std::fabs(q.y - y) <= 1.5);
      EXPECT_TRUE(close) << x << ", " << y;
    }
}

// Nesting as deep as data read in may bring draws without a deep call stack.
TEST(DrawPath, DeepSubGroupsNeedNoCallStack) {
  Path path;
  kav::Group* group = &path;
  // Each step goes down into the sub-group it has just added, so the result is a single chain
  // 200000 levels deep with a curve only at its bottom. Destroying the path at the end of the test
  // has to cope with the same depth.
  for (int depth = 0; depth < 200000; ++depth) group = &AddSubGroup(*group, true);
  AddCurve(*group, {Corner(8, 5, 0)}, true);
  EXPECT_EQ(DrawnPath(path, 0, 16, 11), Expected(16, 11).Put(FilledSquare, 8, 5).rows());
}

TEST(DrawFrame, XorsTheRubberBandOntoTheViewAndTwiceRestoresIt) {
  // The paper is neither black nor white, so inverting it gives another colour, 0xCC9966, and
  // overwriting with either plain colour would be noticed.
  const COLORREF paper = 0x336699;
  for (bool ellipse : {false, true})
    for (bool dotted : {false, true}) {
      kavtest::View view(24, 16, paper);
      view.Fill(0, 0, 12, 16, 0x00FF00);  // a background of two colours
      const std::vector<COLORREF> before = view.Pixels();
      // No layer is opened and Show is not called: DrawFrame is expected to change the view
      // directly.
      Graph g;
      g.SetViewDC(view.dc());
      g.SetViewRect(Rect(0, 0, 24, 16));
      g.SetBoundRect(Rect(0, 0, 48, 32));  // half size: corners map to (2, 2), (12, 8)
      g.DrawFrame(kav::FRect(4, 4, 24, 16), ellipse, dotted);
      if (!ellipse && !dotted) {
        Expected ring(24, 16);
        // The mapped right and bottom edges, 12 and 8, are exclusive, so the ring's last column is
        // 11 and its last row is 7.
        ring.Row(2, 2, 11).Row(7, 2, 11).Column(2, 2, 7).Column(11, 2, 7);
        Picture changed;
        for (int y = 0; y < 16; ++y) {
          changed.emplace_back(24, '.');
          for (int x = 0; x < 24; ++x) {
            const COLORREF was = before[y * 24 + x];
            // A changed pixel counts as ink only if it is the exact inverse of what was there, as
            // 0xFF00FF is of 0x00FF00. Another colour becomes '!', which the expected ring does
            // not contain.
            if (view.At(x, y) != was) changed[y][x] = view.At(x, y) == (was ^ 0xFFFFFF) ? '#' : '!';
          }
        }
        EXPECT_EQ(changed, ring.rows()) << Show(changed);
      } else {
        // The exact pixels of ellipses and dotted lines are not pinned down, but something must
        // have changed; otherwise a DrawFrame that drew nothing would pass the restoring check
        // below.
        EXPECT_NE(view.Pixels(), before) << ellipse << dotted;
      }
      // The second call must have the same arguments as the first, because XOR cancels only where
      // it touches the same pixels again.
      g.DrawFrame(kav::FRect(4, 4, 24, 16), ellipse, dotted);
      EXPECT_EQ(view.Pixels(), before) << ellipse << dotted;
    }
}

}  // namespace
