// Adobe Illustrator text: the writer's exact lines, and the reader over our
// own text and over small hand-made text that shows each reading rule. Files
// that other programs wrote are read in illustrator_files_test.cpp.
#include "formats/illustrator.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "base/config.h"
#include "kavrel.h"
#include "walk.h"

namespace {

using namespace kavtest;
using namespace kav::knot_bits;

// The text depends on the configuration at the moment of the call, namely the painting letter and
// the prologue switch, so a test that compares two texts must know what is set for each.
std::string AI(const Events& script) { return Bytes<kav::AIWriter>(script); }

// Lines joined with the given end.
std::string Text(std::initializer_list<const char*> lines, const char* end = "\r") {
  // The end follows every line, the last one included, so that results can be joined with + and
  // still consist of whole lines.
  std::string s;
  for (const char* line : lines) s += std::string(line) + end;
  return s;
}

// The ten lines that the writer puts before the first curve of a 600 × 400 drawing. The two colour
// lines at the end are no path operators, and the reader passes over them when it gets the text
// back.
const std::string Header600x400 = Text(
    {"%!PS-Adobe-3.0", "%%Creator: Kavrel Library", "%%BoundingBox: 0 0 600 400", "%%EndComments",
     "%%BeginProlog", "%%EndProlog", "%%BeginSetup", "%%EndSetup", "0 0 0 0 k", "1 1 1 0 K"});
// Ends the writer's expected text and also most of the hand-made text below, because the reader
// refuses text that stops before a %%Trailer line.
const std::string Trailer = Text({"%%Trailer", "%%EOF"});
// The least a reader needs before the paths.
const char* const Head =
    "%!PS-Adobe-3.0\r%%BoundingBox: 0 0 600 400\r%%EndComments\r"
    "%%EndProlog\r%%BeginSetup\r%%EndSetup\r";

// Restores the painting letter a test changes.
class Illustrator : public ::testing::Test {
 protected:
  // Saving here and restoring in TearDown holds even when a fatal assertion leaves the test early.
  // Only the painting letter is kept this way; a test that switches the prologue on has to switch
  // it off itself.
  void SetUp() override { saved_ = kav::GetConfigInt(kav::ConfigPaintOperator); }
  void TearDown() override { kav::SetConfigInt(kav::ConfigPaintOperator, saved_); }
  int saved_ = 0;
};

TEST_F(Illustrator, WritesHeaderKnotLinesPaintingAndTrailer) {
  // Coordinates print as x − left and bottom − y. With bounds (50, 50, 650, 450) the point (−10.5,
  // 40.25) becomes −10.5 − 50 = −60.5 and 450 − 40.25 = 409.75. A closed curve gets one line more
  // than it has knots after the moveto's own, back to the first anchor, and a lower-case painting
  // letter; an open one gets the upper-case letter. The selection of curves and groups leaves no
  // trace in the text.
  const struct {
    const char* name;
    Events script;
    std::string text;
  } cases[] = {
      {"empty path: ten header lines and the trailer",
       {PathStart(0, 0, 600, 400), PathEnd()},
       Header600x400 + Trailer},
      {"closed corners: the first anchor comes again before the painting line",
       {PathStart(0, 0, 200, 200), Curve(true, true), Corner(0, 0), Corner(100, 0),
        Corner(100, 100), CurveEnd(), PathEnd()},
       Text({"%!PS-Adobe-3.0", "%%Creator: Kavrel Library", "%%BoundingBox: 0 0 200 200",
             "%%EndComments", "%%BeginProlog", "%%EndProlog", "%%BeginSetup", "%%EndSetup",
             "0 0 0 0 k", "1 1 1 0 K", "0.0000 200.0000 m", "100.0000 200.0000 L",
             "100.0000 100.0000 L", "0.0000 200.0000 L", "s", "%%Trailer", "%%EOF"})},
      {"origin at the bottom-left of the bounds, y up; sub-group brackets",
       {PathStart(50, 50, 650, 450), Group(true), Curve(false, false), Corner(50, 450),
        Corner(-10.5, 40.25), CurveEnd(), GroupEnd(), PathEnd()},
       Text({"%!PS-Adobe-3.0", "%%Creator: Kavrel Library", "%%BoundingBox: 0 0 600 400",
             "%%EndComments", "%%BeginProlog", "%%EndProlog", "%%BeginSetup", "%%EndSetup",
             "0 0 0 0 k", "1 1 1 0 K", "u", "0.0000 0.0000 m", "-60.5000 409.7500 L", "S", "U",
             "%%Trailer", "%%EOF"})},
      {"inverted bounds give a positive box",
       {PathStart(600, 400, 0, 0), PathEnd()},
       Text({"%!PS-Adobe-3.0", "%%Creator: Kavrel Library", "%%BoundingBox: 0 0 600 400",
             "%%EndComments", "%%BeginProlog", "%%EndProlog", "%%BeginSetup", "%%EndSetup",
             "0 0 0 0 k", "1 1 1 0 K", "%%Trailer", "%%EOF"})},
  };
  for (const auto& t : cases) EXPECT_EQ(AI(t.script), t.text) << t.name;
}

// The letter of each segment: which pairs it carries by the previous knot's
// forward point and this knot's backward point, its case by this knot's
// kind (bounds (0, 0, 100, 100), so y prints as 100 − y).
TEST_F(Illustrator, ChoosesTheSegmentLetterByTheDirectionPointsOutAndTheKind) {
  // A segment with both points out is a c line, with only the forward one y, with only the
  // backward one v, and with neither l; a corner at its end makes the letter upper case. The rows
  // with BackwardOut on the previous knot or ForwardOut on the current one show that those sides
  // belong to the neighbouring segments and change nothing here.
  const struct {
    unsigned int previous, current;
    const char* line;
  } cases[] = {
      {ForwardOut, BackwardOut | Smooth, "1.0000 99.0000 2.0000 98.0000 3.0000 97.0000 c"},
      {ForwardOut, BackwardOut, "1.0000 99.0000 2.0000 98.0000 3.0000 97.0000 C"},
      {ForwardOut | BackwardOut | Smooth, Smooth, "1.0000 99.0000 3.0000 97.0000 y"},
      {ForwardOut, ForwardOut | Smooth | Selected, "1.0000 99.0000 3.0000 97.0000 y"},
      {ForwardOut, 0, "1.0000 99.0000 3.0000 97.0000 Y"},
      {0, BackwardOut | Smooth, "2.0000 98.0000 3.0000 97.0000 v"},
      {Smooth, BackwardOut, "2.0000 98.0000 3.0000 97.0000 V"},
      {BackwardOut, ForwardOut | Smooth, "3.0000 97.0000 l"},
      {0, Smooth, "3.0000 97.0000 l"},
      {Smooth, 0, "3.0000 97.0000 L"},
      {0, Selected, "3.0000 97.0000 L"},
  };
  for (const auto& c : cases) {
    // Each of the six points has its own value, so a wrongly chosen one shows in the line: 9 and 4
    // lie on the sides the segment must not use. The points stay off their anchors even where the
    // flag is not set, which shows that the writer goes by the flags and does not compare
    // coordinates.
    const std::string text =
        AI({PathStart(0, 0, 100, 100), Curve(true, false), Knot({9, 9}, {0, 0}, {1, 1}, c.previous),
            Knot({2, 2}, {3, 3}, {4, 4}, c.current), CurveEnd(), PathEnd()});
    EXPECT_EQ(text, Text({"%!PS-Adobe-3.0", "%%Creator: Kavrel Library",
                          "%%BoundingBox: 0 0 100 100", "%%EndComments", "%%BeginProlog",
                          "%%EndProlog", "%%BeginSetup", "%%EndSetup", "0 0 0 0 k", "1 1 1 0 K",
                          "0.0000 100.0000 m", c.line, "S", "%%Trailer", "%%EOF"}))
        << c.line;
  }
}

TEST_F(Illustrator, ClosingSegmentCarriesTheLastForwardAndTheFirstBackward) {
  // The segment that closes the curve runs from the last knot to the first. It takes (40, 40) from
  // the last knot's forward side, (5, 5) from the first knot's backward side and ends at the
  // anchor (10, 10); its letter is a small c because the first knot is smooth, although the last
  // one is a corner.
  const std::string text =
      AI({PathStart(0, 0, 100, 100), Curve(true, true),
          Knot({5, 5}, {10, 10}, {15, 15}, Smooth | ForwardOut | BackwardOut),
          Knot({20, 20}, {30, 30}, {40, 40}, ForwardOut), CurveEnd(), PathEnd()});
  EXPECT_NE(text.find("\r10.0000 90.0000 m\r15.0000 85.0000 30.0000 70.0000 Y\r"
                      "40.0000 60.0000 5.0000 95.0000 10.0000 90.0000 c\rs\r"),
            std::string::npos)
      << text;
}

TEST_F(Illustrator, TakesThePaintingLetterFromTheConfiguration) {
  // The closed curve comes before the open one, and the second search below starts behind the
  // first hit, so the order of the two painting lines is checked along with their letters.
  const Events script = {
      PathStart(0, 0, 100, 100), Curve(true, true), Corner(0, 0), Corner(1, 1), CurveEnd(),
      Curve(true, false),        Corner(0, 0),      CurveEnd(),   PathEnd()};
  // The configured letter may be given in either case. Only the curve's closed flag decides the
  // case that is written: 'B' gives b for the closed curve and B for the open one.
  const struct {
    int letter;
    const char *closed, *open;
  } cases[] = {{'s', "\rs\r", "\rS\r"}, {'f', "\rf\r", "\rF\r"}, {'B', "\rb\r", "\rB\r"}};
  for (const auto& c : cases) {
    kav::SetConfigInt(kav::ConfigPaintOperator, c.letter);
    const std::string text = AI(script);
    const size_t closed = text.find(c.closed);
    EXPECT_NE(closed, std::string::npos) << char(c.letter);
    EXPECT_NE(text.find(c.open, closed + 1), std::string::npos) << char(c.letter);
  }
}

TEST_F(Illustrator, PrintsNumbersAsPercentPointFourFInTheCLocale) {
  // Values where a printing routine of its own could part from printf: ties at the fifth decimal,
  // whose outcome depends on the exact binary value, negative numbers that round to −0.0000, and
  // magnitudes with hundreds of digits. For −0.0 the x prints with its sign, while y is 0 − (−0.0)
  // and prints without one.
  const double values[] = {0.0,  -0.0,    0.00005, 0.00015, -0.00004,  123.45675,
                           1e15, -2.5e-9, 1e300,   -1e300,  599.99999, 1.0 / 3.0};
  for (double v : values) {
    // 1e300 takes 301 digits, a point and 4 decimals, 306 characters; with its negative as y the
    // line stays under 620, so snprintf cuts nothing off.
    char expected[800];  // y prints as bottom − y = 0 − v
    std::snprintf(expected, sizeof expected, "%.4f %.4f m", v, 0.0 - v);
    const std::string text =
        AI({PathStart(0, 0, 1, 0), Curve(false, false), Corner(v, v), CurveEnd(), PathEnd()});
    // The line ends on both sides make this a match of the whole line; without them a number with
    // extra leading digits would still be found.
    EXPECT_NE(text.find(std::string("\r") + expected + "\r"), std::string::npos) << v;
  }
}

TEST_F(Illustrator, NeverWritesBeyondTheBuffer) {
  const Events script = {PathStart(0, 0, 600, 400),
                         Curve(true, true),
                         Corner(1e300, 5),
                         Corner(3, 4),
                         CurveEnd(),
                         PathEnd()};
  // The full length is needed first to place the cuts. Half of it falls inside the 306 characters
  // of 1e300, so one cut goes through the middle of a number, and the last cut is a single byte
  // short.
  const std::string whole = AI(script);
  for (size_t cut : {size_t(0), size_t(1), whole.size() / 2, whole.size() - 1}) {
    // The string has the full length although the writer is told only of the first cut bytes. A
    // write past the limit therefore stays inside memory the test owns and shows as a byte that is
    // no longer 0x5A.
    std::string bytes(whole.size(), '\x5A');
    kav::AIWriter w;
    w.SetBuffer(&bytes[0], int(cut));
    EXPECT_EQ(CodeOf([&] { Play(script, w); }), KV_ERROR_BUFFER_TOO_SMALL) << cut;
    EXPECT_EQ(bytes.find_first_not_of('\x5A', cut), std::string::npos) << cut;
  }
}

// Two routes to each number: the reader, and sscanf's "%lf" in the C locale.
TEST_F(Illustrator, ReadsNumbersAsPercentLfDoes) {
  // Numbers need no space between them: "1.5.5" is 1.5 and .5, and "1-2" is 1 and −2. Values out
  // of range are no error: 1e400 reads as infinity and 1e-400 as 0. In the hex rows 0x1e is 30,
  // and −0xe.8p1 is −14.5 × 2 = −29.
  const char* const lines[] = {
      "10 20 m",
      "-2.5 .5 m",
      "-.25 5. m",
      "1e2 1.5E-1 m",
      "+3 -0 m",
      "007.50 0 m",
      "1.5.5 m",
      "1-2 m",
      "0x10 0x1.8p1 m",
      "1e400 -1e400 m",
      "1e-400 2 m",
      "\t3 \v4\f m",
      "inf 1 m",
      // in hex, e is a digit and the exponent follows p
      "0x1ep-2000 -0x1Ep-1100 m",
      "0x1ep+2000 0x1p-1074 m",
      "0x1e -0xe.8p1 m",
  };
  for (const char* line : lines) {
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(line, " %lf %lf", &x, &y), 2) << line;
    Events read;
    ASSERT_EQ(ReadCode<kav::AIReader>(std::string(Head) + line + "\rS\r" + Trailer, &read), 0)
        << line;
    // Path start, curve start, one knot, curve end and path end: this is what makes index 2 the
    // knot below, so a different count must stop the test.
    ASSERT_EQ(read.size(), 5u) << line;
    EXPECT_EQ(read[2].anchor.x, x) << line;
    volatile double mapped = 400 - y;  // rounded to a double, also on x87
    EXPECT_EQ(read[2].anchor.y, mapped) << line;
  }
}

