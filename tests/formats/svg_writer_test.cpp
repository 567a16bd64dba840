// Writing SVG: the exact text for small paths, and write-then-read giving
// the same curves within 1e-4 and the same nesting.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formats/svg.h"
#include "kavrel.h"
#include "walk.h"

namespace {

using namespace kavtest;
using namespace kav::knot_bits;

// Goes through Bytes, so the text compared here was also measured by a counting pass whose length
// must equal that of the writing pass.
std::string SVG(const Events& script) { return Bytes<kav::SVGWriter>(script); }

// Expected start for scripts with bounds (0, 0, 600, 400). It ends right after the svg start tag
// and its newline, so a test adds only the body and the closing tag. Other bounds need their own
// text, because width, height and viewBox are part of it.
const std::string Head600x400 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600pt\" height=\"400pt\" viewBox=\"0 0 600 "
    "400\">\n";

// Takes the points in the order of Knot: backward, anchor, forward. Each out flag follows from its
// point differing from the anchor, so Curved({10, -10}, {10, 0}, {10, 0}) has BackwardOut alone.
// Smooth and Selected stay clear.
Event Curved(kav::FPoint b, kav::FPoint a, kav::FPoint f) {
  unsigned int flags = 0;
  if (f != a) flags |= ForwardOut;
  if (b != a) flags |= BackwardOut;
  return Knot(b, a, f, flags);
}

// Rounding to four decimals turns 1.23456789 into 1.2346, while -0.00004 and 1e-5 become a plain 0
// without a sign. In the case with the curved closing segment, the last knot (10, 0) has no
// forward point out, so its anchor serves as the first control point and the first knot's backward
// (-5, 5) as the second. The curve ends on (0, 0): C10 0-5 5 0 0, then Z.
TEST(SVGWriter, WritesTheShortestExactPathData) {
  const struct {
    const char* name;
    Events script;
    std::string body;  // between the head and "</svg>\n"
  } cases[] = {
      {"empty path", {PathStart(0, 0, 600, 400), PathEnd()}, ""},
      {"closed corners: lines, and Z for the straight closing segment",
       {PathStart(0, 0, 600, 400), Curve(true, true), Corner(0, 0), Corner(100, 0),
        Corner(100, 100), CurveEnd(), PathEnd()},
       "<path d=\"M0 0L100 0L100 100Z\"/>\n"},
      {"curves where a direction point is out; negative numbers need no space",
       {PathStart(0, 0, 600, 400), Curve(false, false), Curved({0, 0}, {0, 0}, {0, -10}),
        Curved({10, -10}, {10, 0}, {10, 0}), Corner(20.5, 0.125), CurveEnd(), PathEnd()},
       "<path d=\"M0 0C0-10 10-10 10 0L20.5 0.125\"/>\n"},
      {"a curved closing segment ends on the first anchor before Z",
       {PathStart(0, 0, 600, 400), Curve(false, true), Curved({-5, 5}, {0, 0}, {0, 0}),
        Corner(10, 0), CurveEnd(), PathEnd()},
       "<path d=\"M0 0L10 0C10 0-5 5 0 0Z\"/>\n"},
      {"four decimals at most, trailing zeros dropped",
       {PathStart(0, 0, 600, 400), Curve(false, false), Corner(1.23456789, -0.00004),
        Corner(2.5, 1e-5), CurveEnd(), PathEnd()},
       "<path d=\"M1.2346 0L2.5 0\"/>\n"},
      {"a direction point that prints as its anchor is written as on it (it reads back so)",
       {PathStart(0, 0, 600, 400), Curve(false, false), Curved({0, 0}, {0, 0}, {0.00004, 0.0}),
        Curved({10.00003, 0.0}, {10, 0}, {10, 0}), CurveEnd(), PathEnd()},
       "<path d=\"M0 0L10 0\"/>\n"},
      {"a closed curve's last knot on its first anchor, closed straight, is folded as read",
       {PathStart(0, 0, 600, 400), Curve(false, true), Corner(0, 0), Corner(10, 0),
        Corner(0.00001, 0), CurveEnd(), Curve(false, true), Corner(5, 5), Corner(5.00004, 5),
        CurveEnd(), PathEnd()},
       "<path d=\"M0 0L10 0Z\"/>\n<path d=\"M5 5Z\"/>\n"},
      {"a sub-group of curves only is one path of their subpaths",
       {PathStart(0, 0, 600, 400), Group(true), Curve(false, true), Corner(0, 0), Corner(9, 0),
        Corner(9, 9), CurveEnd(), Curve(false, true), Corner(3, 3), Corner(6, 3), Corner(6, 6),
        CurveEnd(), GroupEnd(), PathEnd()},
       "<path d=\"M0 0L9 0L9 9ZM3 3L6 3L6 6Z\"/>\n"},
      {"a sub-group of one curve is a g",
       {PathStart(0, 0, 600, 400), Group(true), Curve(false, false), Corner(0, 0), Corner(1, 1),
        CurveEnd(), GroupEnd(), PathEnd()},
       "<g>\n<path d=\"M0 0L1 1\"/>\n</g>\n"},
      {"a sub-group holding a curve of one knot is a g",
       {PathStart(0, 0, 600, 400), Group(true), Curve(false, false), Corner(5, 5), CurveEnd(),
        Curve(false, false), Corner(0, 0), Corner(1, 1), CurveEnd(), GroupEnd(), PathEnd()},
       "<g>\n<path d=\"M5 5\"/>\n<path d=\"M0 0L1 1\"/>\n</g>\n"},
      {"a sub-group holding a sub-group is a g, the inner one as it is",
       {PathStart(0, 0, 600, 400), Group(true), Curve(false, false), Corner(0, 0), Corner(1, 1),
        CurveEnd(), Group(false), GroupEnd(), GroupEnd(), PathEnd()},
       "<g>\n<path d=\"M0 0L1 1\"/>\n<g>\n</g>\n</g>\n"},
  };
  for (const auto& t : cases) EXPECT_EQ(SVG(t.script), Head600x400 + t.body + "</svg>\n") << t.name;
}

// The viewBox holds origin and extent, not two corners: for (50, -20, 650, 380) the width is 650 -
// 50 = 600 and the height 380 + 20 = 400, printed after the origin 50 -20.
TEST(SVGWriter, TheViewBoxIsTheBoundsAndTheSizeIsInPoints) {
  EXPECT_EQ(SVG({PathStart(50, -20, 650, 380), PathEnd()}),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
            "width=\"600pt\" height=\"400pt\" viewBox=\"50 -20 600 400\">\n</svg>\n");
  EXPECT_EQ(SVG({PathStart(600, 400, 0, 0), PathEnd()}), Head600x400 + "</svg>\n")
      << "inverted bounds give the same box";
  // Bounds of zero width are refused with a code of their own, even when the path has no curves.
  EXPECT_EQ(CodeOf([] { SVG({PathStart(0, 0, 0, 400), PathEnd()}); }), KV_ERROR_EMPTY_RECT);
  EXPECT_EQ(
      CodeOf([] {
        // The bounds are good here, which leaves the coordinate that is not a number as the only
        // cause of the refusal.
        SVG({PathStart(0, 0, 10, 10), Curve(false, false), Corner(NAN, 0), CurveEnd(), PathEnd()});
      }),
      KV_ERROR_MALFORMED);
}

// Reading back: events without the selection (SVG carries none) and with
// the flags the reader derives from the points.
void ExpectSameCurves(const Events& written, const Events& read) {
  // The loop indexes both lists, so differing sizes must stop here. The assertion leaves only this
  // function, not the test that called it.
  ASSERT_EQ(written.size(), read.size());
  for (size_t i = 0; i < written.size(); ++i) {
    const Event &w = written[i], &r = read[i];
    // The branches below choose their fields by the written kind, which makes sense only if the
    // event read has the same kind.
    ASSERT_EQ(w.kind, r.kind) << i;
    if (w.kind == Event::BeginPath) {
      EXPECT_EQ(w.bounds, r.bounds);
    } else if (w.kind == Event::BeginCurve) {
      EXPECT_EQ(w.closed, r.closed) << i;
    } else if (w.kind == Event::Knot) {
      for (auto pair : {std::make_pair(w.backward, r.backward), std::make_pair(w.anchor, r.anchor),
                        std::make_pair(w.forward, r.forward)}) {
        // Rounding to four decimals moves a coordinate by at most 0.00005, within this tolerance:
        // 1e4 / 3 is written as 3333.3333 and comes back about 0.00003 off.
        EXPECT_NEAR(pair.first.x, pair.second.x, 1e-4) << i;
        EXPECT_NEAR(pair.first.y, pair.second.y, 1e-4) << i;
      }
      // Selected and Smooth are masked out on both sides, so only the two direction bits have to
      // survive.
      EXPECT_EQ(w.flags & (ForwardOut | BackwardOut), r.flags & (ForwardOut | BackwardOut)) << i;
    }
  }
}

TEST(SVGWriter, WriteThenReadGivesTheSameCurvesAndNesting) {
  // The two outer sub-groups take different routes through the text: the first holds only curves
  // of several knots and becomes one path with two subpaths, the second also holds sub-groups and
  // becomes a g. The lone knot (1, 1) and the closed curve of one knot check that such short
  // curves are neither dropped nor merged.
  const Events script = {
      PathStart(50, 50, 650, 450),
      Curve(false, true),
      Curved({10.33333, 20.66666}, {12.5, 20.0}, {14.66667, 19.33333}),
      Curved({30.0, 40.0}, {31.25, 41.125}, {32.0, 44.0001}),
      Corner(-7.25, 1e4 / 3),
      CurveEnd(),
      Curve(false, false),
      Corner(1, 1),
      CurveEnd(),
      Group(false),
      Curve(false, true),
      Corner(0, 0),
      Corner(90, 0),
      Corner(90, 90),
      CurveEnd(),
      Curve(false, true),
      Corner(30, 30),
      Corner(30, 60),
      Corner(60, 60),
      CurveEnd(),
      GroupEnd(),
      Group(false),
      Curve(false, false),
      Curved({5, 5}, {5, 5}, {6, 7}),
      Curved({8, 9}, {10, 10}, {10, 10}),
      CurveEnd(),
      Group(false),
      GroupEnd(),
      Group(false),
      Curve(false, true),
      Curved({0, 1}, {0, 0}, {0, -1}),
      CurveEnd(),
      GroupEnd(),
      GroupEnd(),
      PathEnd(),
  };
  Events read;
  // The events are stored only if the whole read succeeded, so any other code must end the test
  // before they are compared.
  ASSERT_EQ(ReadCode<kav::SVGReader>(SVG(script), &read), 0) << SVG(script);
  ExpectSameCurves(script, read);
}

}  // namespace
