// The buffer sides of the writers and readers: the caller's bytes, and the
// primitive encodings the formats share. Every integer is big-endian; 8.24
// fixed point carries coordinates relative to the bounds.
#pragma once

#include <cstdint>

#include "model/path_to.h"

namespace kav {

// A writer into the caller's buffer. Without a buffer it only counts, and a
// counting pass measures exactly what a writing pass produces.
class PathToBuffer : public PathTo {
 public:
  // Without this call the writer only counts. A null buffer counts too.
  void SetBuffer(void* bytes, int bufferCapacity) noexcept;
  int GetLength() const noexcept { return length; }

  // at < 0 appends count bytes: code 4 before anything is copied when the
  // buffer cannot take them all, and the length grows by count whether or
  // not a buffer is set. at >= 0 overwrites count bytes produced earlier and
  // leaves the length alone; while counting it does nothing. A length that
  // would pass the largest int fails with code 4 too: no buffer an int can
  // describe would hold it.
  void Write(const void* bytes, int count, int at = -1);
  void WriteInt(std::int32_t value, int at = -1);
  void WriteShort(int value);
  void WriteChar(int value);
  void WriteBool(bool flag);
  void WriteRect(const Rect& rect);
  void WriteFixed(double value);
  // The point as fractions of the bounds' width and height.
  void WritePoint(const FPoint& point);

  // The 8.24 bytes of value: a signed byte of whole units, then 24 bits of
  // fraction. Values below −16 stick to −16, values from 16 up to the largest
  // fraction below 16, and NaN, which has no nearer end, to 0.
  static void EncodeFixed(double value, unsigned char out[4]) noexcept;

  unsigned char* buffer = nullptr;
  int capacity = 0;
  int length = 0;
};

// A reader of the caller's bytes. It never looks outside data[0, size), and
// position only advances, never beyond size.
class BufferToPath : public ToPath {
 public:
  // A negative size reads as no bytes.
  void SetBuffer(const void* bytes, int dataSize) noexcept;
  const unsigned char* Current() const noexcept { return data + position; }
  int Remaining() const noexcept { return size - position; }

  // Code 5 when fewer than count bytes are left; Skip then moves nothing.
  void Peek(void* out, int count) const;
  void Skip(int count);
  void Read(void* out, int count);
  std::int32_t ReadInt();
  int ReadShort();
  int PeekShort() const;
  int ReadChar();
  bool ReadBool();
  Rect ReadRect();
  double ReadFixed();
  FPoint ReadPoint();

  // Whole units below −16 read as −16 and above 15 as the largest value
  // below 16, the ends the writer sticks to, so that what is read is
  // written back as the same bytes.
  static double DecodeFixed(const unsigned char in[4]) noexcept;

  const unsigned char* data = nullptr;
  int size = 0;
  int position = 0;
};

}  // namespace kav