// The number alone against strtod (the tests run in the C locale): the same
// value and the same end, also where an exponent is cut short.
TEST(IllustratorNumber, EndsWhereStrtodEnds) {
  // An exponent without digits is not part of the number: "0x1ep+-2000" is 0x1e = 30 and ends
  // before the p, and "1e+-5" is 1 and ends before the e. A hex prefix without digits leaves just
  // the zero, so "-0x" and "0x.p1" end before the x.
  const char* const texts[] = {"0x1ep+-2000", "1e+-5",      "2e",    "3E+",      "0x1p",
                               "0x.p1",       "4.e1x",      ".5e-3", "0x1.8p+1", "-0x",
                               "nan",         "-Infinity7", "1e-400"};
  for (const char* text : texts) {
    char* stop = nullptr;
    const double expected = std::strtod(text, &stop);
    double got = 0;
    const char* end = text + std::strlen(text);
    const char* next = kav::ParseNumber(text, end, got);
    // strtod reports that it found no number by leaving stop at the start, while ParseNumber
    // returns null for it. The end is passed separately, so the position is checked against the
    // text's real length.
    ASSERT_EQ(next, stop == text ? nullptr : stop) << text;
    if (next != nullptr) {
      // NaN is unequal to itself, so it needs a test of its own beside the comparison.
      EXPECT_TRUE(got == expected || (std::isnan(got) && std::isnan(expected))) << text;
    }
  }
}

