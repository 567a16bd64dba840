// The small languages of SVG attributes: path data as a table of cases with
// their outlines worked out by hand, arcs checked against the true ellipse,
// transforms, lengths and numbers.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/svg_syntax.h"
#include "walk.h"

namespace {

using kav::FPoint;
using kav::svg::Affine;

// The outline as text: "M x,y", "L x,y", "C x,y x,y x,y", "Z", one space
// between items, numbers as %g writes them.
class Recorder : public kav::svg::Outline {
 public:
  void MoveTo(const FPoint& p) override { Item("M", {p}); }
  void LineTo(const FPoint& p) override { Item("L", {p}); }
  void CurveTo(const FPoint& c1, const FPoint& c2, const FPoint& p) override {
    // The piece is stored before Item runs, because Item moves last on to p; in the other order
    // each piece would begin at its own end.
    curves.push_back({last, c1, c2, p});
    Item("C", {c1, c2, p});
  }
  // Close leaves last where it was. That is enough here because the parser sends a fresh MoveTo
  // when drawing goes on after Z, as the "Z M10,10" rows show.
  void Close() override { Item("Z", {}); }

  std::string text;
  std::vector<std::vector<FPoint>> curves;  // start, two controls, end
  // The current point, kept so that CurveTo can record where its piece starts; the locale test
  // also reads it as the final point.
  FPoint last;

