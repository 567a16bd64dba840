#include "formats/buffers.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "base/exception.h"
#include "kavrel.h"

namespace kav {
namespace {

constexpr double FixedOne = 16777216.0;  // 2^24
// The whole units an 8.24 number holds: values from −16 up to, not
// including, 16.
constexpr int FixedLowest = -16;
constexpr int FixedHighest = 15;
constexpr std::uint32_t FixedLargestFraction = 0xFFFFFF;

// Width of a span of ints, in doubles so that no int subtraction overflows.
double Extent(int low, int high) noexcept { return double(high) - double(low); }

}  // namespace

void PathToBuffer::SetBuffer(void* bytes, int bufferCapacity) noexcept {
  buffer = static_cast<unsigned char*>(bytes);
  capacity = bufferCapacity;
}

void PathToBuffer::Write(const void* bytes, int count, int at) {
  if (count < 0) Fail(KV_ERROR_UNEXPECTED);
  if (at >= 0) {
    // Only bytes already produced are patched; they lie inside the buffer.
    if (std::int64_t(at) + count > length) Fail(KV_ERROR_UNEXPECTED);
    if (buffer != nullptr && count > 0) std::memcpy(buffer + at, bytes, size_t(count));
    return;
  }
  const std::int64_t end = std::int64_t(length) + count;
  if (end > INT_MAX) Fail(KV_ERROR_BUFFER_TOO_SMALL);
  if (buffer != nullptr) {
    if (end > capacity) Fail(KV_ERROR_BUFFER_TOO_SMALL);
    if (count > 0) std::memcpy(buffer + length, bytes, size_t(count));
  }
  length = int(end);
}

void PathToBuffer::WriteInt(std::int32_t value, int at) {
  const std::uint32_t v = std::uint32_t(value);
  const unsigned char bytes[4] = {
      static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
      static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
  Write(bytes, 4, at);
}

void PathToBuffer::WriteShort(int value) {
  const unsigned char bytes[2] = {static_cast<unsigned char>(unsigned(value) >> 8),
                                  static_cast<unsigned char>(value)};
  Write(bytes, 2);
}

void PathToBuffer::WriteChar(int value) {
  const unsigned char byte = static_cast<unsigned char>(value);
  Write(&byte, 1);
}

void PathToBuffer::WriteBool(bool flag) { WriteChar(flag ? 1 : 0); }

void PathToBuffer::WriteRect(const Rect& rect) {
  WriteInt(rect.left);
  WriteInt(rect.top);
  WriteInt(rect.right);
  WriteInt(rect.bottom);
}

void PathToBuffer::EncodeFixed(double value, unsigned char out[4]) noexcept {
  int whole = 0;
  std::uint32_t fraction = 0;
  const double low = std::floor(value);
  if (low < FixedLowest) {
    whole = FixedLowest;
  } else if (low > FixedHighest) {
    whole = FixedHighest;
    fraction = FixedLargestFraction;
  } else if (low == low) {
    whole = int(low);
    // trunc((value − low)·2^24) as floor(value·2^24) − low·2^24: every step
    // is exact, so no rounding of value − low can push the fraction to 2^24,
    // and the bytes do not depend on the precision of the arithmetic.
    fraction = std::uint32_t(std::floor(value * FixedOne) - low * FixedOne);
  }
  out[0] = static_cast<unsigned char>(whole);
  out[1] = static_cast<unsigned char>(fraction >> 16);
  out[2] = static_cast<unsigned char>(fraction >> 8);
  out[3] = static_cast<unsigned char>(fraction);
}

void PathToBuffer::WriteFixed(double value) {
  unsigned char bytes[4];
  EncodeFixed(value, bytes);
  Write(bytes, 4);
}

void PathToBuffer::WritePoint(const FPoint& point) {
  WriteFixed((point.x - bounds.left) / Extent(bounds.left, bounds.right));
  WriteFixed((point.y - bounds.top) / Extent(bounds.top, bounds.bottom));
}

void BufferToPath::SetBuffer(const void* bytes, int dataSize) noexcept {
  data = static_cast<const unsigned char*>(bytes);
  size = bytes != nullptr && dataSize > 0 ? dataSize : 0;
  position = 0;
}

void BufferToPath::Peek(void* out, int count) const {
  if (count < 0) Fail(KV_ERROR_UNEXPECTED);
  if (count > size - position) Fail(KV_ERROR_TRUNCATED);
  if (count > 0) std::memcpy(out, data + position, size_t(count));
}

void BufferToPath::Skip(int count) {
  if (count < 0) Fail(KV_ERROR_UNEXPECTED);
  if (count > size - position) Fail(KV_ERROR_TRUNCATED);
  position += count;
}

void BufferToPath::Read(void* out, int count) {
  Peek(out, count);
  position += count;
}

std::int32_t BufferToPath::ReadInt() {
  unsigned char b[4];
  Read(b, 4);
  return std::int32_t(std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 |
                      std::uint32_t(b[2]) << 8 | b[3]);
}

int BufferToPath::PeekShort() const {
  unsigned char b[2];
  Peek(b, 2);
  return std::int16_t(std::uint16_t(b[0] << 8 | b[1]));
}

int BufferToPath::ReadShort() {
  const int value = PeekShort();
  position += 2;
  return value;
}

int BufferToPath::ReadChar() {
  unsigned char b;
  Read(&b, 1);
  return static_cast<signed char>(b);
}

bool BufferToPath::ReadBool() { return ReadChar() != 0; }

Rect BufferToPath::ReadRect() {
  Rect r;
  r.left = ReadInt();
  r.top = ReadInt();
  r.right = ReadInt();
  r.bottom = ReadInt();
  return r;
}

// Whole units beyond what the writer can put stick to its ends, as the
// writer's own values do: otherwise a point read from such bytes would move
// when the path is written and read again.
double BufferToPath::DecodeFixed(const unsigned char in[4]) noexcept {
  const int whole = static_cast<signed char>(in[0]);
  if (whole < FixedLowest) return FixedLowest;
  if (whole > FixedHighest) return FixedHighest + FixedLargestFraction / FixedOne;
  const std::uint32_t fraction = (std::uint32_t(in[1]) << 16 | in[2] << 8 | in[3]) & 0xFFFFFF;
  return whole + fraction / FixedOne;
}

double BufferToPath::ReadFixed() {
  unsigned char b[4];
  Read(b, 4);
  return DecodeFixed(b);
}

namespace {

// The path coordinate of fraction v of the extent from low to high. The
// writer truncates (x − low) / extent to 24 bits, and in wide bounds the
// plain product can land just outside v's step, so x then moves to the
// nearest coordinate that writes back as v, found by halving towards the
// middle of the step: a path read from these bytes writes the same bytes.
double Unfixed(double v, int low, int high) noexcept {
  const double extent = Extent(low, high);
  const double x = extent * v + low;
  auto writesBack = [&](double at) {
    unsigned char bytes[4];
    PathToBuffer::EncodeFixed((at - low) / extent, bytes);
    return BufferToPath::DecodeFixed(bytes) == v;
  };
  if (extent == 0 || !std::isfinite(x) || writesBack(x)) return x;
  double bad = x, good = extent * (v + 0x1p-25) + low;
  if (!writesBack(good)) return x;
  for (int i = 0; i < 64 && bad != good; ++i) {
    const double mid = bad + (good - bad) / 2;
    if (mid == bad || mid == good) break;
    (writesBack(mid) ? good : bad) = mid;
  }
  return good;
}

}  // namespace

FPoint BufferToPath::ReadPoint() {
  const double x = ReadFixed();
  const double y = ReadFixed();
  return {Unfixed(x, bounds.left, bounds.right), Unfixed(y, bounds.top, bounds.bottom)};
}

}  // namespace kav
