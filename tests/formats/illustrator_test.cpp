// Adobe Illustrator text: the writer's exact lines, and the reader over our
// own text, hand-made text in the styles of other programs, and real files.
#include "formats/illustrator.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "base/config.h"
#include "kavrel.h"
#include "walk.h"

namespace {

using namespace kavtest;
using namespace kav::knot_bits;

std::string AI(const Events& script) { return Bytes<kav::AIWriter>(script); }

// Lines joined with the given end.
std::string Text(std::initializer_list<const char*> lines, const char* end = "\r") {
  std::string s;
  for (const char* line : lines) s += std::string(line) + end;
  return s;
}

const std::string Header600x400 = Text(
    {"%!PS-Adobe-3.0", "%%Creator: Kavrel Library", "%%BoundingBox: 0 0 600 400", "%%EndComments",
     "%%BeginProlog", "%%EndProlog", "%%BeginSetup", "%%EndSetup", "0 0 0 0 k", "1 1 1 0 K"});
const std::string Trailer = Text({"%%Trailer", "%%EOF"});
// The least a reader needs before the paths.
const char* const Head =
    "%!PS-Adobe-3.0\r%%BoundingBox: 0 0 600 400\r%%EndComments\r"
    "%%EndProlog\r%%BeginSetup\r%%EndSetup\r";

// Restores the painting letter a test changes.
class Illustrator : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = kav::GetConfigInt(kav::ConfigPaintOperator); }
  void TearDown() override { kav::SetConfigInt(kav::ConfigPaintOperator, saved_); }
  int saved_ = 0;
};

TEST_F(Illustrator, WritesHeaderKnotLinesPaintingAndTrailer) {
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
             "0 0 0 0 k", "1 1 1 0 K", "0.0000 200.0000 m", "100.0000 200.0000 l",
             "100.0000 100.0000 l", "0.0000 200.0000 l", "s", "%%Trailer", "%%EOF"})},
      {"origin at the bottom-left of the bounds, y up; sub-group brackets",
       {PathStart(50, 50, 650, 450), Group(true), Curve(false, false), Corner(50, 450),
        Corner(-10.5, 40.25), CurveEnd(), GroupEnd(), PathEnd()},
       Text({"%!PS-Adobe-3.0", "%%Creator: Kavrel Library", "%%BoundingBox: 0 0 600 400",
             "%%EndComments", "%%BeginProlog", "%%EndProlog", "%%BeginSetup", "%%EndSetup",
             "0 0 0 0 k", "1 1 1 0 K", "u", "0.0000 0.0000 m", "-60.5000 409.7500 l", "S", "U",
             "%%Trailer", "%%EOF"})},
      {"inverted bounds give a positive box",
       {PathStart(600, 400, 0, 0), PathEnd()},
       Text({"%!PS-Adobe-3.0", "%%Creator: Kavrel Library", "%%BoundingBox: 0 0 600 400",
             "%%EndComments", "%%BeginProlog", "%%EndProlog", "%%BeginSetup", "%%EndSetup",
             "0 0 0 0 k", "1 1 1 0 K", "%%Trailer", "%%EOF"})},
  };
  for (const auto& t : cases) EXPECT_EQ(AI(t.script), t.text) << t.name;
}