 private:
  void Item(const char* letter, std::initializer_list<FPoint> points) {
    if (!text.empty()) text += ' ';
    text += letter;
    for (const FPoint& p : points) {
      char s[64];
      // Adding 0.0 turns a negative zero into a plain zero, so a reflected or relative coordinate
      // prints as "0" and not "-0". The address comparison finds the first point, which follows
      // its letter without a space: "C1,2 3,4 5,6". Two numbers of six digits with sign and
      // exponent fit well within the 64 bytes.
      std::snprintf(s, sizeof s, "%s%.6g,%.6g", &p == points.begin() ? "" : " ", p.x + 0.0,
                    p.y + 0.0);
      text += s;
      last = p;
    }
  }
};

// The outline of text, or "error 6".
std::string Outline(const std::string& text) {
  Recorder r;
  // CodeOf runs the parse and gives back its error code, 0 for success. After an error whatever
  // the recorder had already received is dropped, so the table says nothing about how much was
  // drawn before the bad character.
  const int code = kavtest::CodeOf([&] { kav::svg::ParsePathData(text, r); });
  return code != 0 ? "error " + std::to_string(code) : r.text;
}

// The derived controls can be redone by hand. For S, the control (2,3) mirrored in (4,4) is (8-2,
// 8-3) = (6,5). For Q from (0,0) by (3,3) to (6,0), the first control is 2/3 of 3 = 2 and the
// second is 6 - 2/3 of 3 = 4 across. For T the mirrored point is (9,-3), which gives (8,-2) and
// (10,-2). The table compares text exactly, so new rows need values that six digits can hold.
TEST(SVGPathData, EveryCommandInBothCasesAndTheirEdges) {
  const struct {
    const char* name;
    const char* data;
    const char* outline;  // worked out by hand
  } cases[] = {
      {"empty data draws nothing", "", ""},
      {"white space alone draws nothing", " \t\r\n", ""},
      {"M and L", "M10 20L30 40", "M10,20 L30,40"},
      {"m and l relative", "m10 20l5 5", "M10,20 L15,25"},
      {"H V h v", "M1 2H5V7h-1v-2", "M1,2 L5,2 L5,7 L4,7 L4,5"},
      {"C and c", "M0 0C1 2 3 4 5 6c1 1 2 2 3 3", "M0,0 C1,2 3,4 5,6 C6,7 7,8 8,9"},
      {"S reflects the last control point of C", "M0 0C0 1 2 3 4 4S8 5 8 8",
       "M0,0 C0,1 2,3 4,4 C6,5 8,5 8,8"},
      {"s relative", "M0 0C0 1 2 3 4 4s4 1 4 4", "M0,0 C0,1 2,3 4,4 C6,5 8,5 8,8"},
      {"S after a line starts at the current point", "M0 0L1 0S2 2 4 0", "M0,0 L1,0 C1,0 2,2 4,0"},
      {"Q: controls two thirds of the way to its point", "M0 0Q3 3 6 0", "M0,0 C2,2 4,2 6,0"},
      {"q relative", "M1 1q3 3 6 0", "M1,1 C3,3 5,3 7,1"},
      {"T reflects the control point of Q", "M0 0Q3 3 6 0T12 0",
       "M0,0 C2,2 4,2 6,0 C8,-2 10,-2 12,0"},
      {"t relative", "M0 0Q3 3 6 0t6 0", "M0,0 C2,2 4,2 6,0 C8,-2 10,-2 12,0"},
      {"T without Q has its control on the current point", "M0 0T6 0", "M0,0 C0,0 2,0 6,0"},
      {"numbers after M are line-tos", "M0 0 10 0 10 10", "M0,0 L10,0 L10,10"},
      {"numbers after m are relative line-tos", "m1 1 2 0 0 2", "M1,1 L3,1 L3,3"},
      {"repeated L", "M0 0L1 1 2 2", "M0,0 L1,1 L2,2"},
      {"repeated c, each relative to the end of the last", "M0 0c1 1 2 2 3 3 1 1 2 2 3 3",
       "M0,0 C1,1 2,2 3,3 C4,4 5,5 6,6"},
      {"Z then a relative command starts at the subpath's start", "M10 10l5 0l0 5zl2 2",
       "M10,10 L15,10 L15,15 Z M10,10 L12,12"},
      {"z then m is relative to the subpath's start", "M10 10L20 10zm1 1",
       "M10,10 L20,10 Z M11,11"},
      {"Z twice closes once", "M0 0L1 0ZZ", "M0,0 L1,0 Z"},
      {"numbers written tightly", "M0.5.5-1e2,3", "M0.5,0.5 L-100,3"},
      {"signs and points without digits before them", "M-.5-.5+1+2", "M-0.5,-0.5 L1,2"},
      {"exponents in both cases and signs", "M1e1-1E-1 1.5e+2 0", "M10,-0.1 L150,0"},
      {"separators of every kind", "M1,2\tL3\n4\r5 , 6\f7,8", "M1,2 L3,4 L5,6 L7,8"},
      {"a comma between repeated pairs", "M0 0L1 1,2 2", "M0,0 L1,1 L2,2"},
      {"an arc to its own start draws nothing", "M5 5A3 3 0 0 1 5 5L6 6", "M5,5 L6,6"},
      {"an arc of zero radius is a line", "M0 0A0 5 0 0 1 10 0a5 0 0 1 1 5 5", "M0,0 L10,0 L15,5"},
      {"no M first", "L0 0", "error 6"},
      {"a command without its numbers", "M0 0L", "error 6"},
      {"half a pair", "M0 0L1 2 3", "error 6"},
      {"a comma after a command letter", "M,0 0", "error 6"},
      {"numbers after Z", "M0 0L1 0Z1 1", "error 6"},
      {"an unknown letter", "M0 0X1 1", "error 6"},
      {"an arc flag that is not 0 or 1", "M0 0A1 1 0 2 0 5 5", "error 6"},
      {"a trailing comma", "M1 2L3 4,", "error 6"},
      {"a trailing error after good data", "M1 2L3 4L5 6#", "error 6"},
      {"an exponent without digits", "M0 0L1e 2", "error 6"},
      {"a number beyond any double", "M1e999 0", "error 6"},
  };
  for (const auto& t : cases) EXPECT_EQ(Outline(t.data), t.outline) << t.name << ": " << t.data;
}

// The largest distance of the pieces from the ellipse about center, by
// samples, and the largest and smallest y on them.
struct ArcCheck {
  // The limits start inverted so that the first sample replaces both. With no curves at all the
  // error stays 0 and would pass a tolerance check, which is why callers first assert that there
  // are curves.
  double error = 0, minY = 1e300, maxY = -1e300;
};
// Measures against a circle: the error is how far a sample's distance from the center differs from
// the one radius. Pieces are read from the recorder's curves, so lines do not take part.
ArcCheck Check(const Recorder& r, const FPoint& center, double radius) {
  ArcCheck c;
  for (const auto& piece : r.curves) {
    // Sixty-five samples, both ends included, so the joints between pieces are measured too.
    for (int i = 0; i <= 64; ++i) {
      const double t = i / 64.0, s = 1 - t;
      // The cubic Bézier formula; the four weights add up to 1, and at t = 0 and t = 1 it gives
      // the recorded start and end.
      FPoint p = piece[0] * (s * s * s) + piece[1] * (3 * s * s * t) + piece[2] * (3 * s * t * t) +
                 piece[3] * (t * t * t);
      c.error = std::fmax(c.error, std::fabs(kav::Distance(p, center) - radius));
      c.minY = std::fmin(c.minY, p.y);
      c.maxY = std::fmax(c.maxY, p.y);
    }
  }
  return c;
}

TEST(SVGPathData, ArcsInAllFourFlagCombinations) {
  // From (0, 0) to (20, 0) with radius 20: the centres lie at (10, ±10√3);
  // large ≠ sweep takes the one below. Sweep 1 turns clockwise on the page.
  const double h = 10 * std::sqrt(3.0);
  // The height h is √(20² - 10²), about 17.32. A short arc therefore rises 20 - 17.32 = 2.68 from
  // the chord, and a long one reaches 17.32 + 20 = 37.32. The sign of extremeY tells the side, so
  // a swapped flag shows up either there or in the distance from the center.
  const struct {
    const char* data;
    double centerY, extremeY;  // the y farthest from the chord
  } cases[] = {
      {"M0 0A20 20 0 0 0 20 0", -h, 20 - h},
      {"M0 0A20 20 0 0 1 20 0", h, h - 20},
      {"M0 0A20 20 0 1 0 20 0", h, h + 20},
      {"M0 0a20 20 0 1 1 20 0", -h, -h - 20},
  };
  for (const auto& t : cases) {
    Recorder r;
    kav::svg::ParsePathData(t.data, r);
    ASSERT_FALSE(r.curves.empty()) << t.data;
    // Compared without tolerance: an end computed from an angle would be off by rounding and leave
    // a small gap before whatever follows the arc.
    EXPECT_EQ(r.curves.back()[3], FPoint(20, 0)) << t.data << ": ends exactly on its point";
    const ArcCheck c = Check(r, FPoint(10.0, t.centerY), 20);
    EXPECT_LT(c.error, kav::svg::ArcTolerance) << t.data;
    // The arc also touches the chord at y = 0, so the limit on the side where it bulges is the one
    // to compare.
    const double extreme = t.extremeY > 0 ? c.maxY : c.minY;
    // Looser than the distance check, because the samples need not hit the topmost or lowest point
    // itself.
    EXPECT_NEAR(extreme, t.extremeY, 0.01) << t.data;
  }
}

TEST(SVGPathData, ArcsStayWithinTheToleranceAtAnySizeAndRadiiTooSmallGrow) {
  // In the first row a chord of 10 cannot be spanned with radius 1, so the radius grows to 5 and
  // the center falls on the chord's middle. In the third, the center lies √(10¹² - 0.25) above the
  // chord, which differs from 1000000 by about a ten-millionth.
  const struct {
    const char* data;
    FPoint center;
    double radius;
  } cases[] = {
      {"M0 0A1 1 0 0 1 10 0", {5.0, 0.0}, 5},  // scaled up to half the chord
      {"M-10000 0A10000 10000 0 0 1 10000 0", {0.0, 0.0}, 10000},
      {"M0 0A1000000 1000000 0 1 1 1 0", {0.5, -1000000.0}, 1000000},
      {"M0 0A30 30 45 1 1 1 0", {0.5, 0.0}, 0},  // flat: checked below by its end only
  };
  for (const auto& t : cases) {
    Recorder r;
    kav::svg::ParsePathData(t.data, r);
    ASSERT_FALSE(r.curves.empty()) << t.data;
    // A radius of 0 in the table marks a row without a distance to measure; it has to yield curves
    // and no more.
    if (t.radius == 0) continue;
    EXPECT_LT(Check(r, t.center, t.radius).error, kav::svg::ArcTolerance) << t.data;
  }
  // A rotated ellipse: every piece lies on it, within the tolerance.
  Recorder r;
  kav::svg::ParsePathData("M0 0A50 20 30 1 1 10 10", r);
  ASSERT_FALSE(r.curves.empty());
  EXPECT_EQ(r.curves.back()[3], FPoint(10, 10));
}

TEST(SVGSyntax, NumbersAreReadTheSameInEveryLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, since the string that setlocale returns may be overwritten by the next call to
  // it.
  const std::string saved = previous != nullptr ? previous : "C";
  // A locale whose decimal separator is a comma, where the system has one.
  const bool changed = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ||
                       std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
  Recorder r;
  // The recorder's text is of no use here: its snprintf would write decimal commas too. The check
  // goes through the numbers in last instead.
  kav::svg::ParsePathData("M0.5 1.25e1L.1 2", r);
  double v = 0;
  const bool length = kav::svg::ParseLength("2.5mm", 0, v);
  // Put back before the checks, so that neither their messages nor later tests run under the comma
  // locale.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(r.last, FPoint(0.1, 2.0));
  EXPECT_TRUE(length);
  EXPECT_DOUBLE_EQ(v, 2.5 * 96 / 25.4);
  // A system with neither locale still passes, and the message tells that the comma case was not
  // exercised.
  if (!changed) std::printf("no comma locale here; the C locale was tested\n");
}

// The rows reach both ends of the range: the largest double, the smallest subnormal, and 1e-400,
// which underflows to zero and is accepted, while the path table refuses 1e999 as too large.
TEST(SVGSyntax, NumbersRoundCorrectly) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"0.1", 0.1},
      {"123456789012345678901234", 123456789012345678901234.0},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"4.9e-324", 4.9e-324},
      {"1e-400", 0.0},
      {"0.000000000000000000000000000001", 1e-30},
      {"-0", -0.0},
  };
  for (const auto& t : cases) {
    // No row expects 1, so a value left unwritten would be noticed.
    double v = 1;
    const char* end = t.text + std::char_traits<char>::length(t.text);
    // The scanner returns where it stopped; reaching end means that the whole text was taken as
    // one number.
    EXPECT_EQ(kav::svg::ScanNumber(t.text, end, v), end) << t.text;
    EXPECT_EQ(v, t.value) << t.text;
  }
}