// Round trips: what the reader makes of our own text, and the same text again.
TEST_F(Illustrator, ReadsItsOwnTextBack) {
  const unsigned int both = Smooth | ForwardOut | BackwardOut;
  // Where script and read differ, the text cannot carry the difference: selection is lost, and the
  // bounds move to the origin. An open curve's first knot has no backward point in the text, nor
  // its last a forward one; the reader mirrors the side it knows through the anchor. The smooth
  // case comes back whole because its points are symmetric: (10, 0) about (0, 0) gives (−10, 0),
  // and (190, 0) about (200, 0) gives (210, 0).
  const struct {
    const char* name;
    Events script, read;
  } cases[] = {
      {"closed corners come back closed with as many knots",
       {PathStart(0, 0, 200, 200), Curve(true, true), Corner(0, 0, Selected), Corner(100, 0),
        Corner(100, 100), CurveEnd(), PathEnd()},
       {PathStart(0, 0, 200, 200), Curve(false, true), Corner(0, 0), Corner(100, 0),
        Corner(100, 100), CurveEnd(), PathEnd()}},
      {"open corners come back open and corner",
       {PathStart(0, 0, 200, 200), Curve(false, false), Corner(0, 0), Corner(100, 0), CurveEnd(),
        PathEnd()},
       {PathStart(0, 0, 200, 200), Curve(false, false), Corner(0, 0), Corner(100, 0), CurveEnd(),
        PathEnd()}},
      {"smooth knots on c lines: backward from the line, forward by look-ahead",
       {PathStart(0, 0, 600, 400), Curve(false, false), Knot({-10, 0}, {0, 0}, {10, 0}, both),
        Knot({90, 50}, {100, 50}, {110, 50}, both), Knot({190, 0}, {200, 0}, {210, 0}, both),
        CurveEnd(), PathEnd()},
       {PathStart(0, 0, 600, 400), Curve(false, false), Knot({-10, 0}, {0, 0}, {10, 0}, both),
        Knot({90, 50}, {100, 50}, {110, 50}, both), Knot({190, 0}, {200, 0}, {210, 0}, both),
        CurveEnd(), PathEnd()}},
      {"closed smooth curve: the closing line hands the first knot its backward point",
       {PathStart(0, 0, 600, 400), Curve(false, true), Knot({-10, 0}, {0, 0}, {10, 0}, both),
        Knot({90, 50}, {100, 50}, {110, 50}, both), CurveEnd(), PathEnd()},
       {PathStart(0, 0, 600, 400), Curve(false, true), Knot({-10, 0}, {0, 0}, {10, 0}, both),
        Knot({90, 50}, {100, 50}, {110, 50}, both), CurveEnd(), PathEnd()}},
      {"closed: a smooth first knot without a backward point stays smooth",
       {PathStart(0, 0, 600, 400), Curve(false, true),
        Knot({0, 0}, {0, 0}, {10, 0}, Smooth | ForwardOut), Corner(100, 50, Smooth), Corner(0, 100),
        CurveEnd(), PathEnd()},
       {PathStart(0, 0, 600, 400), Curve(false, true),
        Knot({0, 0}, {0, 0}, {10, 0}, Smooth | ForwardOut), Corner(100, 50, Smooth), Corner(0, 100),
        CurveEnd(), PathEnd()}},
      {"corner with its backward point out: V, then L",
       {PathStart(0, 0, 600, 400), Curve(false, false), Corner(0, 0),
        Knot({40, 0}, {50, 0}, {50, 0}, BackwardOut), Corner(100, 100, 0), CurveEnd(), PathEnd()},
       {PathStart(0, 0, 600, 400), Curve(false, false), Corner(0, 0),
        Knot({40, 0}, {50, 0}, {50, 0}, BackwardOut), Corner(100, 100, 0), CurveEnd(), PathEnd()}},
      {"sub-groups come back unselected",
       {PathStart(0, 0, 600, 400), Group(true), Group(true), Curve(true, false), Corner(1, 2),
        Corner(3, 4), CurveEnd(), GroupEnd(), GroupEnd(), PathEnd()},
       {PathStart(0, 0, 600, 400), Group(false), Group(false), Curve(false, false), Corner(1, 2),
        Corner(3, 4), CurveEnd(), GroupEnd(), GroupEnd(), PathEnd()}},
      {"bounds (50, 50, 650, 450) come back as (0, 0, 600, 400), points moved",
       {PathStart(50, 50, 650, 450), Curve(false, false), Corner(60, 70), Corner(650, 450),
        CurveEnd(), PathEnd()},
       {PathStart(0, 0, 600, 400), Curve(false, false), Corner(10, 20), Corner(600, 400),
        CurveEnd(), PathEnd()}},
      {"an open curve that ends on its first anchor keeps its last knot",
       {PathStart(0, 0, 600, 400), Curve(false, false), Corner(10, 10), Corner(90, 10),
        Corner(10, 10), CurveEnd(), PathEnd()},
       {PathStart(0, 0, 600, 400), Curve(false, false), Corner(10, 10), Corner(90, 10),
        Corner(10, 10), CurveEnd(), PathEnd()}},
  };
  for (const auto& c : cases) {
    const std::string text = AI(c.script);
    Events read;
    ASSERT_EQ(ReadCode<kav::AIReader>(text, &read), 0) << c.name;
    // Compares every event, so flags, closed state and sub-groups must agree as well as the
    // points.
    EXPECT_EQ(read, c.read) << c.name;
    if (c.script[0].bounds.left == 0) {
      EXPECT_EQ(AI(read), text) << c.name;
    }
  }
}

