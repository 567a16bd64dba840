// The tagged binary form: big-endian, length-prefixed records, points as
// 8.24 fractions of the bounds.
#include "formats/tagged.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "kavrel.h"
#include "walk.h"

namespace {

using namespace kavtest;
using namespace kav::knot_bits;

std::string Tag(const Events& script) { return Bytes<kav::TagWriter>(script); }

// Returns exactly the bytes spelled out, with no padding, so that fixtures can be cut short or
// strung together. A space may stand only between pairs of digits.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
    } else {
      bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
      i += 2;
    }
  }
  return bytes;
}

// 28 bytes: 4 of magic, 4 reserved, 4 of version, then left, top, right and bottom, highest byte
// first. 02 58 is 600 and 01 90 is 400.
const char* const Header600x400 =
    "4B 56 50 44 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 58 00 00 01 90";

// A record is a 2-byte tag, a 4-byte body length and the body. A knot's body is 0x1C = 28 bytes: 4
// of flags and 6 coordinates of 4. A coordinate is (value - start) / extent with 24 fraction bits:
// 300 of 600 gives 00 80 00 00. In the last case (-100 - 100) / 1 = -200 is held at -16, F0 00 00
// 00, and (150 - 100) / 2 = 25 just below 16, 0F FF FF FF. The flag bits 0x30 leave no trace.
TEST(Tagged, WritesTheHeaderAndOneLengthPatchedRecordPerCall) {
  const std::string h = Header600x400;
  const struct {
    const char* name;
    Events script;
    std::string hex;
  } cases[] = {
      {"empty path: 34 bytes", {PathStart(0, 0, 600, 400), PathEnd()}, h + " 00 00 00 00 00 00"},
      {"sub-groups: 7 bytes to open, 6 to close",
       {PathStart(0, 0, 600, 400), Group(true), Group(false), GroupEnd(), GroupEnd(), PathEnd()},
       h + " 00 01 00 00 00 01 01  00 01 00 00 00 01 00  00 02 00 00 00 00"
           "  00 02 00 00 00 00  00 00 00 00 00 00"},
      // centre (300, 200) of (0, 0, 600, 400) is one half on both axes
      {"curve and knot: flag bytes, then backward, anchor, forward",
       {PathStart(0, 0, 600, 400), Curve(true, false),
        Knot({0, 0}, {300, 200}, {600, 400}, Selected | BackwardOut | 0x30), CurveEnd(), PathEnd()},
       h + " 00 03 00 00 00 02 01 00"
           "  00 04 00 00 00 1C 01 00 00 01"
           "  00 00 00 00 00 00 00 00  00 80 00 00 00 80 00 00  01 00 00 00 01 00 00 00"
           "  00 00 00 00 00 00"},
      {"points outside the bounds stick to the ends",
       {PathStart(100, 100, 101, 102), Curve(false, true), Knot({-100, 0}, {120, 150}, {0, 0}, 0),
        CurveEnd(), PathEnd()},
       std::string("4B 56 50 44 00 00 00 00 00 00 00 00 00 00 00 64 00 00 00 64 00 00 00 65 "
                   "00 00 00 66") +
           " 00 03 00 00 00 02 00 01  00 04 00 00 00 1C 00 00 00 00"
           "  F0 00 00 00 F0 00 00 00  0F FF FF FF 0F FF FF FF  F0 00 00 00 F0 00 00 00"
           "  00 00 00 00 00 00"},
  };
  // Both sides pass through Hex, so the double spaces between records in the fixtures do not
  // matter.
  for (const auto& c : cases) EXPECT_EQ(Hex(Tag(c.script)), Hex(FromHex(c.hex))) << c.name;
}

TEST(Tagged, RefusesBoundsWithoutWidthOrHeight) {
  // One rectangle without width, one without height: coordinates are stored as fractions of both,
  // which a zero extent leaves undefined.
  for (const kav::Rect& r : {kav::Rect(0, 0, 0, 400), kav::Rect(5, 7, 600, 7)}) {
    kav::TagWriter w;
    EXPECT_EQ(CodeOf([&] { w.BeginPath(r); }), KV_ERROR_EMPTY_RECT);
    // The refusal has to come before the header is counted, so that a failed start leaves no
    // length behind.
    EXPECT_EQ(w.GetLength(), 0);
  }
}