// The letter of each segment, by the previous knot's forward point and this
// knot's backward point (bounds (0, 0, 100, 100), so y prints as 100 − y).
TEST_F(Illustrator, ChoosesTheSegmentLetterByTheDirectionPointsOut) {
  const struct {
    unsigned int previous, current;
    const char* line;
  } cases[] = {
      {ForwardOut, BackwardOut | Smooth, "1.0000 99.0000 2.0000 98.0000 3.0000 97.0000 c"},
      {ForwardOut, BackwardOut, "1.0000 99.0000 2.0000 98.0000 3.0000 97.0000 C"},
      {ForwardOut | BackwardOut | Smooth, Smooth, "1.0000 99.0000 3.0000 97.0000 Y"},
      {ForwardOut, 0, "1.0000 99.0000 3.0000 97.0000 Y"},
      {0, BackwardOut | Smooth, "2.0000 98.0000 3.0000 97.0000 v"},
      {Smooth, BackwardOut, "2.0000 98.0000 3.0000 97.0000 V"},
      {BackwardOut, ForwardOut | Smooth, "3.0000 97.0000 l"},
      {0, 0, "3.0000 97.0000 l"},
  };
  for (const auto& c : cases) {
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
  const Events script = {PathStart(0, 0, 100, 100), Curve(true, true), Corner(0, 0), CurveEnd(),
                         Curve(true, false),        Corner(0, 0),      CurveEnd(),   PathEnd()};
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
  const double values[] = {0.0,  -0.0,    0.00005, 0.00015, -0.00004,  123.45675,
                           1e15, -2.5e-9, 1e300,   -1e300,  599.99999, 1.0 / 3.0};
  for (double v : values) {
    char expected[800];  // y prints as bottom − y = 0 − v
    std::snprintf(expected, sizeof expected, "%.4f %.4f m", v, 0.0 - v);
    const std::string text =
        AI({PathStart(0, 0, 1, 0), Curve(false, false), Corner(v, v), CurveEnd(), PathEnd()});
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
  const std::string whole = AI(script);
  for (size_t cut : {size_t(0), size_t(1), whole.size() / 2, whole.size() - 1}) {
    std::string bytes(whole.size(), '\x5A');
    kav::AIWriter w;
    w.SetBuffer(&bytes[0], int(cut));
    EXPECT_EQ(CodeOf([&] { Play(script, w); }), KV_ERROR_BUFFER_TOO_SMALL) << cut;
    EXPECT_EQ(bytes.find_first_not_of('\x5A', cut), std::string::npos) << cut;
  }
}

// Two routes to each number: the reader, and sscanf's "%lf" in the C locale.
TEST_F(Illustrator, ReadsNumbersAsPercentLfDoes) {
  const char* const lines[] = {
      "10 20 m",    "-2.5 .5 m",   "-.25 5. m", "1e2 1.5E-1 m",   "+3 -0 m",
      "007.50 0 m", "1.5.5 m",     "1-2 m",     "0x10 0x1.8p1 m", "1e400 -1e400 m",
      "1e-400 2 m", "\t3 \v4\f m", "inf 1 m",
  };
  for (const char* line : lines) {
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(line, " %lf %lf", &x, &y), 2) << line;
    Events read;
    ASSERT_EQ(ReadCode<kav::AIReader>(std::string(Head) + line + "\rS\r" + Trailer, &read), 0)
        << line;
    ASSERT_EQ(read.size(), 5u) << line;
    EXPECT_EQ(read[2].anchor.x, x) << line;
    volatile double mapped = 400 - y;  // rounded to a double, also on x87
    EXPECT_EQ(read[2].anchor.y, mapped) << line;
  }
}

// Round trips: what the reader makes of our own text, and the same text again.
TEST_F(Illustrator, ReadsItsOwnTextBack) {
  const unsigned int both = Smooth | ForwardOut | BackwardOut;
  const struct {
    const char* name;
    Events script, read;
  } cases[] = {
      {"closed corners come back closed with as many knots",
       {PathStart(0, 0, 200, 200), Curve(true, true), Corner(0, 0, Selected), Corner(100, 0),
        Corner(100, 100), CurveEnd(), PathEnd()},
       {PathStart(0, 0, 200, 200), Curve(false, true), Corner(0, 0), Corner(100, 0),
        Corner(100, 100), CurveEnd(), PathEnd()}},
      // the end of an open run meets the painting line and keeps Smooth
      {"open corners come back open",
       {PathStart(0, 0, 200, 200), Curve(false, false), Corner(0, 0), Corner(100, 0), CurveEnd(),
        PathEnd()},
       {PathStart(0, 0, 200, 200), Curve(false, false), Corner(0, 0), Corner(100, 0, Smooth),
        CurveEnd(), PathEnd()}},
      {"smooth knots on c lines: backward from the line, forward by look-ahead",
       {PathStart(0, 0, 600, 400), Curve(false, false), Knot({-10, 0}, {0, 0}, {10, 0}, both),
        Knot({90, 50}, {100, 50}, {110, 50}, both), Knot({190, 0}, {200, 0}, {210, 0}, both),
        CurveEnd(), PathEnd()},
       {PathStart(0, 0, 600, 400), Curve(false, false), Knot({-10, 0}, {0, 0}, {10, 0}, both),
        Knot({90, 50}, {100, 50}, {110, 50}, both), Knot({190, 0}, {200, 0}, {210, 0}, both),
        CurveEnd(), PathEnd()}},
      {"closed smooth curve: the end join hands the first knot its backward point",
       {PathStart(0, 0, 600, 400), Curve(false, true), Knot({-10, 0}, {0, 0}, {10, 0}, both),
        Knot({90, 50}, {100, 50}, {110, 50}, both), CurveEnd(), PathEnd()},
       {PathStart(0, 0, 600, 400), Curve(false, true), Knot({-10, 0}, {0, 0}, {10, 0}, both),
        Knot({90, 50}, {100, 50}, {110, 50}, both), CurveEnd(), PathEnd()}},
      {"corner with one direction point out on each side: V then Y",
       {PathStart(0, 0, 600, 400), Curve(false, false), Corner(0, 0),
        Knot({40, 0}, {50, 0}, {50, 0}, BackwardOut), Corner(100, 100, 0), CurveEnd(), PathEnd()},
       {PathStart(0, 0, 600, 400), Curve(false, false), Corner(0, 0),
        Knot({40, 0}, {50, 0}, {50, 0}, BackwardOut), Corner(100, 100, Smooth), CurveEnd(),
        PathEnd()}},
      {"sub-groups come back unselected",
       {PathStart(0, 0, 600, 400), Group(true), Group(true), Curve(true, false), Corner(1, 2),
        Corner(3, 4), CurveEnd(), GroupEnd(), GroupEnd(), PathEnd()},
       {PathStart(0, 0, 600, 400), Group(false), Group(false), Curve(false, false), Corner(1, 2),
        Corner(3, 4, Smooth), CurveEnd(), GroupEnd(), GroupEnd(), PathEnd()}},
      {"bounds (50, 50, 650, 450) come back as (0, 0, 600, 400), points moved",
       {PathStart(50, 50, 650, 450), Curve(false, false), Corner(60, 70), Corner(650, 450),
        CurveEnd(), PathEnd()},
       {PathStart(0, 0, 600, 400), Curve(false, false), Corner(10, 20), Corner(600, 400, Smooth),
        CurveEnd(), PathEnd()}},
  };
  for (const auto& c : cases) {
    const std::string text = AI(c.script);
    Events read;
    ASSERT_EQ(ReadCode<kav::AIReader>(text, &read), 0) << c.name;
    EXPECT_EQ(read, c.read) << c.name;
    if (c.script[0].bounds.left == 0) {
      EXPECT_EQ(AI(read), text) << c.name;
    }
  }
}

// Hand-made text in the styles other programs write (y read as 400 − y).
TEST_F(Illustrator, ReadsTheStylesOfOtherPrograms) {
  const Events empty = {PathStart(0, 0, 600, 400), PathEnd()};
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
       // the curve ends in N, so it is open; "Tp", "Tx" and the rest end in
       // letters that are no operators
       {PathStart(0, 0, 600, 400), Curve(false, false), Corner(10, 0), Corner(20, 10), CurveEnd(),
        PathEnd()}},
      {"compound path brackets read as a sub-group",
       std::string(Head) + "*u\r10 400 m\r20 390 L\rf\r30 400 m\r40 390 L\rf\r*U\r" + Trailer,
       {PathStart(0, 0, 600, 400), Group(false), Curve(false, true), Corner(10, 0), Corner(20, 10),
        CurveEnd(), Curve(false, true), Corner(30, 0), Corner(40, 10), CurveEnd(), GroupEnd(),
        PathEnd()}},
      {"every curve variant of one path",
       std::string(Head) +
           "0 400 m\r10 400 20 390 30 390 c\r40 390 50 400 v\r60 400 70 390 y\r"
           "80 390 90 380 100 380 C\r110 380 120 370 V\r130 370 140 360 Y\r"
           "150 360 l\rS\r" +
           Trailer,
       {PathStart(0, 0, 600, 400), Curve(false, false),
        Knot({-10, 0}, {0, 0}, {10, 0}, Smooth | ForwardOut | BackwardOut),
        Knot({20, 10}, {30, 10}, {30, 10}, BackwardOut),  // a v line follows
        Knot({40, 10}, {50, 0}, {60, 0}, Smooth | ForwardOut | BackwardOut),
        Knot({70, 10}, {70, 10}, {80, 10}, Smooth | ForwardOut),
        Knot({90, 20}, {100, 20}, {100, 20}, BackwardOut),
        Knot({110, 20}, {120, 30}, {130, 30}, ForwardOut | BackwardOut),
        Knot({140, 40}, {140, 40}, {140, 40}, 0), Corner(150, 40, Smooth), CurveEnd(), PathEnd()}},
      {"several operators on one line: only the last letter counts",
       std::string(Head) + "10 400 m 1 w\r20 390 m\r30 380 L\r0 J 0 j S\r" + Trailer,
       {PathStart(0, 0, 600, 400), Curve(false, false), Corner(20, 10), Corner(30, 20), CurveEnd(),
        PathEnd()}},
      {"lone moveto: one knot, Smooth, no direction point off its anchor",
       std::string(Head) + "10 390 m\rS\r" + Trailer,
       {PathStart(0, 0, 600, 400), Curve(false, false), Corner(10, 10, Smooth), CurveEnd(),
        PathEnd()}},
      {"a later m before the painting line continues the curve",
       std::string(Head) + "10 390 m\r20 380 m\rs\r" + Trailer,
       {PathStart(0, 0, 600, 400), Curve(false, true), Corner(10, 10, Smooth),
        Corner(20, 20, Smooth), CurveEnd(), PathEnd()}},
      {"a layer line where a curve could start ends the reading",
       std::string(Head) + "1 1 1 1 0 0 -1 49 80 161 Lb\r10 390 m\r20 390 L\rS\r" + Trailer, empty},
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
  };
  for (const auto& c : cases) {
    Events read;
    ASSERT_EQ(ReadCode<kav::AIReader>(c.text, &read), 0) << c.name;
    EXPECT_EQ(read, c.read) << c.name;
  }
}