// A random path on a grid that "%.4f" prints exactly.
Events RandomPath(std::mt19937& random) {
  // Dividing by 16 gives multiples of 0.0625 between −1000 and 1000, which need at most four
  // decimals and are exact as doubles, so points can be compared for equality after a round trip.
  // The standard leaves the distributions' algorithm open, so the same seed may give other paths
  // with another standard library.
  std::uniform_int_distribution<int> grid(-16000, 16000), bit(0, 1), count(0, 5), knotBits(0, 15);
  const auto coordinate = [&] { return grid(random) / 16.0; };
  Events e = {PathStart(0, 0, 600, 400)};
  int depth = 0;
  for (int item = count(random) + 1; item > 0; --item) {
    // Two bits must both be set, so a group opens with a chance of one in four, at most three
    // deep. Otherwise an open group closes with the same chance, and what is left over becomes a
    // curve. Each outcome uses up one item, so a path may hold groups and no curve.
    if (bit(random) && bit(random) && depth < 3) {
      e.push_back(Group(bit(random) != 0));
      ++depth;
      continue;
    }
    if (depth > 0 && bit(random) && bit(random)) {
      e.push_back(GroupEnd());
      --depth;
      continue;
    }
    e.push_back(Curve(bit(random) != 0, bit(random) != 0));
    for (int k = count(random) + 1; k > 0; --k) {
      // The flags are drawn first because they decide the points: a side whose flag is off must
      // lie on the anchor, which is the form the reader hands back. Drawn freely, it would make
      // the comparison fail although the text is right.
      const unsigned int flags = unsigned(knotBits(random));
      const FPoint a(coordinate(), coordinate());
      const FPoint f = flags & ForwardOut ? FPoint(coordinate(), coordinate()) : a;
      const FPoint b = flags & BackwardOut ? FPoint(coordinate(), coordinate()) : a;
      e.push_back(Knot(b, a, f, flags));
    }
    e.push_back(CurveEnd());
  }
  // The reader refuses a sub-group that is still open at the trailer, so the groups left over are
  // closed here.
  for (; depth > 0; --depth) e.push_back(GroupEnd());
  e.push_back(PathEnd());
  return e;
}

// What the letters cannot carry, taken out of a written path: selection
// everywhere; on an open curve the first knot's backward side and kind (a
// moveto has neither) and the last knot's forward side (the painting line
// has none); the closed flag of a curve of one knot (the model keeps no such
// curve).
Events Carried(Events e) {
  for (size_t i = 0; i < e.size(); ++i) {
    e[i].selected = false;
    if (e[i].kind != Event::BeginCurve) continue;
    // Moves past the knots that follow the curve start and clears their selection on the way.
    // Afterwards end − 1 is the last knot, provided that the curve has one at all, which
    // RandomPath sees to by giving each curve one to six.
    size_t end = i + 1;
    while (e[end].kind == Event::Knot) e[end++].flags &= ~Selected;
    // end == i + 2 means exactly one knot. The flag is cleared before the next line tests it, so
    // such a curve is then treated as an open one and loses the sides and the kind that a lone
    // moveto cannot carry.
    if (end == i + 2) e[i].closed = false;
    // A closed curve keeps all its sides: the closing segment carries the last knot's forward
    // point, the first knot's backward point and the first knot's kind.
    if (e[i].closed) continue;
    // With a single knot, first and last are the same one, and it ends with both direction points
    // on its anchor.
    Event& first = e[i + 1];
    first.flags &= ~(BackwardOut | Smooth);
    first.backward = first.anchor;
    Event& last = e[end - 1];
    last.flags &= ~ForwardOut;
    last.forward = last.anchor;
  }
  return e;
}

TEST_F(Illustrator, RandomPathsComeBackWithEveryPointAndWhatTheLettersCarry) {
  std::mt19937 random(22);
  for (int round = 0; round < 2000; ++round) {
    const Events script = RandomPath(random);
    const std::string text = AI(script);
    Events read;
    ASSERT_EQ(ReadCode<kav::AIReader>(text, &read), 0) << text;
    // Holds without Carried: the sides that the reader fills in at the ends of an open curve have
    // no place in the text, so writing them again changes nothing.
    EXPECT_EQ(AI(read), text) << "write, read, write: round " << round;
    EXPECT_EQ(Carried(read), Carried(script)) << text;
  }
}