Events NestedPath() {
  // The first knot's points are a corner, the centre and the opposite corner of the bounds,
  // fractions 0, 0.5 and 1, which are exact in binary. The second knot's fractions are not, so
  // that one tests the loss of precision.
  return {PathStart(-100, -50, 500, 350),
          Curve(true, true),
          Knot({-100, -50}, {200, 150}, {500, 350}, Selected | Smooth | ForwardOut | BackwardOut),
          Knot({1.0 / 3.0, 2.0 / 3.0}, {10, 20}, {10, 20}, BackwardOut),
          CurveEnd(),
          Group(false),
          Group(true),
          Curve(false, false),
          Corner(0, 0, Smooth),
          CurveEnd(),
          GroupEnd(),
          Group(false),
          GroupEnd(),
          GroupEnd(),
          PathEnd()};
}

TEST(Tagged, ReadsBackTheCallsWithinOneStepOfTheBounds) {
  const Events script = NestedPath();
  const std::string bytes = Tag(script);
  Events read;
  ASSERT_EQ(ReadCode<kav::TagReader>(bytes, &read), 0);
  // Points already cut to 24 fraction bits must give the same bits again, not drift by a step with
  // each round.
  EXPECT_EQ(Tag(read), bytes);  // write → read → write
  ASSERT_EQ(read.size(), script.size());
  // One step of the last fraction bit in path units: 600 / 2^24 is about 0.000036 and 400 / 2^24
  // about 0.000024.
  const double dx = 600 * std::ldexp(1.0, -24), dy = 400 * std::ldexp(1.0, -24);
  for (size_t i = 0; i < read.size(); ++i) {
    const Event& e = script[i];
    const Event& r = read[i];
    EXPECT_EQ(r.kind, e.kind) << i;
    EXPECT_EQ(r.bounds, e.bounds) << i;
    EXPECT_EQ(r.selected, e.selected) << i;
    EXPECT_EQ(r.closed, e.closed) << i;
    // The record has one byte for each of four flags, so only the low four bits come back.
    EXPECT_EQ(r.flags, e.flags & 0xF) << i;
    // Pointers to members let one body check the same point of both events, for all three points.
    for (auto p : {&Event::backward, &Event::anchor, &Event::forward}) {
      EXPECT_NEAR((r.*p).x, (e.*p).x, dx) << i;
      EXPECT_NEAR((r.*p).y, (e.*p).y, dy) << i;
    }
  }
}

// A body may be longer than the reader needs but not shorter: 0x28 = 40 is the 28 bytes of a knot
// plus 12 to skip, 0x14 = 20 is too few. 7F FF FF FF is the largest signed 32-bit value, so a
// limit check that added it to a read position of the same type would overflow.
TEST(Tagged, SkipsUnknownRecordTailsAndRefusesShortBodies) {
  const std::string h = Header600x400;
  const std::string curve = " 00 03 00 00 00 02 01 01";
  // The full 28 bytes: Selected set, then all three points at one half on both axes, which is the
  // centre (300, 200).
  const std::string knotBody =
      " 01 00 00 00  00 80 00 00 00 80 00 00  00 80 00 00 00 80 00 00  00 80 00 00 00 80 00 00";
  const std::string end = " 00 00 00 00 00 00";
  const struct {
    const char* name;
    std::string hex;
    int code;
  } cases[] = {
      {"knot with 12 bytes of a later writer",
       h + curve + " 00 04 00 00 00 28" + knotBody + " AA AA AA AA AA AA AA AA AA AA AA AA" + end,
       0},
      {"knot declaring 20 bytes", h + curve + " 00 04 00 00 00 14" + knotBody + end,
       KV_ERROR_MALFORMED},
      {"negative body length", h + curve + " 00 04 FF FF FF FF" + knotBody + end,
       KV_ERROR_MALFORMED},
      {"end record with a tail", h + " 00 00 00 00 00 02 01 02", 0},
      {"tail beyond the data", h + " 00 00 00 00 00 03 01 02", KV_ERROR_TRUNCATED},
      {"body length beyond any data", h + " 00 00 7F FF FF FF", KV_ERROR_TRUNCATED},
  };
  for (const auto& c : cases) {
    Events read;
    EXPECT_EQ(ReadCode<kav::TagReader>(FromHex(c.hex), &read), c.code) << c.name;
    // Picks out the knot case: the end record with a tail gives just the path's start and end, two
    // events.
    if (c.code == 0 && read.size() > 2) {
      // The code 0 already shows that the end record was found after the tail; this shows that the
      // tail did not disturb the knot itself.
      EXPECT_EQ(read[2].anchor, kavtest::FPoint(300, 200)) << c.name;
      EXPECT_EQ(read[2].flags, unsigned(Selected)) << c.name;
    }
  }
}