TEST_F(Illustrator, RefusesTextTheRulesRefuse) {
  const std::string head = Head;
  const struct {
    const char* name;
    std::string text;
    int code;
  } cases[] = {
      {"no trailer after complete paths", head + "10 390 m\r20 390 l\rS\r", KV_ERROR_TRUNCATED},
      {"empty", "", KV_ERROR_TRUNCATED},
      {"no bounding box", "%!PS-Adobe-3.0\r%%EndComments\r", KV_ERROR_TRUNCATED},
      {"no setup", "%%BoundingBox: 0 0 1 1\r%%EndComments\r%%EndProlog\r%%Trailer\r",
       KV_ERROR_TRUNCATED},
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
      {"painting letter inside a sub-group", head + "u\rLb\rU\r%%Trailer\r", KV_ERROR_MALFORMED},
      {"curve left open at the trailer", head + "0 0 m\r%%Trailer\r%%EOF\r", KV_ERROR_TRUNCATED},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadCode<kav::AIReader>(c.text), c.code) << c.name;
}

TEST_F(Illustrator, DeepNestingIsRefusedBeforeTheStackRunsOut) {
  std::string text = Head;
  for (int i = 0; i < 100000; ++i) text += "u\r";
  EXPECT_EQ(ReadCode<kav::AIReader>(text + Trailer), KV_ERROR_MALFORMED);
}