// Hand-made text in the styles other programs write (y read as 400 − y).
TEST_F(Illustrator, ReadsTheStylesOfOtherPrograms) {
  const Events empty = {PathStart(0, 0, 600, 400), PathEnd()};
  // Only the last token of a line can be an operator, and it has to match as a whole: "10 400 m 1
  // w" ends in w and starts nothing, and "moveto" is no m. In the case with every variant the
  // first knot's backward point (−10, 0) is (10, 0) mirrored through (0, 0), as nothing in the
  // text gives it. The case with the NUL passes its length of 23, since a string built from the
  // literal alone would end at that byte.
  const struct {
    const char* name;
    std::string text;
    Events read;
  } cases[] = {
      {"LF line ends, colour and line settings between knot lines",
       "%!PS-Adobe-2.0\n%%BoundingBox:0 0 600 400\n%%EndComments\n%%EndProlog\n"
       "%%BeginSetup\n%%EndSetup\n0 0 0 0 k\n1 w\n10 400 m\n0.5 g\n[]0 d\n20 390 L\n"
       "S\n%%Trailer\n",
       {PathStart(0, 0, 600, 400), Curve(false, false), Corner(10, 0), Corner(20, 10), CurveEnd(),
        PathEnd()}},
      {"CR LF line ends and blank lines",
       "%!PS-Adobe-3.0\r\n%%BoundingBox: 0 0 600 400\r\n\r\n%%EndComments\r\n%%EndProlog\r\n"
       "%%BeginSetup\r\n%%EndSetup\r\n\r\n  10 400 m\r\n\t20 390 l\r\n\r\nf\r\n%%Trailer\r\n",
       {PathStart(0, 0, 600, 400), Curve(false, true), Corner(10, 0), Corner(20, 10, Smooth),
        CurveEnd(), PathEnd()}},
      {"prologue procedures and text objects are passed over",
       std::string("%!PS-Adobe-2.0\n%%BoundingBox: 0 0 600 400\n%%EndComments\n"
                   "/c{_c curveto}q\n/m{_c moveto}q\n%%EndProlog\n%%BeginSetup\n"
                   "/_E{_e length 0 ne{gsave 1 g}if}q\n%%EndSetup\n"
                   "0 To\n1 0 0 1 100 200 Tp\nTP\n(Hello) Tx\nTO\n10 400 m\n20 390 L\nN\n") +
           Trailer,
       {PathStart(0, 0, 600, 400), Curve(false, false), Corner(10, 0), Corner(20, 10), CurveEnd(),
        PathEnd()}},
      {"compound path brackets read as a sub-group",
       std::string(Head) + "*u\r10 400 m\r20 390 L\rf\r30 400 m\r40 390 L\rf\r*U\r" + Trailer,
       {PathStart(0, 0, 600, 400), Group(false), Curve(false, true), Corner(10, 0), Corner(20, 10),
        CurveEnd(), Curve(false, true), Corner(30, 0), Corner(40, 10), CurveEnd(), GroupEnd(),
        PathEnd()}},
      {"every curve variant of one path, each knot's kind by its own letter",
       std::string(Head) +
           "0 400 m\r10 400 20 390 30 390 c\r40 390 50 400 v\r60 400 70 390 y\r"
           "80 390 90 380 100 380 C\r110 380 120 370 V\r130 370 140 360 Y\r"
           "150 360 l\rS\r" +
           Trailer,
       {PathStart(0, 0, 600, 400), Curve(false, false),
        Knot({-10, 0}, {0, 0}, {10, 0}, Smooth | ForwardOut | BackwardOut),
        Knot({20, 10}, {30, 10}, {30, 10}, Smooth | BackwardOut),  // a v line follows
        Knot({40, 10}, {50, 0}, {60, 0}, Smooth | ForwardOut | BackwardOut),
        Knot({70, 10}, {70, 10}, {80, 10}, Smooth | ForwardOut),
        Knot({90, 20}, {100, 20}, {100, 20}, BackwardOut),
        Knot({110, 20}, {120, 30}, {130, 30}, ForwardOut | BackwardOut),
        Knot({140, 40}, {140, 40}, {140, 40}, 0), Corner(150, 40, Smooth), CurveEnd(), PathEnd()}},
      {"several operators on one line: only the last token counts",
       std::string(Head) + "10 400 m 1 w\r20 390 m\r30 380 L\r0 J 0 j S\r" + Trailer,
       {PathStart(0, 0, 600, 400), Curve(false, false), Corner(20, 10), Corner(30, 20), CurveEnd(),
        PathEnd()}},
      {"lone moveto: one knot, Smooth, no direction point off its anchor",
       std::string(Head) + "10 390 m\rS\r" + Trailer,
       {PathStart(0, 0, 600, 400), Curve(false, false), Corner(10, 10, Smooth), CurveEnd(),
        PathEnd()}},
      {"what follows the trailer is never looked at", std::string(Head) + "%%Trailer\r10 390 m\r",
       empty},
      {"leading zeros and signs in the box",
       "%%BoundingBox:\t-0010 +020 0600 00400\r%%EndComments\r%%EndProlog\r%%BeginSetup\r"
       "%%EndSetup\r%%Trailer\r",
       {PathStart(-10, 20, 600, 400), PathEnd()}},
      {"NUL ends a line; bytes with the top bit set are no letters",
       std::string(Head) + std::string("10 390 m\0\xE9\xFF\r20 390 L\rS\r", 23) + Trailer,
       {PathStart(0, 0, 600, 400), Curve(false, false), Corner(10, 10), Corner(20, 10), CurveEnd(),
        PathEnd()}},
      {"a header and nothing usable read as an empty drawing",
       "%!PS-Adobe-3.0\r%%BoundingBox: 0 0 600 400\r10 390 moveto 20 390 lineto stroke\r"
       "/Helvetica findfont 12 scalefont setfont\r%%Trailer\r",
       empty},
  };
  for (const auto& c : cases) {
    Events read;
    ASSERT_EQ(ReadCode<kav::AIReader>(c.text, &read), 0) << c.name;
    EXPECT_EQ(read, c.read) << c.name;
  }
}

// One open and one closed curve, with what a case puts between their lines
// (after the box, before the first line, between knot lines, between the
// curves, inside a sub-group and before the trailer). The drawing read must
// be this one, whatever is put in.
const Events TwoCurves = {PathStart(0, 0, 600, 400),
                          Curve(false, false),
                          Corner(10, 10),
                          Corner(20, 10),
                          CurveEnd(),
                          Group(false),
                          Curve(false, true),
                          Corner(30, 30),
                          Corner(40, 30, Smooth),
                          Corner(40, 40),
                          CurveEnd(),
                          GroupEnd(),
                          PathEnd()};
// x goes in at ten places and is joined directly to the next line, so it must bring its own line
// end. The second curve is written with its first anchor (30, 370) repeated before the f, which
// the reader folds away; that is why four path lines give three knots.
std::string TwoCurvesWith(const std::string& x) {
  return "%!PS-Adobe-3.0\r%%BoundingBox: 0 0 600 400\r" + x + "%%EndComments\r" + x + "10 390 m\r" +
         x + "20 390 L\r" + x + "S\r" + x + "u\r" + x + "30 370 m\r40 370 l\r" + x +
         "40 360 L\r30 370 L\r" + x + "f\r" + x + "U\r" + x + "%%Trailer\r";
}

TEST_F(Illustrator, PassesOverEveryTokenThatIsNoOperatorWhereverItStands) {
  // Tokens are compared whole and with their case, so Lb, LB and PB paint nothing although they
  // end in the letter of a painting operator. A leading slash makes a name literal: "/s /stroke
  // load def" ends in def, and the s in it has no effect.
  const char* const lines[] = {
      "1 1 1 1 0 0 -1 49 80 161 Lb\r",  // a layer, which ends in the letter b
      "(Layer 1) Ln\rLB\r",
      "144 170 Pb\rPn\rPc\rPB\r",  // a palette
      "/_null 12.0 Tf\r",
      "/$ctm matrix currentmatrix def\r",
      "@sv\r@rs\r",  // CorelDRAW
      "0 Xa\r1 XR\r0 A\r800 Ar\r",
      "0 0 0 0 (Spot) 0 x\r",
      "/s /stroke load def\r/m{moveto}def\r",  // literal names are no operators
      "[]0 d\r1 w 4 M\r",
  };
  for (const char* x : lines) {
    Events read;
    // Fatal, so that a refused text is reported with the line that was put in and its half-read
    // events are not compared.
    ASSERT_EQ(ReadCode<kav::AIReader>(TwoCurvesWith(x), &read), 0) << x;
    EXPECT_EQ(read, TwoCurves) << x;
  }
}