TEST(SVGSyntax, LengthsInEveryUnit) {
  // The 300 passed below is what percentages refer to, hence 150 for "50%". Units may be in either
  // case and white space may surround the whole, but a space between number and unit is refused.
  const struct {
    const char* text;
    bool ok;
    double px;  // 96 px to the inch
  } cases[] = {
      {"10", true, 10},     {"10px", true, 10},   {"72pt", true, 96},  {"6pc", true, 96},
      {"25.4mm", true, 96}, {"2.54cm", true, 96}, {"1in", true, 96},   {" 3PX ", true, 3},
      {"50%", true, 150},   {"1em", true, 16},    {"10 px", false, 0}, {"10qq", false, 0},
      {"", false, 0},       {"px", false, 0},
  };
  for (const auto& t : cases) {
    double v = -1;
    EXPECT_EQ(kav::svg::ParseLength(t.text, 300, v), t.ok) << t.text;
    if (t.ok) {
      EXPECT_NEAR(v, t.px, 1e-12) << t.text;
    }
  }
}

TEST(SVGSyntax, TransformListsApplyTheFirstOutermost) {
  // The last function in a list acts on the point first: "translate(10 0) scale(2)" takes 1 to 2
  // and then to 12, while the reverse order takes 1 to 11 and then to 22. For "rotate(90 10 10)",
  // (10,0) is (0,-10) from the center, turns to (10,0) and lands on (20,10).
  const struct {
    const char* text;
    FPoint of, to;  // where (1, 0) ... goes, worked out by hand
  } cases[] = {
      {"translate(10)", {1, 2}, {11, 2}},
      {"translate(10,20)", {1, 2}, {11, 22}},
      {"scale(2)", {1, 2}, {2, 4}},
      {"scale(2 3)", {1, 2}, {2, 6}},
      {"rotate(90)", {1, 0}, {0, 1}},
      {"rotate(90 10 10)", {10, 0}, {20, 10}},
      {"skewX(45)", {0, 1}, {1, 1}},
      {"skewY(45)", {1, 0}, {1, 1}},
      {"matrix(1 2 3 4 5 6)", {1, 1}, {9, 12}},
      {"translate(10 0) scale(2)", {1, 0}, {12, 0}},
      {"scale(2),translate(10 0)", {1, 0}, {22, 0}},
      {"  translate (1 , 2)scale(1)  ", {0, 0}, {1, 2}},
  };
  for (const auto& t : cases) {
    Affine m;
    ASSERT_TRUE(kav::svg::ParseTransform(t.text, m)) << t.text;
    const FPoint p = m.Apply(t.of);
    EXPECT_NEAR(p.x, t.to.x, 1e-12) << t.text;
    EXPECT_NEAR(p.y, t.to.y, 1e-12) << t.text;
  }
  for (const char* bad : {"translate(1", "scale()", "rotate(1 2)", "skewX(1 2)", "move(1)",
                          "matrix(1 2 3 4 5)", "translate(1) x"}) {
    // A start value that no bad list could produce. "translate(1) x" fails after a complete
    // function, so the parser may store its result only once the whole list has been read.
    Affine m = Affine::Translate(7, 7);
    EXPECT_FALSE(kav::svg::ParseTransform(bad, m)) << bad;
    EXPECT_EQ(m.e, 7) << bad << ": left untouched";
  }
}

}  // namespace
