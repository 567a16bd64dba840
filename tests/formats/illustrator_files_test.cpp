// The Illustrator reader over files that other programs wrote: each reads
// into the curves it draws, its points where its own numbers put them.
#include "illustrator_files.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/illustrator.h"
#include "walk.h"

namespace {

using namespace kavtest;
using namespace kav::knot_bits;

int Count(const Events& events, Event::Kind kind) {
  int n = 0;
  for (const Event& e : events) n += e.kind == kind;
  return n;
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

// The knots of the index-th curve.
Events CurveKnots(const Events& events, int index) {
  Events knots;
  int curve = -1;
  for (const Event& e : events) {
    if (e.kind == Event::BeginCurve) ++curve;
    if (curve == index && e.kind == Event::Knot) knots.push_back(e);
    if (curve > index) break;
  }
  return knots;
}

TEST(IllustratorFiles, ReadIntoTheCurvesTheyDraw) {
  std::string missing;
  for (const LoadedFile& loaded : LoadIllustratorFiles(missing)) {
    const IllustratorFile& f = *loaded.file;
    Events read;
    ASSERT_EQ(ReadCode<kav::AIReader>(loaded.bytes, &read), 0) << f.name;
    EXPECT_EQ(read.front().bounds, kav::Rect(f.left, f.top, f.right, f.bottom)) << f.name;
    EXPECT_EQ(Count(read, Event::BeginCurve), f.curves) << f.name;
    EXPECT_EQ(Count(read, Event::BeginSubGroup), f.subGroups) << f.name;
    ExpectSoundKnots(read, f.name);
    // A drawing without transforms lies in its box: y is read as lly + ury − y.
    if (f.transformed) continue;
    for (const Event& e : read) {
      if (e.kind != Event::Knot) continue;
      EXPECT_TRUE(e.anchor.x >= f.left - 1 && e.anchor.x <= f.right + 1 &&
                  e.anchor.y >= f.top - 1 && e.anchor.y <= f.bottom + 1)
          << f.name << " " << e;
    }
  }
  if (!missing.empty()) GTEST_SKIP() << missing;
}

// Anchors and direction points against the numbers of the files' lines.
TEST(IllustratorFiles, PutThePointsWhereTheirLinesSay) {
  const auto y = [](int lly, int ury, double v) { return (double(lly) + double(ury)) - v; };
  const struct {
    const char* file;
    int curve;
    size_t knots;
    bool closed;
    Event first;  // the curve's first knot
    const char* lines;
  } cases[] = {
      {"logo.eps", 0, 9, true, Corner(294.5207, y(331, 512, 335.3041)),
       "294.5207 335.3041 m ... 294.5207 335.3041 L f"},
      {"pwrdLogo.eps", 0, 9, true, Corner(285.0121, y(302, 513, 311.7976)),
       "285.0121 311.7976 m ... 285.0121 311.7976 L f"},
      // the closing C line gives the first knot its backward point
      {"tcpdf_box.ai", 0, 5, true,
       Knot({72.9813, y(0, 327, 241.769)}, {72.7885, y(0, 327, 255.643)},
            {72.7885, y(0, 327, 255.643)}, BackwardOut),
       "72.7885 255.643 m ... 113.504 181.247 72.9813 241.769 72.7885 255.643 C b"},
      // open and ending on its first anchor: all nine knots stay; the C lines
      // put the direction points on their anchors
      {"tcpdf_box.ai", 10, 9, false,
       Knot({285.929, y(0, 327, 160.982)}, {285.929, y(0, 327, 160.982)},
            {285.929, y(0, 327, 160.982)}, Smooth | ForwardOut | BackwardOut),
       "285.929 160.982 m\n285.929 160.982 285.078 139.734 285.078 139.734 C ... "
       "247.186 144.26 285.929 160.982 285.929 160.982 C F"},
      {"uniconvertor-probe-sk1-exporter.ai", 0, 4, true, Corner(48.0456, y(283, 531, 528.924)),
       "48.0456 528.924 m ... 48.0456 528.924 L b"},
      {"ghostscript-golfer-illustrator-1.0b2.eps", 0, 4, true, Corner(15.815, y(31, 726, 40.248)),
       "u ... 15.815 40.248 m ... 15.815 40.248 L b U"},
  };
  std::string missing;
  const std::vector<LoadedFile> files = LoadIllustratorFiles(missing);
  for (const auto& c : cases) {
    for (const LoadedFile& loaded : files) {
      if (std::string(loaded.file->name) != c.file) continue;
      Events read;
      ASSERT_EQ(ReadCode<kav::AIReader>(loaded.bytes, &read), 0) << c.file;
      const Events knots = CurveKnots(read, c.curve);
      ASSERT_EQ(knots.size(), c.knots) << c.lines;
      EXPECT_EQ(knots.front(), c.first) << c.lines;
      int curve = -1;
      for (const Event& e : read) {
        if (e.kind == Event::BeginCurve && ++curve == c.curve) {
          EXPECT_EQ(e.closed, c.closed) << c.lines;
        }
      }
    }
  }
  if (!missing.empty()) GTEST_SKIP() << missing;
}

// Each file written back and read again is the same drawing moved so that
// its box starts at the origin, and written again gives the same bytes.
TEST(IllustratorFiles, WriteBackMovedToTheOrigin) {
  std::string missing;
  for (const LoadedFile& loaded : LoadIllustratorFiles(missing)) {
    const IllustratorFile& f = *loaded.file;
    Events read;
    ASSERT_EQ(ReadCode<kav::AIReader>(loaded.bytes, &read), 0) << f.name;
    const std::string text = Bytes<kav::AIWriter>(read);
    Events again;
    ASSERT_EQ(ReadCode<kav::AIReader>(text, &again), 0) << f.name;
    ASSERT_EQ(again.size(), read.size()) << f.name;
    EXPECT_EQ(again.front().bounds, kav::Rect(0, 0, f.right - f.left, f.bottom - f.top));
    for (size_t i = 0; i < read.size(); ++i) {
      if (read[i].kind != Event::Knot) continue;
      // "%.4f" keeps four decimals
      EXPECT_NEAR(again[i].anchor.x, read[i].anchor.x - f.left, 1e-4) << f.name << " " << i;
      EXPECT_NEAR(again[i].anchor.y, read[i].anchor.y - f.top, 1e-4) << f.name << " " << i;
      EXPECT_EQ(again[i].flags, read[i].flags) << f.name << " " << i;
    }
    EXPECT_EQ(Bytes<kav::AIWriter>(again), text) << f.name;
  }
  if (!missing.empty()) GTEST_SKIP() << missing;
}

// Cut anywhere, every file is read or refused with 5 or 6, never read past
// its end (the reader's copy is allocated to its exact size).
TEST(IllustratorFiles, EveryPrefixReadsSafely) {
  std::string missing;
  for (const LoadedFile& loaded : LoadIllustratorFiles(missing)) {
    const std::string& text = loaded.bytes;
    for (size_t cut = 0; cut < text.size(); cut += 1 + cut / 50) {
      Events read;
      const int code = ReadCode<kav::AIReader>(text.substr(0, cut), &read);
      EXPECT_TRUE(code == 0 || code == KV_ERROR_TRUNCATED || code == KV_ERROR_MALFORMED)
          << loaded.file->name << " cut at " << cut << ": " << code;
      ExpectSoundKnots(read, loaded.file->name);
    }
  }
  if (!missing.empty()) GTEST_SKIP() << missing;
}

}  // namespace