// Whatever stands inside PostScript procedures, strings and text objects
// never starts or ends a curve, however many lines they take.
TEST_F(Illustrator, TakesNoOperatorFromProceduresStringsOrTextObjects) {
  // The nesting has to be followed across lines. In "(a \) b (nested … m) c … l)" the escaped
  // parenthesis does not count, the inner pair goes to depth 2 and back to 1, and only the one
  // after "0 0 l" ends the string. A reader that stopped at the first closing parenthesis would
  // take "0 0 l" as a segment. The %%Trailer inside a string must not end the drawing either.
  const char* const lines[] = {
      "/p {\r10 390 m\r20 390 l\rS\r} def\r",
      "/p { { 0 0 m } if\r1 2 l } bind def\r",
      "(\r10 390 m\r20 390 l\rS\r) pop\r",
      "(a \\) b (nested\r0 0 m) c\r0 0 l) pop\r",  // an escaped and a nested parenthesis
      "(%%Trailer\r) pop\r",
      "0 To\r1 0 0 1 100 200 0 Tp\r10 390 m\r20 390 L\rN\rTP\r(m) Tx\rTO\r",
      "<0a0b> pop << /S 1 >> pop\r",
      "/p {\r(}\r0 0 m) pop\r} def\r",  // a brace inside a string closes nothing
  };
  for (const char* x : lines) {
    Events read;
    ASSERT_EQ(ReadCode<kav::AIReader>(TwoCurvesWith(x), &read), 0) << x;
    EXPECT_EQ(read, TwoCurves) << x;
  }
}

// Reading starts at the first operator line after the box; a section that
// holds definitions or foreign data is passed over whole.
TEST_F(Illustrator, ReadsWithOrWithoutSetupAndPassesOverSectionsWhole) {
  const std::string box = "%!PS-Adobe-2.0\r%%BoundingBox: 0 0 600 400\r";
  // The same curve stands in every case, and the sections around it hold path or group lines of
  // their own. If one of these leaked out, the result would differ from the expected drawing or
  // the text would be refused.
  const std::string curve = "10 390 m\r20 390 L\rS\r";
  const Events one = {PathStart(0, 0, 600, 400),
                      Curve(false, false),
                      Corner(10, 10),
                      Corner(20, 10),
                      CurveEnd(),
                      PathEnd()};
  // Sections of the same kind nest: in the embedded document the first %%EndDocument closes only
  // b.eps, and both trailers before the outer end belong to embedded data. Just the last %%Trailer
  // ends the drawing. The line "n" in the prologue case and the pattern's "0 0 m" show that
  // operators inside a section have no effect, even though they are valid ones.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"no setup, no end of comments, as Illustrator 88 writes", box + curve + "%%Trailer\r"},
      {"end of the prologue only, as Illustrator 1.x writes",
       box + "%%EndComments\r/n/newpath load def\rn\r%%EndProlog\r" + curve + "%%Trailer\r"},
      {"setup with path data of patterns in it",
       box +
           "%%BeginSetup\r%AI3_BeginPattern: (P)\r0 0 m\r10 0 L\rf\r%AI3_EndPattern\r"
           "%%EndSetup\r" +
           curve + "%%Trailer\r"},
      {"prologue", box + "%%BeginProlog\r/L{lineto}def\r0 0 m\r1 1 L\rS\r%%EndProlog\r" + curve +
                       "%%Trailer\r"},
      {"procedure set and resource",
       box +
           "%%BeginProcSet: x 1 0\r0 0 m\rS\r%%EndProcSet\r%%BeginResource: procset y\r"
           "u\r%%EndResource\r" +
           curve + "%%Trailer\r"},
      {"embedded document with its own trailer",
       box + curve +
           "%%BeginDocument: a.eps\r%%BoundingBox: 0 0 1 1\r0 0 m\r1 1 L\rS\r"
           "%%BeginDocument: b.eps\r%%Trailer\r%%EndDocument\r%%Trailer\r"
           "%%EndDocument\r%%Trailer\r"},
      {"binary data",
       box + "%%BeginData: 9 Binary Bytes\rU\r0 0 m\rS\r%%EndData\r" + curve + "%%Trailer\r"},
  };
  for (const auto& c : cases) {
    Events read;
    ASSERT_EQ(ReadCode<kav::AIReader>(c.text, &read), 0) << c.name;
    EXPECT_EQ(read, one) << c.name;
  }
}

// The end of a path: a closing segment drawn to the first anchor folds into
// the first knot; an open curve keeps every knot; closepath draws a straight
// segment; each moveto starts a curve of its own, and closepath closes the
// last of them only; a guide is no part of the drawing.
TEST_F(Illustrator, EndsEachCurveAsItsPaintingLineSays) {
  const unsigned int both = Smooth | ForwardOut | BackwardOut;
  // Folding drops the last knot and hands its backward point to the first: "30 380 10 390 V" gives
  // the knot at (10, 10) the backward point (30, 20), and three lines become two knots. Painted
  // with S the same lines keep three knots, and the last one gets a forward point mirrored to (20
  // − 30, 20 − 20) = (−10, 0). Mirroring is for the ends of open curves; where closepath draws the
  // closing segment, both of its sides stay on their anchors.
  const struct {
    const char* name;
    std::string lines;
    Events read;
  } cases[] = {
      {"closed by a repeated first anchor: folded",
       "10 390 m\r90 390 L\r30 380 10 390 V\rs\r",
       {Curve(false, true), Knot({30, 20}, {10, 10}, {10, 10}, BackwardOut), Corner(90, 10),
        CurveEnd()}},
      {"open and ending on its first anchor: every knot kept",
       "10 390 m\r90 390 L\r30 380 10 390 V\rS\r",
       {Curve(false, false), Corner(10, 10), Corner(90, 10),
        Knot({30, 20}, {10, 10}, {-10, 0}, ForwardOut | BackwardOut), CurveEnd()}},
      {"closed without repeating: the closing segment is straight at both ends",
       "10 390 m\r20 400 30 400 40 390 c\r50 380 60 380 70 390 c\rf\r",
       {Curve(false, true), Knot({10, 10}, {10, 10}, {20, 0}, ForwardOut),
        Knot({30, 0}, {40, 10}, {50, 20}, both),
        Knot({60, 20}, {70, 10}, {70, 10}, Smooth | BackwardOut), CurveEnd()}},
      {"two subpaths: two curves, closepath closes the second",
       "10 390 m\r20 390 L\r30 380 m\r40 380 L\r40 370 L\rs\r",
       {Curve(false, false), Corner(10, 10), Corner(20, 10), CurveEnd(), Curve(false, true),
        Corner(30, 20), Corner(40, 20), Corner(40, 30), CurveEnd()}},
      {"a moveto alone before another",
       "10 390 m\r20 380 m\rs\r",
       {Curve(false, false), Corner(10, 10, Smooth), CurveEnd(), Curve(false, false),
        Corner(20, 20, Smooth), CurveEnd()}},
      {"painting with no path paints nothing", "S\rf\ru\rN\rU\r", {Group(false), GroupEnd()}},
      {"a group bracket closing nothing at the top is passed over", "U\r*U\r", {}},
      {"a guide is passed over", "337.6667 -3924 m\r(N) *\r10 390 m\r20 390 L\r(N) *\r", {}},
      {"unpainted before a group bracket: open, and the bracket stays",
       "u\r10 390 m\r20 390 L\rU\r",
       {Group(false), Curve(false, false), Corner(10, 10), Corner(20, 10), CurveEnd(), GroupEnd()}},
  };
  for (const auto& c : cases) {
    // The cases list only what lies between path start and path end; the frame common to them is
    // added here.
    Events expected = {PathStart(0, 0, 600, 400)};
    expected.insert(expected.end(), c.read.begin(), c.read.end());
    expected.push_back(PathEnd());
    Events read;
    ASSERT_EQ(ReadCode<kav::AIReader>(std::string(Head) + c.lines + Trailer, &read), 0) << c.name;
    EXPECT_EQ(read, expected) << c.name;
  }
}

