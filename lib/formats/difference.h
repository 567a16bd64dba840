// Differences between two states of a path, on the bytes of their path
// tables: the longest common beginning and end are left out, the differing
// middles of both tables kept, so either state can be spliced back from the
// other. The header is four native-order 32-bit ints: prefix P, suffix S,
// before length B, after length A; the before middle (B − P − S bytes) and
// the after middle (A − P − S bytes) follow.
#pragma once

namespace kav {

constexpr int DifferenceHeaderSize = 16;

// The before table lies at buffer + 16 (beforeLength bytes) and the after
// table right behind it. Turns them, in place, into their difference at
// buffer and returns its size: 0 when the tables are identical.
int CompactDifference(char* buffer, int beforeLength, int afterLength);

// A difference whose header has been checked against the bytes given.
struct Difference {
  int prefix, suffix, before, after;
  const char* beforeMiddle;
  const char* afterMiddle;

  // Undo rebuilds the before state from the after state, redo the reverse.
  int SourceLength(bool undo) const { return undo ? after : before; }
  int TargetLength(bool undo) const { return undo ? before : after; }
  // Fails with KV_ERROR_MALFORMED when the source is not of the length the difference leads
  // away from: nothing else ties a source to a difference, and the target's
  // length is only bounded by the source's once this holds.
  void CheckSource(bool undo, int sourceLength) const;
};

// Fails with KV_ERROR_TRUNCATED when size is shorter than the header, and with KV_ERROR_MALFORMED
// when the lengths are negative, the prefix and suffix overlap the shorter table, or the middles
// reach past size.
Difference ReadDifference(const void* data, int size);

// table holds the source state's table (sourceLength bytes) in room for at
// least max(sourceLength, target length) bytes; rebuilds the target table in
// place. Fails with KV_ERROR_MALFORMED, before touching the table, when the source is not of
// the length the difference leads away from.
void SpliceDifference(const Difference& d, bool undo, char* table, int sourceLength);

}  // namespace kav
