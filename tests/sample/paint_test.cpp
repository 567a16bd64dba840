// The painting commands: soft dots along the curves, and a translucent fill
// of the inside, blended into the document's picture.
#include "paint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "formats/table.h"
#include "model/path.h"
#include "support/alloc_failure.h"
#include "support/path_table.h"
#include "support/path_text.h"

namespace {

using kavtest::Table;
using sample::Colour;
using sample::Image;
using sample::RandomColours;
using Pixel = std::vector<int>;  // blue, green, red

// Rectangles compare as their text, which a failure shows.
std::string Show(const RECT& r) {
  return testing::PrintToString(std::vector<long>{r.left, r.top, r.right, r.bottom});
}

// As the area for ExpectWhiteOutside this contains no pixel, so the whole image is then checked.
const RECT Nothing{0, 0, 0, 0};
const Pixel White{255, 255, 255};
// The first colours of seed 1: the low bytes of 48271, 182605794 and
// 1291394886, then of 1914720637, 2078669041 and 407355683
// (x := 48271 x mod 2^31 − 1).
const Pixel First{143, 226, 70};
const Pixel Second{125, 241, 35};

// The reader is given a pointer into the table's bytes, so the table has to outlive the Read call;
// a temporary passed by the caller lives until Load returns.
void Load(kav::Path& path, const kavtest::Bytes& table) {
  kav::TableReader reader;
  reader.SetBuffer(table.data(), int(table.size()));
  path.Read(reader);
}

// A path on a page of 600 × 400, its items written as path text.
kavtest::Bytes Page(const std::string& items = "") {
  return kavtest::PathText("page 0 0 600 400 / " + items).bytes;
}

// The check in the constructor is EXPECT because ASSERT returns from the function it stands in,
// which a constructor doesn't allow. A failed Create is thus reported, but the test goes on.
struct WhiteImage : Image {
  WhiteImage(int width, int height) { EXPECT_TRUE(Create(width, height)); }
};

// There is no range check: x and y have to lie inside the image. The bytes are widened to int, so
// a failure prints numbers and not characters.
Pixel At(const Image& image, int x, int y) {
  const BYTE* p = image.GetRow(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

// Half-way from white towards c, truncated.
Pixel HalfWay(const Pixel& c) { return {(255 + c[0]) / 2, (255 + c[1]) / 2, (255 + c[2]) / 2}; }

// Every pixel outside r is white, and every padding byte still 0.
void ExpectWhiteOutside(const Image& image, const RECT& r) {
  // ASSERT leaves only this function at the first wrong byte, so the calling test carries on with
  // its other checks.
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) {
        ASSERT_EQ(At(image, x, y), White) << "(" << x << ", " << y << ")";
      }
    }
    // An image 41 wide has 123 bytes of pixels in a row of 124, so one byte is checked; one 100
    // wide fills its 300 bytes exactly and the loop does nothing.
    for (int i = 3 * image.GetWidth(); i < image.GetRowSize(); ++i)
      ASSERT_EQ(image.GetRow(y)[i], 0) << "padding of row " << y;
  }
}

// A painting command's case: the path, the rectangle the command says it
// painted (white outside it), and pixels inside.
struct PaintCase {
  const char* name;
  kavtest::Bytes path;
  RECT painted;
  struct Probe {
    int x, y;
    Pixel expected;
  };
  std::vector<Probe> probes;
};

using Command = RECT (*)(const kav::Path&, Image&, RandomColours&);

// Each case painted on a white 100 × 60 image with the colours from the start.
void ExpectPaints(Command command, const std::vector<PaintCase>& cases) {
  for (const PaintCase& c : cases) {
    SCOPED_TRACE(c.name);
    kav::Path path;
    Load(path, c.path);
    WhiteImage image(100, 60);
    RandomColours colours;
    EXPECT_EQ(Show(command(path, image, colours)), Show(c.painted));
    ExpectWhiteOutside(image, c.painted);
    for (const auto& p : c.probes) EXPECT_EQ(At(image, p.x, p.y), p.expected) << p.x << ", " << p.y;
  }
}