// A point is read at (x, lly + ury − y): the drawing stays on the bounds it
// came with, and written back it keeps its shape with the box moved to the
// origin.
TEST_F(Illustrator, KeepsTheDrawingOnItsBounds) {
  // lly + ury is 31 + 726 = 757, so y 31 reads as 726, 726 as 31 and 400.5 as 356.5. There is no
  // setup section, and the negative left edge shows that x is taken over unchanged on reading.
  const std::string text =
      "%!PS-Adobe-3.0\r%%BoundingBox: -7 31 577 726\r251 31 m\r577 726 L\r-7 400.5 L\rS\r"
      "%%Trailer\r";
  Events read;
  ASSERT_EQ(ReadCode<kav::AIReader>(text, &read), 0);
  EXPECT_EQ(read, (Events{PathStart(-7, 31, 577, 726), Curve(false, false), Corner(251, 726),
                          Corner(577, 31), Corner(-7, 356.5), CurveEnd(), PathEnd()}));
  // written back: x − llx, y − lly
  const std::string back = AI(read);
  // Writing subtracts from the bottom, 726: the y values 726, 31 and 356.5 print as 0, 695 and
  // 369.5. The x values gain 7, since left is −7, and the box becomes 584 × 695.
  EXPECT_NE(back.find("%%BoundingBox: 0 0 584 695\r"), std::string::npos) << back;
  EXPECT_NE(back.find("\r258.0000 0.0000 m\r584.0000 695.0000 L\r0.0000 369.5000 L\rS\r"),
            std::string::npos)
      << back;
}

TEST_F(Illustrator, RefusesBoundsThatNoBoxLineCouldCarry) {
  // The box line carries width and height, and both must fit an int. 2147483647 − (−2147483648) is
  // 4294967295 and 2147483647 + 2 is 2147483649, both too large, while 2147483646 + 1 is just the
  // largest int.
  const struct {
    kav::Rect bounds;
    int code;
  } cases[] = {
      {{-2147483647 - 1, 0, 2147483647, 400}, KV_ERROR_EMPTY_RECT},
      {{0, -2, 600, 2147483647}, KV_ERROR_EMPTY_RECT},
      {{-1, 0, 2147483646, 400}, 0},  // exactly the largest int
  };
  for (const auto& c : cases) {
    const Events script = {PathStart(c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom),
                           PathEnd()};
    // This writer is given no buffer. It still walks the whole script, so the refusal comes from
    // the bounds and not from a lack of room.
    kav::AIWriter counter;
    EXPECT_EQ(CodeOf([&] { Play(script, counter); }), c.code);
    // Refused bounds have no text to read back.
    if (c.code != 0) continue;
    Events read;
    ASSERT_EQ(ReadCode<kav::AIReader>(AI(script), &read), 0);
    EXPECT_EQ(read[0].bounds, kav::Rect(0, 0, 2147483647, 400));
  }
}

// With the prologue switched on, the text defines its own operators for a
// PostScript interpreter and reads back the same; switched off, it is the
// plain text above.
TEST_F(Illustrator, WritesAPrologueWhenAsked) {
  const Events script = {PathStart(0, 0, 100, 100),
                         Curve(true, true),
                         Corner(10, 10),
                         Corner(90, 10),
                         CurveEnd(),
                         PathEnd()};
  const std::string plain = AI(script);
  kav::SetConfigInt(kav::ConfigAIPrologue, 1);
  const std::string defined = AI(script);
  kav::SetConfigInt(kav::ConfigAIPrologue, 0);
  // Switching the prologue off again must leave no trace, and the tests after this one rely on it
  // being off.
  EXPECT_EQ(AI(script), plain);
  std::string expected = plain;
  // The expected text is the plain one with three changes: a longer first line, the definitions
  // just before %%EndProlog and a showpage just before the trailer. Each place is searched for
  // again after the change before it, because the insertions move everything behind them.
  expected.replace(0, std::strlen("%!PS-Adobe-3.0"), "%!PS-Adobe-3.0 EPSF-3.0");
  expected.insert(expected.find("%%EndProlog"), kav::AIPrologue);
  expected.insert(expected.find("%%Trailer"), "showpage\r");
  EXPECT_EQ(defined, expected);
  // The slash and the space make each entry the name of a definition, so that "/m " is not found
  // inside a longer name.
  for (const char* op :
       {"/m ", "/l ", "/L ", "/c ", "/C ", "/v ", "/V ", "/y ", "/Y ", "/s ", "/S ",
        "/f ", "/F ", "/b ", "/B ", "/n ", "/N ", "/u ", "/U ", "/k ", "/K "})
    EXPECT_NE(std::string(kav::AIPrologue).find(op), std::string::npos) << op;
  Events a, b;
  ASSERT_EQ(ReadCode<kav::AIReader>(plain, &a), 0);
  ASSERT_EQ(ReadCode<kav::AIReader>(defined, &b), 0);
  // The definitions lie in the prologue section and showpage is no operator of the reader, so
  // neither shows in the events.
  EXPECT_EQ(a, b);
}

