// The path table: fixed 56-byte records in the machine's order, lossless
// for everything the walk carries.
#include "formats/table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "kavrel.h"
#include "walk.h"

namespace {

using namespace kavtest;
using namespace kav::knot_bits;

// One record from the hex of its leading bytes; the rest are zero. The
// machine's order on both builds is little-endian.
std::string Record(const std::string& hex) {
  std::string bytes;
  // The step is not in the loop head because it varies: a space moves one character, a byte two.
  // Spaces may therefore stand only between whole pairs of digits.
  for (size_t i = 0; i < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    // Bytes are taken in the order written, so a field of several bytes has to be given lowest
    // byte first: 600 is 0x258 and is written 58020000.
    bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    i += 2;
  }
  // Pads short records: 05000000 becomes 4 bytes and 52 zeros. A full knot record needs no
  // padding, as 4 bytes of type, 6 doubles of 8 and 4 bytes of flags make 56.
  bytes.resize(kav::TableRecordSize, '\0');
  return bytes;
}

// Type 0, then left, top, right and bottom as 32-bit integers; 58020000 is 600 and 90010000 is
// 400.
const std::string BeginPath600x400 = Record("00000000 00000000 00000000 58020000 90010000");
const std::string EndPathRecord = Record("05000000");

TEST(Table, WritesOneZeroFilledRecordPerCall) {
  const uint32_t probe = 1;
  // The expected bytes are spelled out little-endian, whereas the table follows the machine, so on
  // a big-endian machine the test must stop here instead of reporting wrong bytes below.
  ASSERT_EQ(*reinterpret_cast<const unsigned char*>(&probe), 1) << "fixtures are little-endian";
  const struct {
    const char* name;
    Events script;
    std::string bytes;
  } cases[] = {
      {"empty path: two records, 112 bytes",
       {PathStart(0, 0, 600, 400), PathEnd()},
       BeginPath600x400 + EndPathRecord},
      {"negative bounds",
       {PathStart(-1, -2, 3, 4), PathEnd()},
       Record("00000000 FFFFFFFF FEFFFFFF 03000000 04000000") + EndPathRecord},
      {"curve flags in bits 0 and 1; no record for its end",
       {PathStart(0, 0, 600, 400), Curve(true, true), CurveEnd(), Curve(false, true), CurveEnd(),
        Curve(true, false), CurveEnd(), PathEnd()},
       BeginPath600x400 + Record("02000000 03") + Record("02000000 02") + Record("02000000 01") +
           EndPathRecord},
      {"sub-groups",
       {PathStart(0, 0, 600, 400), Group(true), Group(false), GroupEnd(), GroupEnd(), PathEnd()},
       BeginPath600x400 + Record("03000000 01") + Record("03000000") + Record("04000000") +
           Record("04000000") + EndPathRecord},
      // 1.5 = 3FF8 0000 0000 0000, 2 = 4000 0000 0000 0000, -0.5 = BFE0 0000 0000 0000
      {"knot: backward, anchor, forward as doubles, then the flag word",
       {PathStart(0, 0, 600, 400), Curve(true, false),
        Knot({1.5, 2.0}, {-0.5, 0.0}, {0.0, 1.5}, 0x8000000F), CurveEnd(), PathEnd()},
       BeginPath600x400 + Record("02000000 01") +
           Record("01000000 000000000000F83F 0000000000000040 000000000000E0BF 0000000000000000 "
                  "0000000000000000 000000000000F83F 0F000080") +
           EndPathRecord},
  };
  for (const auto& c : cases) {
    // Compared as hex so that a failure prints readable bytes instead of raw ones with embedded
    // zeros.
    EXPECT_EQ(Hex(Bytes<kav::TableWriter>(c.script)), Hex(c.bytes)) << c.name;
  }
}

// Every kind of item, flag and nesting the walk can send.
Events VariedPath() {
  const double inf = std::numeric_limits<double>::infinity();
  // The infinities, the negative zero and 1e-310, which is below the smallest normal double, come
  // back whole only if the doubles are copied bit for bit. Each curve has a knot because Puller
  // drops empty ones, and no curve of several knots ends on its first anchor, so the fold there
  // cannot shorten the list.
  return {PathStart(-50, 20, 650, 470),
          Curve(true, true),
          Knot({1, 2}, {3, 4}, {5, 6}, Selected | Smooth | ForwardOut | BackwardOut),
          Knot({-1e300, 0.1}, {7, 8}, {7, 8}, 0),
          Knot({inf, -inf}, {-0.0, 1e-310}, {9, 9}, 0xFFFFFFFF),
          CurveEnd(),
          Curve(false, false),
          Corner(1, 1, Selected),
          CurveEnd(),
          Group(true),
          Curve(true, false),
          Corner(2, 2),
          CurveEnd(),
          Group(false),
          Group(true),
          GroupEnd(),
          Curve(false, true),
          Corner(3, 3, Smooth),
          Corner(4, 3, Smooth),
          CurveEnd(),
          GroupEnd(),
          GroupEnd(),
          Group(false),
          GroupEnd(),
          PathEnd()};
}

// Writing over the table of an earlier state of the same length: the bytes
// become those of a fresh write, exactly the records that differ are kept
// with their earlier bytes, and putting them back gives the earlier table.
TEST(Table, AnOverwriteStoresOnlyChangedRecordsAndCanBePutBack) {
  // Records: 0 path, 1 curve, 2 and 3 knots, 4 curve, 5 knot, 6 end.
  const auto path = [](int right, unsigned int flags, double y, bool closed, double zero) {
    // Each parameter reaches a single record, so a case can predict which indices change: right
    // goes to record 0, flags and zero to 2, y to 3 and closed to 4. The zero is the backward x of
    // the first knot, where 0.0 and -0.0 differ in the sign bit alone.
    return Events{PathStart(0, 0, right, 400),
                  Curve(true, false),
                  Knot(FPoint(zero, 2.0), FPoint(0.0, 2.0), FPoint(0.0, 2.0), flags),
                  Corner(3, y, Selected),
                  CurveEnd(),
                  Curve(false, closed),
                  Corner(5, 6),
                  CurveEnd(),
                  PathEnd()};
  };
  const Events earlier = path(600, 0, 4, true, 0.0);
  const struct {
    const char* name;
    Events later;
    std::vector<int> changed;  // record indices
  } cases[] = {
      {"the same", earlier, {}},
      {"one knot moved", path(600, 0, 4.5, true, 0.0), {3}},
      {"a flag and a curve's closure", path(600, Smooth, 4, false, 0.0), {2, 4}},
      {"a zero turned negative: equal by value, not by bits", path(600, 0, 4, true, -0.0), {2}},
      {"the bounds", path(601, 0, 4, true, 0.0), {0}},
  };
  for (const auto& c : cases) {
    // A new table for each case, since the overwriter works directly in this buffer and has to
    // start from the earlier state.
    std::string table = Bytes<kav::TableWriter>(earlier);
    // This copy has to be made before Play, which changes the table in place.
    const std::string original = table;
    kav::TableOverwriter writer(&table[0], int(table.size()));
    Play(c.later, writer);
    // The length counts the records passed over as well as those replaced: seven records, 392
    // bytes, even when nothing changed.
    EXPECT_EQ(writer.GetLength(), int(table.size())) << c.name;
    EXPECT_EQ(table, Bytes<kav::TableWriter>(c.later)) << c.name;
    std::vector<int> at;
    // ReplacedAt gives byte offsets from the start of the table; offset 168 is record 3.
    for (int offset : writer.ReplacedAt()) at.push_back(offset / kav::TableRecordSize);
    EXPECT_EQ(at, c.changed) << c.name;
    // Replaced packs the earlier records one after another in the order of ReplacedAt, so entry i
    // lies at i * 56 there but at at[i] * 56 in the original. With records 2 and 4 changed, the
    // second saved record starts at byte 56 and belongs at byte 224.
    for (std::size_t i = 0; i < at.size(); ++i)
      EXPECT_EQ(
          std::memcmp(&writer.Replaced()[i * kav::TableRecordSize],
                      &original[std::size_t(at[i]) * kav::TableRecordSize], kav::TableRecordSize),
          0)
          << c.name;
    // Undo comes last, since the checks above need the later table and the saved records.
    writer.Undo();
    EXPECT_EQ(table, original) << c.name;
  }
}

TEST(Table, ReadsBackEveryCallThatWroteIt) {
  const Events script = VariedPath();
  const std::string bytes = Bytes<kav::TableWriter>(script);
  // The script has 25 events, so this is 21 records or 1176 bytes.
  EXPECT_EQ(bytes.size(), 56u * (script.size() - 4));  // every call but the 4 curve ends
  Events read;
  ASSERT_EQ(ReadCode<kav::TableReader>(bytes, &read), 0);
  EXPECT_EQ(Bytes<kav::TableWriter>(read), bytes);  // write → read → write
  ASSERT_EQ(read.size(), script.size());
  for (size_t i = 0; i < read.size(); ++i) {
    // -0.0 compares equal to 0.0; the bytes above tell them apart
    EXPECT_EQ(read[i], script[i]) << i;
  }
}

std::string Table(const Events& script) { return Bytes<kav::TableWriter>(script); }

TEST(Table, RefusesBadTablesWith5Or6) {
  // Two records of 56 bytes. The cuts in the cases count from this: 55 bytes stop one short of the
  // first record, 59 leave three of the four type bytes of the second.
  const std::string empty = Table({PathStart(0, 0, 600, 400), PathEnd()});
  // Four records, 224 bytes. Taking 56 off removes exactly the end record, taking 1 off leaves it
  // incomplete.
  const std::string curve =
      Table({PathStart(0, 0, 600, 400), Curve(true, false), Corner(1, 1), CurveEnd(), PathEnd()});
  // Play forwards events without checking their order, which is how a knot gets into a sub-group
  // with no curve around it.
  const std::string inGroup =
      Table({PathStart(0, 0, 600, 400), Group(true), Corner(1, 1), GroupEnd(), PathEnd()});
  const struct {
    const char* name;
    std::string bytes;
    int code;
  } cases[] = {
      {"no bytes", "", KV_ERROR_TRUNCATED},
      {"first record cut short", empty.substr(0, 55), KV_ERROR_TRUNCATED},
      {"last record missing", curve.substr(0, curve.size() - 56), KV_ERROR_TRUNCATED},
      {"last record cut short", curve.substr(0, curve.size() - 1), KV_ERROR_TRUNCATED},
      {"next type cut short", empty.substr(0, 59), KV_ERROR_TRUNCATED},
      {"first record not a path start", Record("02000000") + EndPathRecord, KV_ERROR_MALFORMED},
      {"last record ends a sub-group", BeginPath600x400 + Record("04000000"), KV_ERROR_MALFORMED},
      {"unknown type ends the top level", BeginPath600x400 + Record("09000000") + EndPathRecord,
       KV_ERROR_MALFORMED},
      {"negative type", BeginPath600x400 + Record("FFFFFFFF") + EndPathRecord, KV_ERROR_MALFORMED},
      {"knot where a curve could start", BeginPath600x400 + Record("01000000") + EndPathRecord,
       KV_ERROR_MALFORMED},
      // a knot directly in a sub-group ends its level; the knot is then read
      // as its end record, and the path's end record meets the knot's place
      {"knot inside a sub-group", inGroup, KV_ERROR_MALFORMED},
      {"garbage", std::string(200, '\x07'), KV_ERROR_MALFORMED},
      {"path start then garbage", BeginPath600x400 + std::string(30, '\x02'), KV_ERROR_TRUNCATED},
      {"extra bytes after the end are ignored", curve + "trailing", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadCode<kav::TableReader>(c.bytes), c.code) << c.name;
}

TEST(Table, DeepNestingIsRefusedBeforeTheStackRunsOut) {
  // The table closes every sub-group and ends properly, so depth is the only reason left for
  // refusing it. A walk that recurses once per level, as Puller does, could use up the stack at
  // this depth.
  const int depth = 100000;
  std::string bytes = BeginPath600x400;
  // Room for an opening and a closing record per level plus the path's own two: 11,200,112 bytes,
  // so the appends need no reallocation.
  bytes.reserve(size_t(depth) * 2 * 56 + 112);
  for (int i = 0; i < depth; ++i) bytes += Record("03000000 01");
  for (int i = 0; i < depth; ++i) bytes += Record("04000000");
  bytes += EndPathRecord;
  EXPECT_EQ(ReadCode<kav::TableReader>(bytes), KV_ERROR_MALFORMED);

  // The limit itself is readable.
  Events script = {PathStart(0, 0, 600, 400)};
  // Selection alternates by level, so that a flag delivered to the wrong level can show in the
  // comparison at the end.
  for (int i = 0; i < kav::ToPath::MaxNesting; ++i) script.push_back(Group(i % 2 == 0));
  for (int i = 0; i < kav::ToPath::MaxNesting; ++i) script.push_back(GroupEnd());
  script.push_back(PathEnd());
  Events read;
  EXPECT_EQ(ReadCode<kav::TableReader>(Table(script), &read), 0);
  EXPECT_EQ(read, script);
}

}  // namespace

namespace {

TEST(Table, RefusedFirstRecordDeliversNoBounds) {
  // Only the type is wrong, 2 instead of 0. The bounds fields hold a usable 0, 0, 600, 400, so a
  // reader that stored them before checking the type would be caught.
  const std::string bytes =
      Record("02000000 00000000 00000000 58020000 90010000") + Record("05000000");
  kav::TableReader r;
  r.SetBuffer(bytes.data(), int(bytes.size()));
  // None of these four values matches its field in the record, so a write to any of them shows.
  kav::Rect bounds(1, 2, 3, 4);
  // Called directly rather than through ReadCode, which hands over no events after a failure and
  // so could not show the bounds.
  EXPECT_EQ(CodeOf([&] { r.BeginPath(bounds); }), KV_ERROR_MALFORMED);
  EXPECT_EQ(bounds, kav::Rect(1, 2, 3, 4));
}

}  // namespace