// A closed rectangle of corner knots.
Table Box(Table t, double l, double top, double r, double b) {
  // The table comes in by value, so a shared beginning such as the page in the fill test stays as
  // it was. The corners run from the top left to the top right and around; the caller still has to
  // add End.
  t.Curve(false, true).Corner(l, top).Corner(r, top).Corner(r, b).Corner(l, b);
  return t;
}

TEST(RandomColours, EachByteIsTheLowByteOfTheNextLehmerNumber) {
  RandomColours colours;
  // Declarators in one declaration are evaluated from left to right, so a surely gets the first
  // three numbers and b the next three.
  const Colour a = colours.Next(), b = colours.Next();
  EXPECT_EQ(Pixel(a.bytes, a.bytes + 3), First);
  EXPECT_EQ(Pixel(b.bytes, b.bytes + 3), Second);
  // 7 × 48271 = 337897 (0x527E9), then 1278240558 (0x4C30672E).
  RandomColours seeded(7);
  const Colour c = seeded.Next();
  EXPECT_EQ(Pixel(c.bytes, c.bytes + 2), (Pixel{0xE9, 0x2E}));
}

TEST(PaintDot, BlendsASoftDiscAroundTheTruncatedCentre) {
  // The three channels differ, so bytes blended in the wrong order would show.
  const Colour colour{{0, 100, 200}};
  // 0.5 inside 0.9 of the radius 16, (1 − r) × 5 up to it, nothing beyond:
  // half-way gives 255 × 0.5 + c × 0.5, r = 15/16 gives the weight 0.3125.
  const Pixel half{127, 177, 227}, edge{175, 206, 237};
  // The distances count from the truncated centre. From (20, 20) the pixel (29, 32) is √(81 + 144)
  // = 15 away, the same as (35, 20). Rounding 20.9 to 21 would put (35, 20) at 14/16 and give the
  // stronger blend; taking -0.5 down to -1 would put x = 15 at r = 1 and leave it white.
  const struct {
    const char* name;
    kav::FPoint centre;
    int x, y;
    Pixel expected;
  } cases[] = {
      {"centre", {20.0, 20.0}, 20, 20, half},
      {"r = 14/16", {20.0, 20.0}, 34, 20, half},
      {"r = 15/16", {20.0, 20.0}, 35, 20, edge},
      {"r = 15/16 on a slant (9, 12)", {20.0, 20.0}, 29, 32, edge},
      {"r = 1 on the right", {20.0, 20.0}, 36, 20, White},
      {"r = 1 in the square's first column", {20.0, 20.0}, 4, 20, White},
      {"square's corner, r > 1", {20.0, 20.0}, 4, 4, White},
      {"r = 12√2/16 > 1", {20.0, 20.0}, 32, 32, White},
      {"centre 20.9 counts as 20", {20.9, 20.0}, 35, 20, edge},
      {"centre -0.5 truncates towards 0", {-0.5, 5.0}, 15, 5, edge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WhiteImage image(41, 41);
    sample::PaintDot(image, c.centre, colour);
    EXPECT_EQ(At(image, c.x, c.y), c.expected);
  }
}

TEST(PaintDot, PaintsOnlyItsSquareWithinTheImage) {
  const double inf = std::numeric_limits<double>::infinity();
  // The square runs from 16 before the truncated centre up to, but not including, 16 after it, cut
  // to the image. A centre at 5 gives -11 to 21, cut to 0 to 21; -15.5 becomes -15 and ends at 1,
  // leaving column 0, while -16.5 becomes -16 and ends at 0, leaving none. The last three centres
  // don't fit an int, and converting such a value is undefined in C++, so they have to be dealt
  // with before any conversion.
  const struct {
    const char* name;
    kav::FPoint centre;
    RECT square;
  } cases[] = {
      {"inside", {20.0, 20.0}, {4, 4, 36, 36}},
      {"at (5, 5): columns and rows 0 to 20", {5.0, 5.0}, {0, 0, 21, 21}},
      {"at the far corner", {40.5, 40.5}, {24, 24, 41, 41}},
      {"one column inside", {-15.5, 5.0}, {0, 0, 1, 21}},
      {"wholly left", {-16.5, 5.0}, Nothing},
      {"wholly below", {5.0, 57.0}, Nothing},
      {"far out", {1e300, -1e300}, Nothing},
      {"infinite", {inf, 5.0}, Nothing},
      {"not a number", {std::nan(""), 5.0}, Nothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WhiteImage image(41, 41);  // 123 bytes a row and one of padding
    EXPECT_EQ(Show(sample::PaintDot(image, c.centre, Colour{{0, 0, 0}})), Show(c.square));
    ExpectWhiteOutside(image, c.square);
  }
  WhiteImage image(41, 41);
  // Black on white makes the weights readable: half leaves 127, and 0.3125 leaves 255 × 0.6875 =
  // 175.
  sample::PaintDot(image, {5.0, 5.0}, Colour{{0, 0, 0}});
  EXPECT_EQ(At(image, 0, 0), (Pixel{127, 127, 127}));   // r = 5√2/16
  EXPECT_EQ(At(image, 20, 5), (Pixel{175, 175, 175}));  // r = 15/16
}

TEST(DrawLines, StampsADotOfANewColourEvery15Units) {
  ExpectPaints(sample::DrawLines,
               {
                   {"empty path", Page(), Nothing, {}},
                   {"one knot at (5, 5)",
                    Page("curve / corner 5 5"),
                    {0, 0, 21, 21},
                    {{5, 5, HalfWay(First)}}},
                   {"one knot in a sub-group",
                    Page("group / curve / corner 30 30 / end"),
                    {14, 14, 46, 46},
                    {{30, 30, HalfWay(First)}}},
                   // Dots at x = 10, 25, 40, 55 and 70: 5 left of the first only the
                   // first reaches, 15 right of the last only the fifth, whose colour
                   // 171, 77, 169 (numbers 13 to 15 of seed 1) weighs 0.3125 there.
                   {"a line 60 long",
                    Page("curve / corner 10 20 / corner 70 20"),
                    {0, 4, 86, 36},
                    {{5, 20, HalfWay(First)}, {85, 20, {228, 199, 228}}}},
               });
}

TEST(FillPath, BlendsOneColourByHalfTheCoverageWithinTheOuterRectangle) {
  // First colour at coverage 1, 0.5 and 0.25: 255 × (1 − c/2) + colour × c/2,
  // truncated (a pixel half inside an edge at .5 is covered by half).
  const Pixel full = HalfWay(First), half{227, 247, 208}, quarter{241, 251, 231};
  Table page;
  page.Begin(0, 0, 600, 400);
  ExpectPaints(
      sample::FillPath,
      {
          {"empty path", Table(page).End().bytes, Nothing, {}},
          {"wholly outside", Box(Table(page), 700, 100, 800, 200).End().bytes, Nothing, {}},
          {"touching the right edge from outside",
           Box(Table(page), 100, 10, 120, 20).End().bytes,
           Nothing,
           {}},
          // The outer rectangle reaches one unit past the edges of its
          // horizontal and vertical segments: 21.5 rounds out to 22.
          {"edges on half pixels",
           Box(Table(page), 10.5, 10, 20.5, 20.5).End().bytes,
           {10, 10, 22, 22},
           {{15, 15, full},
            {15, 10, full},
            {10, 15, half},
            {20, 15, half},
            {15, 20, half},
            {10, 20, quarter},
            {20, 20, quarter},
            {21, 15, White},
            {15, 21, White}}},
          {"partly outside",
           Box(Table(page), 90.5, 30, 150, 70).End().bytes,
           {90, 30, 100, 60},
           {{90, 40, half}, {99, 59, full}}},
          {"an open curve closed by a line",
           Table(page).Curve(false, false).Corner(10, 10).Corner(50, 10).Corner(50, 50).End().bytes,
           {10, 10, 51, 50},
           {{45, 15, full}, {15, 45, White}}},
          {"a curve in a sub-group",
           Box(Table(page).Group(false), 60, 5, 70, 15).GroupEnd().End().bytes,
           {60, 5, 71, 16},
           {{60, 5, full}, {69, 14, full}, {70, 15, White}}},
      });
}

TEST(FillPath, ACurveCoveringThePageTurnsEveryPixelHalfWayAndTwiceBlendsTheSecondOverTheFirst) {
  kav::Path path;
  Load(path, Box(Table().Begin(0, 0, 600, 400), -10, -10, 610, 410).End().bytes);
  // The image and the generator are shared by both passes, so the order of the passes matters: the
  // second blends over the first's result with the next colour. For blue that is (199 + 125) / 2 =
  // 162.
  WhiteImage image(600, 400);
  RandomColours colours;
  const struct {
    const char* name;
    Pixel expected;
  } passes[] = {
      {"once", HalfWay(First)},
      // (199, 240, 162) half-way towards the second colour, truncated.
      {"twice", {162, 240, 98}},
  };
  for (const auto& pass : passes) {
    SCOPED_TRACE(pass.name);
    EXPECT_EQ(Show(sample::FillPath(path, image, colours)), Show(RECT{0, 0, 600, 400}));
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 600; ++x) ASSERT_EQ(At(image, x, y), pass.expected) << x << ", " << y;
  }
}

// Running out of memory anywhere comes out as std::bad_alloc for the view to
// report; a command that gets through paints what an undisturbed one does.
// The fill works in a room of its own, new for each attempt, so that it
// allocates whatever the program's other fills have done before.
TEST(PaintCommands, AnExhaustedHeapIsReportedNeverSwallowed) {
  kav::Path path;
  Load(path, Page("curve closed / knot 10 40 20 10 30 10 selected smooth forward backward / "
                  "corner 70 50 / corner 15 55"));
  std::optional<sample::FillRoom> room;
  const struct {
    const char* name;
    std::function<RECT(const kav::Path&, Image&, RandomColours&)> command;
  } commands[] = {{"draw lines", sample::DrawLines},
                  {"fill", [&](const kav::Path& p, Image& i, RandomColours& c) {
                     return sample::FillPath(p, i, c, room.emplace());
                   }}};
  const auto same = [](const Image& a, const Image& b) {
    return std::memcmp(a.GetPixels(), b.GetPixels(), std::size_t(a.GetRowSize()) * a.GetHeight()) ==
           0;
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    WhiteImage reference(100, 60), image(100, 60);
    RandomColours referenceColours;
    const std::string dirty = Show(c.command(path, reference, referenceColours));
    std::optional<RandomColours> colours;
    RECT done{0, 0, 0, 0};
    bool finished = false;
    const long failures = kavtest::ForEachFailingAllocation(
        [&] {
          for (int y = 0; y < 60; ++y) std::memset(image.GetRow(y), 255, 300);
          colours.emplace();
          done = RECT{0, 0, 0, 0};
        },
        [&] {
          finished = !kavtest::ThrowsBadAlloc([&] { done = c.command(path, image, *colours); });
        },
        [&](long k, bool reached) {
          SCOPED_TRACE(k);
          if (finished) {
            EXPECT_EQ(Show(done), dirty);
            EXPECT_TRUE(same(image, reference));
          } else {
            EXPECT_TRUE(reached);
          }
        });
    EXPECT_GT(failures, 0) << "no allocation to fail";
  }
}

}  // namespace