TEST_F(Illustrator, RefusesTextTheRulesRefuse) {
  const std::string head = Head;
  // Two codes divide the cases. Truncated means that the text ran out while something was still
  // awaited: the trailer, the box, the end of a section or string, or the painting of a curve.
  // Malformed means that what is there breaks a rule: a wrong count of numbers, a segment after
  // the painting line has ended the current path, or a box that is not four ints. 4294967696 is
  // 2^32 + 400 and would pass as 400 if it were cut to 32 bits.
  const struct {
    const char* name;
    std::string text;
    int code;
  } cases[] = {
      {"no trailer after complete paths", head + "10 390 m\r20 390 l\rS\r", KV_ERROR_TRUNCATED},
      {"empty", "", KV_ERROR_TRUNCATED},
      {"no bounding box", "%!PS-Adobe-3.0\r%%EndComments\r", KV_ERROR_TRUNCATED},
      {"setup without its end", "%%BoundingBox: 0 0 1 1\r%%BeginSetup\r0 0 m\rS\r%%Trailer\r",
       KV_ERROR_TRUNCATED},
      {"prologue without its end", "%%BoundingBox: 0 0 1 1\r%%BeginProlog\r%%Trailer\r",
       KV_ERROR_TRUNCATED},
      {"data section without its end", head + "%%BeginData: 4 Hex Bytes\r0a0b\r%%Trailer\r",
       KV_ERROR_TRUNCATED},
      {"string never closed", head + "(abc\r10 390 m\rS\r%%Trailer\r", KV_ERROR_TRUNCATED},
      {"fractional box", "%%BoundingBox: 0 0 600 400.5\r" + head.substr(33) + "%%Trailer\r",
       KV_ERROR_MALFORMED},
      {"fractional box, first number", "%%BoundingBox: 0.5 0 600 400\r", KV_ERROR_MALFORMED},
      {"three numbers in the box", "%%BoundingBox: 0 0 600\r", KV_ERROR_MALFORMED},
      {"five numbers in the box", "%%BoundingBox: 0 0 600 400 5\r", KV_ERROR_MALFORMED},
      {"box at the end", "%%BoundingBox: (atend)\r", KV_ERROR_MALFORMED},
      {"box beyond an int", "%%BoundingBox: 0 0 600 4294967696\r", KV_ERROR_MALFORMED},
      {"box number without digits", "%%BoundingBox: 0 0 - 400\r", KV_ERROR_MALFORMED},
      {"too few numbers on a c line", head + "0 0 m\r1 2 3 4 c\rS\r%%Trailer\r",
       KV_ERROR_MALFORMED},
      {"too many numbers on an l line", head + "0 0 m\r1 2 3 l\rS\r%%Trailer\r",
       KV_ERROR_MALFORMED},
      {"moveto without numbers", head + "m\rS\r%%Trailer\r", KV_ERROR_MALFORMED},
      {"look-ahead meets a c line without its first pair", head + "0 0 m\r5 c\rS\r%%Trailer\r",
       KV_ERROR_MALFORMED},
      {"sub-group not closed", head + "u\r0 0 m\rS\r%%Trailer\r", KV_ERROR_MALFORMED},
      {"a segment without a current point", head + "0 0 m\rS\r5 5 L\rS\r%%Trailer\r",
       KV_ERROR_MALFORMED},
      {"a segment without a current point in a sub-group", head + "u\r5 5 c\rU\r%%Trailer\r",
       KV_ERROR_MALFORMED},
      {"curve left open at the trailer", head + "0 0 m\r%%Trailer\r%%EOF\r", KV_ERROR_TRUNCATED},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadCode<kav::AIReader>(c.text), c.code) << c.name;
}

TEST_F(Illustrator, DeepNestingIsRefusedBeforeTheStackRunsOut) {
  std::string text = Head;
  // The groups are not closed, which alone is malformed at a smaller depth too. What the test adds
  // is that 100000 levels end in an error code and not in a stack overflow.
  for (int i = 0; i < 100000; ++i) text += "u\r";
  EXPECT_EQ(ReadCode<kav::AIReader>(text + Trailer), KV_ERROR_MALFORMED);
}

// The bounds are the path's as soon as the box is read, and only then.
TEST_F(Illustrator, DeliversTheBoundsOnceTheBoxIsRead) {
  // The first case has neither trailer nor any path and still succeeds, because reading the box is
  // all that starting the path needs. In the second, three good numbers come before the bad one
  // and none of them may reach the caller.
  const struct {
    const char* text;
    int code;
    kav::Rect bounds;
  } cases[] = {
      {"%%BoundingBox:7 31 577 726\r", 0, {7, 31, 577, 726}},
      {"%!PS-Adobe-2.0\r%%Creator: x\r%%BoundingBox: 7 31 577 726.5\r",
       KV_ERROR_MALFORMED,
       {1, 2, 3, 4}},
      {"%!PS-Adobe-2.0\r%%EndComments\r", KV_ERROR_TRUNCATED, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    const std::string text = c.text;
    kav::AIReader r;
    r.SetBuffer(text.data(), int(text.size()));
    // Starting values that no case contains, so that bounds left untouched can be told from bounds
    // set to zero.
    kav::Rect bounds(1, 2, 3, 4);
    EXPECT_EQ(CodeOf([&] { r.BeginPath(bounds); }), c.code) << c.text;
    EXPECT_EQ(bounds, c.bounds) << c.text;
  }
}

// A locale with a decimal comma must change neither the text nor its reading.
TEST_F(Illustrator, IgnoresTheHostsLocale) {
  const Events script = {PathStart(0, 0, 600, 400), Curve(false, false), Corner(1.25, 2.5),
                         Corner(3.75, 4.5),         CurveEnd(),          PathEnd()};
  const std::string before = AI(script);
  // Copied into a string at once, because later setlocale calls may overwrite the text that the
  // returned pointer refers to.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  const char* set = nullptr;
  // Which locales exist and how they are spelled depends on the machine, so the first one that can
  // be set is used. A failed call returns null and changes nothing, so the skip below leaves the
  // locale as it was.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "German"}) {
    set = std::setlocale(LC_ALL, name);
    if (set != nullptr) break;
  }
  if (set == nullptr) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  char probe[16];
  // Printed by the C library itself, to prove that the locale took effect. Without this check the
  // comparison of the texts could pass with a decimal point still in force.
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  const std::string after = AI(script);
  Events read;
  const int code = ReadCode<kav::AIReader>(before, &read);
  // The locale is process-wide, so it is put back before the first assertion: a fatal one would
  // otherwise leave the test with the comma still set for those that follow.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_STREQ(probe, "0,5") << "the locale set has a decimal comma";
  EXPECT_EQ(after, before);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(read[2].anchor, FPoint(1.25, 2.5));
}

}  // namespace
