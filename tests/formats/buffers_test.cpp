// The byte primitives every format shares: big-endian integers, 8.24 fixed
// point, points relative to the bounds, and the bounds of both buffers.
#include "formats/buffers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "base/dim_ptr.h"
#include "kavrel.h"
#include "walk.h"

namespace {

using kav::BufferToPath;
using kav::FPoint;
using kav::PathToBuffer;
using kav::Rect;
using kavtest::CodeOf;
using kavtest::Hex;

std::string Written(void (*write)(PathToBuffer&)) {
  PathToBuffer counter;
  write(counter);
  std::string bytes(size_t(counter.GetLength()), '\0');
  PathToBuffer w;
  w.SetBuffer(&bytes[0], int(bytes.size()));
  write(w);
  EXPECT_EQ(w.GetLength(), counter.GetLength());
  return Hex(bytes);
}

TEST(FixedPoint, EncodesWholeUnitsAndTwentyFourFractionBits) {
  const struct {
    double value;
    const char* bytes;
  } cases[] = {
      {0.5, "00 80 00 00"},  // worked examples of the 8.24 form
      {-0.25, "FF C0 00 00"},
      {20.0, "0F FF FF FF"},   // above the range: the largest value below 16
      {-20.0, "F0 00 00 00"},  // below: −16
      {1.0, "01 00 00 00"},
      {0.0, "00 00 00 00"},
      {15.999999999, "0F FF FF FF"},
      {16.0, "0F FF FF FF"},
      {-16.0, "F0 00 00 00"},
      {-16.5, "F0 00 00 00"},
      {std::ldexp(1.0, -24), "00 00 00 01"},
      {-std::ldexp(1.0, -24), "FF FF FF FF"},
      // value − floor(value) rounds to 1 in doubles; the fraction stays 24 bits
      {-1e-20, "FF FF FF FF"},
      // exactly (1 − 2^−24 − 2^−60)·2^24 = 2^24 − 1 − 2^−36, truncated 2^24 − 2; a rounded
      // value − floor(value) would give FF FF FF FF
      {-std::ldexp(1.0, -24) - std::ldexp(1.0, -60), "FF FF FF FE"},
      {1e300, "0F FF FF FF"},
      {-std::numeric_limits<double>::infinity(), "F0 00 00 00"},
      {std::numeric_limits<double>::quiet_NaN(), "00 00 00 00"},  // no nearer end: 0
  };
  for (const auto& c : cases) {
    unsigned char out[4];
    PathToBuffer::EncodeFixed(c.value, out);
    EXPECT_EQ(Hex(std::string(reinterpret_cast<char*>(out), 4)), c.bytes) << c.value;
  }
}

TEST(FixedPoint, ReadsBackWithinOneStep) {
  const double step = std::ldexp(1.0, -24);
  for (double v : {0.0, 0.5, -0.25, 0.123456789, -3.75, 15.5, -15.9999, 7.0 / 3.0}) {
    unsigned char bytes[4];
    PathToBuffer::EncodeFixed(v, bytes);
    const double back = BufferToPath::DecodeFixed(bytes);
    EXPECT_LE(back, v) << v;  // truncation toward minus infinity
    EXPECT_LT(v - back, step) << v;
  }
}

TEST(PathToBuffer, WritesBigEndianAndPointsRelativeToTheBounds) {
  EXPECT_EQ(Written([](PathToBuffer& w) { w.WriteInt(0x01020304); }), "01 02 03 04");
  EXPECT_EQ(Written([](PathToBuffer& w) { w.WriteInt(-2); }), "FF FF FF FE");
  EXPECT_EQ(Written([](PathToBuffer& w) { w.WriteShort(0x12345678); }), "56 78");
  EXPECT_EQ(Written([](PathToBuffer& w) { w.WriteShort(-1); }), "FF FF");
  EXPECT_EQ(Written([](PathToBuffer& w) { w.WriteChar(0x1FF); }), "FF");
  EXPECT_EQ(Written([](PathToBuffer& w) { w.WriteBool(true), w.WriteBool(false); }), "01 00");
  EXPECT_EQ(Written([](PathToBuffer& w) { w.WriteRect(Rect(1, -1, 600, 0x10000)); }),
            "00 00 00 01 FF FF FF FF 00 00 02 58 00 01 00 00");
  // Top-left corner gives two zeros, bottom-right two ones, the centre halves.
  EXPECT_EQ(Written([](PathToBuffer& w) {
              w.bounds = Rect(100, 50, 700, 450);
              w.WritePoint(FPoint(100, 50));
              w.WritePoint(FPoint(700, 450));
              w.WritePoint(FPoint(400, 250));
            }),
            "00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 00 80 00 00 00 80 00 00");
  // The patch at an offset replaces bytes written earlier, length unchanged.
  EXPECT_EQ(Written([](PathToBuffer& w) {
              w.WriteShort(7);
              w.WriteInt(0);
              w.WriteChar(9);
              w.WriteInt(0x0A0B0C0D, 2);
              EXPECT_EQ(w.GetLength(), 7);
            }),
            "00 07 0A 0B 0C 0D 09");
}

TEST(PathToBuffer, NeverWritesBeyondItsCapacity) {
  const struct {
    int capacity;
    int code;
  } cases[] = {
      {8, 0},
      {7, KV_ERROR_BUFFER_TOO_SMALL},
      {0, KV_ERROR_BUFFER_TOO_SMALL},
      {-1, KV_ERROR_BUFFER_TOO_SMALL},
      {INT_MIN, KV_ERROR_BUFFER_TOO_SMALL},
  };
  for (const auto& c : cases) {
    unsigned char bytes[16];
    std::memset(bytes, 0xEE, sizeof bytes);
    PathToBuffer w;
    w.SetBuffer(bytes, c.capacity);
    const int code = CodeOf([&] {
      w.WriteInt(0x11111111);
      w.WriteInt(0x22222222);
    });
    EXPECT_EQ(code, c.code) << c.capacity;
    const int written = c.capacity >= 8 ? 8 : c.capacity >= 4 ? 4 : 0;
    EXPECT_EQ(w.GetLength(), written) << c.capacity;  // the failed write counts nothing
    for (int i = written; i < 16; ++i) EXPECT_EQ(bytes[i], 0xEE) << c.capacity << " at " << i;
  }
  // A capacity far above what is written takes the bytes and nothing more.
  unsigned char bytes[6];
  std::memset(bytes, 0xEE, sizeof bytes);
  PathToBuffer w;
  w.SetBuffer(bytes, INT_MAX);
  w.WriteInt(1);
  EXPECT_EQ(Hex(std::string(reinterpret_cast<char*>(bytes), 6)), "00 00 00 01 EE EE");
}

TEST(PathToBuffer, LengthStopsAtTheLargestIntInsteadOfWrapping) {
  PathToBuffer counter;  // counting reads no bytes, so none need to exist
  const char byte = 0;
  counter.Write(&byte, INT_MAX - 1);
  counter.Write(&byte, 1);
  EXPECT_EQ(counter.GetLength(), INT_MAX);
  EXPECT_EQ(CodeOf([&] { counter.Write(&byte, 1); }), KV_ERROR_BUFFER_TOO_SMALL);
  EXPECT_EQ(CodeOf([&] { counter.WriteInt(0); }), KV_ERROR_BUFFER_TOO_SMALL);
  EXPECT_EQ(counter.GetLength(), INT_MAX);
}

TEST(PathToBuffer, PatchesOnlyBytesAlreadyProduced) {
  unsigned char bytes[8] = {};
  PathToBuffer w;
  w.SetBuffer(bytes, 8);
  w.WriteShort(1);
  EXPECT_NE(CodeOf([&] { w.WriteInt(5, 0); }), 0);  // would reach past the 2 bytes written
  EXPECT_EQ(bytes[2], 0);
  PathToBuffer counter;
  counter.WriteInt(0);
  counter.WriteInt(5, 0);  // counting: nothing to patch, length unchanged
  EXPECT_EQ(counter.GetLength(), 4);
}

TEST(BufferToPath, ReadsSignExtendedBigEndian) {
  const unsigned char bytes[] = {0xFF, 0xFF, 0xFF, 0xFE, 0x80, 0x01, 0x7F, 0x80, 0x00,
                                 0x02, 0x00, 0x80, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x00};
  BufferToPath r;
  r.SetBuffer(bytes, sizeof bytes);
  EXPECT_EQ(r.ReadInt(), -2);
  EXPECT_EQ(r.PeekShort(), -32767);
  EXPECT_EQ(r.ReadShort(), -32767);
  EXPECT_EQ(r.ReadChar(), 127);
  EXPECT_EQ(r.ReadChar(), -128);
  EXPECT_FALSE(r.ReadBool());
  EXPECT_TRUE(r.ReadBool());  // any non-zero byte
  r.bounds = Rect(0, 0, 600, 400);
  const FPoint p = r.ReadPoint();
  EXPECT_EQ(p, FPoint(300.0, -100.0));
  EXPECT_EQ(r.Remaining(), 0);
}

TEST(BufferToPath, RefusesToLookPastTheData) {
  const unsigned char bytes[6] = {1, 2, 3, 4, 5, 6};
  BufferToPath r;
  r.SetBuffer(bytes, 5);  // the sixth byte is not part of the data
  unsigned char out[8];
  EXPECT_EQ(CodeOf([&] { r.Peek(out, 6); }), KV_ERROR_TRUNCATED);
  r.Skip(2);
  EXPECT_EQ(CodeOf([&] { r.ReadInt(); }), KV_ERROR_TRUNCATED);
  EXPECT_EQ(r.position, 2);  // a failed read consumes nothing
  EXPECT_EQ(CodeOf([&] { r.Skip(4); }), KV_ERROR_TRUNCATED);
  EXPECT_EQ(r.position, 2);
  EXPECT_EQ(CodeOf([&] { r.Skip(INT_MAX); }), KV_ERROR_TRUNCATED);
  r.Read(out, 3);
  EXPECT_EQ(r.Current(), bytes + 5);
  EXPECT_EQ(CodeOf([&] { r.ReadChar(); }), KV_ERROR_TRUNCATED);
  EXPECT_EQ(CodeOf([&] { r.PeekShort(); }), KV_ERROR_TRUNCATED);

  BufferToPath none;
  none.SetBuffer(bytes, -3);  // a negative size is no data
  EXPECT_EQ(CodeOf([&] { none.ReadChar(); }), KV_ERROR_TRUNCATED);
}

class Nested : public kav::ToPath {
 public:
  void BeginSubGroup() override { EnterSubGroup(); }
  void EndSubGroup(bool&) override { LeaveSubGroup(); }
};

TEST(ToPath, RefusesSubGroupsNestedDeeperThanTheLimit) {
  Nested r;
  for (int i = 0; i < kav::ToPath::MaxNesting; ++i) r.BeginSubGroup();
  EXPECT_EQ(r.Nesting(), 1000);
  EXPECT_EQ(CodeOf([&] { r.BeginSubGroup(); }), KV_ERROR_MALFORMED);
  bool selected;
  r.EndSubGroup(selected);
  r.BeginSubGroup();  // one level freed is one level usable again
  for (int i = 0; i < kav::ToPath::MaxNesting; ++i) r.EndSubGroup(selected);
  EXPECT_EQ(CodeOf([&] { r.EndSubGroup(selected); }), KV_ERROR_ORDER);
}

TEST(DimPtr, HoldsZeroedBytesUntilReleased) {
  kav::DimPtr<char> bytes(5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bytes[size_t(i)], 0);
  char* raw = bytes.release();
  EXPECT_FALSE(bytes);
  delete[] raw;
}

}  // namespace