TEST_F(Illustrator, DeliversTheBoundsOnlyOnceThePrologueIsPassed) {
  const struct {
    const char* text;
    int code;
    kav::Rect bounds;
  } cases[] = {
      // the bounds are delivered before the setup is looked for
      {"%%BoundingBox:7 31 577 726\r%%EndComments\r%%EndProlog\r",
       KV_ERROR_TRUNCATED,
       {7, 31, 577, 726}},
      {"%%BoundingBox:7 31 577 726\r%%EndComments\r", KV_ERROR_TRUNCATED, {1, 2, 3, 4}},
      {"%%BoundingBox: 7 31 577 726.5\r%%EndComments\r%%EndProlog\r",
       KV_ERROR_MALFORMED,
       {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    const std::string text = c.text;
    kav::AIReader r;
    r.SetBuffer(text.data(), int(text.size()));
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
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  const char* set = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "German"}) {
    set = std::setlocale(LC_ALL, name);
    if (set != nullptr) break;
  }
  if (set == nullptr) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  const std::string after = AI(script);
  Events read;
  const int code = ReadCode<kav::AIReader>(before, &read);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_STREQ(probe, "0,5") << "the locale set has a decimal comma";
  EXPECT_EQ(after, before);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(read[2].anchor, FPoint(1.25, 2.5));
}

// ---- real files

std::string Load(const std::string& name) {
  const std::string path = std::string(KAVTEST_TESTDATA) + "/illustrator/" + name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot open " << path;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every knot the reader hands over keeps the model's invariant, and nothing
// read from text is selected.
void ExpectSoundKnots(const Events& events, const std::string& name) {
  for (const Event& e : events) {
    EXPECT_FALSE(e.selected) << name;
    if (e.kind != Event::Knot) continue;
    EXPECT_EQ(e.flags & Selected, 0u) << name;
    if (!(e.flags & ForwardOut)) {
      EXPECT_EQ(e.forward, e.anchor) << name << " " << e;
    }
    if (!(e.flags & BackwardOut)) {
      EXPECT_EQ(e.backward, e.anchor) << name << " " << e;
    }
  }
}

int Count(const Events& events, Event::Kind kind) {
  int n = 0;
  for (const Event& e : events) n += e.kind == kind;
  return n;
}

TEST_F(Illustrator, ReadsOrRefusesRealFilesAsTheRulesSay) {
  const struct {
    const char* file;
    int code;
    kav::Rect bounds;  // delivered before any refusal
  } cases[] = {
      // no "%%BeginSetup" after the prologue
      {"ghostscript-golfer-illustrator-1.0b2.eps", KV_ERROR_TRUNCATED, {7, 31, 577, 726}},
      {"ghostscript-tiger-illustrator-1.2d4.eps", KV_ERROR_TRUNCATED, {17, 171, 567, 739}},
      // the layer line "... Lb" after the setup ends the reading at the top
      {"tk-logo-illustrator-5.5.eps", 0, {251, 331, 371, 512}},
      {"uniconvertor-probe-sk1-exporter.ai", 0, {46, 283, 448, 531}},
  };
  for (const auto& c : cases) {
    const std::string text = Load(c.file);
    ASSERT_FALSE(text.empty()) << c.file;
    Events read;
    EXPECT_EQ(ReadCode<kav::AIReader>(text, &read), c.code) << c.file;
    if (c.code == 0) {
      EXPECT_EQ(read,
                (Events{PathStart(c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom),
                        PathEnd()}))
          << c.file;
    }
    kav::AIReader r;
    r.SetBuffer(text.data(), int(text.size()));
    kav::Rect bounds;
    CodeOf([&] { r.BeginPath(bounds); });
    EXPECT_EQ(bounds, c.bounds) << c.file;
  }
}

// The same files with what stops the reading taken out, so that their path
// data is read too. Counts by grep over the lines between the setup and the
// trailer: lines ending in " m" (curves), lines "u" or "*u" (sub-groups).
std::string Without(std::string text, const std::string& what) {
  for (size_t at; (at = text.find(what)) != std::string::npos;) text.erase(at, what.size());
  return text;
}
std::string After(std::string text, const std::string& line, const std::string& insert) {
  const size_t at = text.find(line);
  EXPECT_NE(at, std::string::npos) << line;
  return text.insert(at + line.size(), insert);
}

TEST_F(Illustrator, ReadsThePathDataOfRealFiles) {
  {
    // sK1: the layer lines removed leave one closed rectangle, repeated first
    // anchor folded back
    const std::string text = Without(Without(Without(Load("uniconvertor-probe-sk1-exporter.ai"),
                                                     "1 1 1 1 0 0 -1 49 80 161 Lb\n"),
                                             "(Layer 1) Ln\n"),
                                     "(MasterLayer 1) Ln\n");
    Events read;
    ASSERT_EQ(ReadCode<kav::AIReader>(Without(text, "LB\n"), &read), 0);
    const double top = 531 - 528.924, bottom = 531 - 284.643;
    EXPECT_EQ(read, (Events{PathStart(46, 283, 448, 531), Curve(false, true), Corner(48.0456, top),
                            Corner(446.331, top), Corner(446.331, bottom), Corner(48.0456, bottom),
                            CurveEnd(), PathEnd()}));
  }
  const struct {
    const char* file;
    std::string (*prepare)(const std::string&);
    int code, curves, subGroups;
  } cases[] = {
      // 274 lines ending in " m", one per curve, and 28 lines "u"
      {"ghostscript-golfer-illustrator-1.0b2.eps",
       [](const std::string& t) { return After(t, "%%EndProlog\n", "%%BeginSetup\n%%EndSetup\n"); },
       0, 274, 28},
      // "Adobe_Illustrator_1.2d1 begin" ends in the painting letter n
      {"ghostscript-tiger-illustrator-1.2d4.eps",
       [](const std::string& t) { return After(t, "%%EndProlog\n", "%%BeginSetup\n%%EndSetup\n"); },
       0, 0, 0},
      {"ghostscript-tiger-illustrator-1.2d4.eps",
       [](const std::string& t) { return After(t, "[]0 d\n", "%%BeginSetup\n%%EndSetup\n"); }, 0,
       240, 0},
      {"tk-logo-illustrator-5.5.eps",
       [](const std::string& t) {
         return Without(Without(Without(t, "1 1 1 1 0 0 0 79 128 255 Lb\n"), "(Layer 1) Ln\n"),
                        "LB\n");
       },
       0, 43, 27},
  };
  for (const auto& c : cases) {
    const std::string text = c.prepare(Load(c.file));
    Events read;
    EXPECT_EQ(ReadCode<kav::AIReader>(text, &read), c.code) << c.file;
    EXPECT_EQ(Count(read, Event::BeginCurve), c.curves) << c.file;
    EXPECT_EQ(Count(read, Event::BeginSubGroup), c.subGroups) << c.file;
    ExpectSoundKnots(read, c.file);
  }
}

// Cut anywhere, every file is read or refused with 5 or 6, never read past
// its end (the reader's copy is allocated to its exact size).
TEST_F(Illustrator, ReadsEveryPrefixOfRealFilesSafely) {
  for (const char* file :
       {"ghostscript-golfer-illustrator-1.0b2.eps", "ghostscript-tiger-illustrator-1.2d4.eps",
        "tk-logo-illustrator-5.5.eps", "uniconvertor-probe-sk1-exporter.ai"}) {
    std::string text = Load(file);
    text = After(text, "%%EndProlog\n", "%%BeginSetup\n%%EndSetup\n");
    for (size_t cut = 0; cut < text.size(); cut += 1 + cut / 50) {
      Events read;
      const int code = ReadCode<kav::AIReader>(text.substr(0, cut), &read);
      EXPECT_TRUE(code == 0 || code == KV_ERROR_TRUNCATED || code == KV_ERROR_MALFORMED)
          << file << " cut at " << cut << ": " << code;
      ExpectSoundKnots(read, file);
    }
  }
}

}  // namespace
