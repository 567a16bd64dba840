/*
 * Writes and reads a path as a header followed by records of tag, body length and body. The writer
 * puts a zero where the length goes and fills it in once the body is written; the reader works out
 * the body's end first, takes the fields it knows and then jumps to that end. Both set bounds in
 * BeginPath, which has to come first because points are stored relative to them.
 */
#include "formats/tagged.h"

#include <cstring>

#include "base/exception.h"
#include "kavrel.h"

namespace kav {
namespace {

constexpr char Magic[4] = {'K', 'V', 'P', 'D'};
// Writer and reader both loop over this array, so its order is the order of the flags in the data.
// Flag bits outside it are not stored and come back as zero.
constexpr unsigned int StoredKnotBits[4] = {knot_bits::Selected, knot_bits::Smooth,
                                            knot_bits::ForwardOut, knot_bits::BackwardOut};

}  // namespace

int TagWriter::BeginRecord(int tag) {
  WriteShort(tag);
  const int lengthAt = GetLength();
  WriteInt(0);
  return lengthAt;
}

// The length leaves out its own four bytes: with lengthAt 30 and an empty body, writing stands at
// 34 and 34 - 30 - 4 gives 0.
void TagWriter::EndRecord(int lengthAt) { WriteInt(GetLength() - lengthAt - 4, lengthAt); }

void TagWriter::BeginPath(const Rect& pathBounds) {
  if (pathBounds.IsEmpty()) Fail(KV_ERROR_EMPTY_RECT);
  bounds = pathBounds;
  Write(Magic, 4);
  WriteInt(0);  // reserved
  WriteInt(TagVersion);
  WriteRect(bounds);
}

void TagWriter::EndPath() { EndRecord(BeginRecord(TagEndPath)); }

void TagWriter::BeginSubGroup(bool selected) {
  const int at = BeginRecord(TagBeginSubGroup);
  WriteBool(selected);
  EndRecord(at);
}

void TagWriter::EndSubGroup() { EndRecord(BeginRecord(TagEndSubGroup)); }

void TagWriter::BeginCurve(bool selected, bool closed) {
  const int at = BeginRecord(TagBeginCurve);
  WriteBool(selected);
  WriteBool(closed);
  EndRecord(at);
}

void TagWriter::WriteKnot(const FPoint& backward, const FPoint& anchor, const FPoint& forward,
                          unsigned int flags) {
  const int at = BeginRecord(TagKnot);
  for (unsigned int bit : StoredKnotBits) WriteBool((flags & bit) != 0);
  WritePoint(backward);
  WritePoint(anchor);
  WritePoint(forward);
  EndRecord(at);
}

int TagReader::BeginRecord(std::int64_t& end) {
  const int tag = ReadShort();
  const std::int32_t n = ReadInt();
  // The sum is taken in 64 bits, so a huge length cannot wrap round. At position 34, a length of
  // -5 gives 29, which EndRecord refuses as malformed.
  end = std::int64_t(position) + n;
  return tag;
}

void TagReader::EndRecord(std::int64_t end) {
  // A body shorter than what this reader takes from it is malformed; the
  // rest of a longer one belongs to a later writer and is passed over.
  if (end < position) Fail(KV_ERROR_MALFORMED);
  if (end > size) Fail(KV_ERROR_TRUNCATED);
  position = int(end);
}

void TagReader::BeginPath(Rect& pathBounds) {
  char magic[4];
  Read(magic, 4);
  if (std::memcmp(magic, Magic, 4) != 0) Fail(KV_ERROR_MALFORMED);
  ReadInt();  // reserved
  // A later writer that only lengthens records must keep this version number, or the data is
  // refused here.
  if (ReadInt() > TagVersion) Fail(KV_ERROR_NEWER_VERSION);
  bounds = ReadRect();
  pathBounds = bounds;
}

void TagReader::EndPath() {
  std::int64_t end;
  if (BeginRecord(end) != TagEndPath) Fail(KV_ERROR_MALFORMED);
  EndRecord(end);
}

bool TagReader::AtSubGroup() { return PeekShort() == TagBeginSubGroup; }
bool TagReader::AtCurve() { return PeekShort() == TagBeginCurve; }
bool TagReader::AtKnot() { return PeekShort() == TagKnot; }

void TagReader::BeginSubGroup() {
  EnterSubGroup();
  std::int64_t end;
  // The tag is not compared here, unlike in BeginCurve; the caller must have asked AtSubGroup
  // first.
  BeginRecord(end);
  openSubGroups_.push_back(ReadBool());
  EndRecord(end);
}

void TagReader::EndSubGroup(bool& selected) {
  if (openSubGroups_.empty()) Fail(KV_ERROR_ORDER);
  selected = openSubGroups_.back();
  openSubGroups_.pop_back();
  LeaveSubGroup();
  std::int64_t end;
  BeginRecord(end);
  EndRecord(end);
}

void TagReader::BeginCurve() {
  std::int64_t end;
  if (BeginRecord(end) != TagBeginCurve) Fail(KV_ERROR_MALFORMED);
  curveSelected_ = ReadBool();
  curveClosed_ = ReadBool();
  EndRecord(end);
}

void TagReader::EndCurve(bool& selected, bool& closed, bool& joinEnds) {
  selected = curveSelected_;
  closed = curveClosed_;
  joinEnds = false;
}

void TagReader::ReadKnot(FPoint& backward, FPoint& anchor, FPoint& forward, unsigned int& flags) {
  std::int64_t end;
  BeginRecord(end);
  unsigned int bits = 0;
  for (unsigned int bit : StoredKnotBits) bits |= ReadBool() ? bit : 0;
  const FPoint b = ReadPoint();
  const FPoint a = ReadPoint();
  const FPoint f = ReadPoint();
  EndRecord(end);
  // The outputs are set only once the whole record has been accepted, so a failure leaves the
  // caller's values alone.
  backward = b;
  anchor = a;
  forward = f;
  flags = bits;
}

}  // namespace kav