// The reader takes whole units as a signed byte, the writer puts only −16
// to 15: values beyond read as the writer's ends, so that writing what was
// read and reading it again moves no point.
// Any point, in any bounds: what is read from the bytes writes the same
// bytes again, also where the plain product of fraction and extent lands a
// last place short of what the writer's truncation gives back.
TEST(Tagged, WhatIsReadWritesBackTheSameBytes) {
  // A fixed seed gives the same engine output in each run, so a failure can be repeated. The
  // standard does not fix how the distributions use it, so another library may draw other points.
  std::mt19937 rng(27);
  // Wide and upside-down bounds: there the product loses last places.
  const int bounds[][4] = {{0, 0, 600, 400},
                           {-7, 3, 13, 17},
                           {-173, 1949922425, 1885691753, 1852207048},
                           {-2147483647, -2147483647, 2147483647, 2147483647}};
  for (const auto& b : bounds) {
    std::uniform_real_distribution<double> x(b[0] - 5.0, b[2] + 5.0), y(b[1] - 5.0, b[3] + 5.0);
    Events script{PathStart(b[0], b[1], b[2], b[3]), Curve(false, false)};
    // Six coordinates a knot, so 12000 for each bounds. The flags are the same throughout, as only
    // the points are under test.
    for (int i = 0; i < 2000; ++i)
      script.push_back(Knot({x(rng), y(rng)}, {x(rng), y(rng)}, {x(rng), y(rng)}, 0xF));
    script.push_back(CurveEnd());
    script.push_back(PathEnd());
    // The script's own points are not compared. Writing truncates them, so the bytes of this first
    // write are the reference.
    const std::string bytes = Tag(script);
    Events read;
    ASSERT_EQ(ReadCode<kav::TagReader>(bytes, &read), 0);
    // The bounds are printed because these cases have no names to tell them apart.
    EXPECT_EQ(Tag(read), bytes) << b[0] << " " << b[1] << " " << b[2] << " " << b[3];
  }
}

TEST(Tagged, ReadsWholeUnitsBeyondTheWritersRangeAsItsEnds) {
  // The largest value the writer puts: 15 whole units and all 24 fraction bits set, 0F FF FF FF.
  const double top = 16 - std::ldexp(1.0, -24);
  const struct {
    // A signed whole byte, then a fraction that counts upwards also below zero: F0 80 00 00 is -16
    // + 0.5 = -15.5. EF FF FF FF lies just under -16 and 7F is 127 whole units, so each is moved
    // to the nearer end.
    const char* fixed;
    double value;  // the normalised coordinate read; the source: the writer's ends
  } cases[] = {
      {"7F 12 34 56", top},   {"10 00 00 00", top},   {"0F FF FF FF", top},
      {"80 00 00 01", -16.0}, {"EF FF FF FF", -16.0}, {"F0 00 00 00", -16.0},
      {"F0 80 00 00", -15.5}, {"00 80 00 00", 0.5},
  };
  const std::string h = Header600x400;
  for (const auto& c : cases) {
    const std::string f = std::string(" ") + c.fixed;
    // Every coordinate of the knot the same field.
    const std::string hex = h + " 00 03 00 00 00 02 01 00 00 04 00 00 00 1C 01 00 00 00" + f + f +
                            f + f + f + f + " 00 00 00 00 00 00";
    Events read;
    ASSERT_EQ(ReadCode<kav::TagReader>(FromHex(hex), &read), 0) << c.fixed;
    // Path start, curve, knot, curve end and path end; the knot is at index 2.
    ASSERT_EQ(read.size(), 5u) << c.fixed;
    // Left and top are 0, so a coordinate is just the fraction times the extent: 0.5 gives (300,
    // 200), -16 gives (-9600, -6400).
    EXPECT_EQ(read[2].anchor, kavtest::FPoint(600 * c.value, 400 * c.value)) << c.fixed;
    EXPECT_EQ(read[2].forward, read[2].anchor) << c.fixed;
    Events again;
    ASSERT_EQ(ReadCode<kav::TagReader>(Tag(read), &again), 0) << c.fixed;
    EXPECT_EQ(again[2].anchor, read[2].anchor) << c.fixed;  // write → read moves nothing
    EXPECT_EQ(again[2].backward, read[2].backward) << c.fixed;
  }
}

TEST(Tagged, RefusesBadDataWith5Or6AndNewerVersionsWith7) {
  // 34 bytes. Cases that change the header join their own first bytes to a good rest: from byte 4
  // after the magic, from 8 after the reserved field, from 12 after the version.
  const std::string empty = Tag({PathStart(0, 0, 600, 400), PathEnd()});
  // Ends with a sub-group's closing record and the end record, 6 bytes each. Taking off 6 removes
  // the end record, taking off 10 leaves 2 bytes of the closing one.
  const std::string full = Tag(NestedPath());
  const std::string h = Header600x400;
  const struct {
    const char* name;
    std::string bytes;
    int code;
  } cases[] = {
      {"no bytes", "", KV_ERROR_TRUNCATED},
      {"inside the magic", "KV", KV_ERROR_TRUNCATED},
      {"wrong magic", "KVPX" + empty.substr(4), KV_ERROR_MALFORMED},
      {"inside the header", empty.substr(0, 27), KV_ERROR_TRUNCATED},
      {"version 1", FromHex("4B 56 50 44 00 00 00 00 00 00 00 01") + empty.substr(12),
       KV_ERROR_NEWER_VERSION},
      {"reserved is ignored", FromHex("4B 56 50 44 12 34 56 78") + empty.substr(8), 0},
      {"negative version is not newer",
       FromHex("4B 56 50 44 00 00 00 00 FF FF FF FF") + empty.substr(12), 0},
      {"no end record", empty.substr(0, 28), KV_ERROR_TRUNCATED},
      {"cut inside a record", full.substr(0, full.size() - 10), KV_ERROR_TRUNCATED},
      {"cut before the end record", full.substr(0, full.size() - 6), KV_ERROR_TRUNCATED},
      {"last record not an end", full.substr(0, full.size() - 6) + FromHex("00 02 00 00 00 00"),
       KV_ERROR_MALFORMED},
      {"unknown tag at the top", FromHex(h + " 00 09 00 00 00 00 00 00 00 00 00 00"),
       KV_ERROR_MALFORMED},
      {"knot where a curve could start", FromHex(h + " 00 04 00 00 00 00 00 00 00 00 00 00"),
       KV_ERROR_MALFORMED},
      {"sub-group flag beyond its body", FromHex(h + " 00 01 00 00 00 00 01 00 02 00 00 00 00"),
       KV_ERROR_MALFORMED},
      {"garbage after the header", FromHex(h) + std::string(64, '\x01'), KV_ERROR_MALFORMED},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadCode<kav::TagReader>(c.bytes), c.code) << c.name;

  // A newer version is refused before any bounds are delivered.
  kav::TagReader r;
  // All but the version is well formed, so the version must be what stops the read, and there are
  // good bounds to deliver if the check came too late.
  const std::string newer = FromHex("4B 56 50 44 00 00 00 00 00 00 00 01") + empty.substr(12);
  r.SetBuffer(newer.data(), int(newer.size()));
  kav::Rect bounds(1, 2, 3, 4);
  EXPECT_EQ(CodeOf([&] { r.BeginPath(bounds); }), KV_ERROR_NEWER_VERSION);
  EXPECT_EQ(bounds, kav::Rect(1, 2, 3, 4));
}

TEST(Tagged, DeepNestingIsRefusedBeforeTheStackRunsOut) {
  std::string bytes = FromHex(Header600x400);
  const std::string open = FromHex("00 01 00 00 00 01 01");
  // Only opening records, 700000 bytes of them. A reader without a limit would run out of stack or
  // reach the end of the data and report truncation, so the malformed code shows that the limit
  // stopped it.
  for (int i = 0; i < 100000; ++i) bytes += open;
  EXPECT_EQ(ReadCode<kav::TagReader>(bytes), KV_ERROR_MALFORMED);
}

}  // namespace
