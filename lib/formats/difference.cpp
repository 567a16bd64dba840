/*
 * Stores an edit between two byte tables as the part that changed, and turns either table into the
 * other. CompactDifference measures the shared ends and packs header and middles over its own
 * input; ReadDifference checks such a record and points into it; SpliceDifference then swaps one
 * middle for the other inside a table. Splicing relies on the length checks made while reading.
 */
#include "formats/difference.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/exception.h"
#include "kavrel.h"

namespace kav {
namespace {

// Copying bytewise lets the header sit at any alignment.
void PutInt(char* at, std::int32_t v) { std::memcpy(at, &v, sizeof v); }
std::int32_t GetInt(const char* at) {
  std::int32_t v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// Eight bytes at a time while they agree, then byte by byte: tables of
// long paths share megabytes.
int CommonPrefix(const char* a, const char* b, int limit) {
  int n = 0;
  for (; n + 8 <= limit; n += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (x != y) break;
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

// The same backwards from the ends aEnd and bEnd.
int CommonSuffix(const char* aEnd, const char* bEnd, int limit) {
  int n = 0;
  for (; n + 8 <= limit; n += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, aEnd - n - 8, 8);
    std::memcpy(&y, bEnd - n - 8, 8);
    if (x != y) break;
  }
  while (n < limit && aEnd[-1 - n] == bEnd[-1 - n]) ++n;
  return n;
}

}  // namespace

int CompactDifference(char* buffer, int beforeLength, int afterLength) {
  const int B = beforeLength, A = afterLength;
  const char* before = buffer + DifferenceHeaderSize;
  const char* after = before + B;
  const int shorter = std::min(A, B);
  const int P = CommonPrefix(before, after, shorter);
  if (P == A && B == A) return 0;
  // The limit keeps the suffix off bytes the prefix already claimed: "aa" to "aaa" gives P = 2, S
  // = 0 and an after middle of one byte.
  const int S = CommonSuffix(before + B, after + A, shorter - P);
  // Both middles move towards lower addresses and may overlap their source.
  const int beforeMiddle = B - P - S, afterMiddle = A - P - S;
  // The before middle must move first, since the after middle's destination can cover it.
  std::memmove(buffer + DifferenceHeaderSize, before + P, std::size_t(beforeMiddle));
  std::memmove(buffer + DifferenceHeaderSize + beforeMiddle, after + P, std::size_t(afterMiddle));
  PutInt(buffer, P);
  PutInt(buffer + 4, S);
  PutInt(buffer + 8, B);
  PutInt(buffer + 12, A);
  return DifferenceHeaderSize + beforeMiddle + afterMiddle;
}

Difference ReadDifference(const void* data, int size) {
  if (size < DifferenceHeaderSize) Fail(KV_ERROR_TRUNCATED);
  const char* bytes = static_cast<const char*>(data);
  Difference d;
  d.prefix = GetInt(bytes);
  d.suffix = GetInt(bytes + 4);
  d.before = GetInt(bytes + 8);
  d.after = GetInt(bytes + 12);
  if (d.prefix < 0 || d.suffix < 0 || d.before < 0 || d.after < 0) Fail(KV_ERROR_MALFORMED);
  // Summed in 64 bits, as two large ints from the header could overflow.
  const std::int64_t shared = std::int64_t(d.prefix) + d.suffix;
  if (shared > std::min(d.before, d.after)) Fail(KV_ERROR_MALFORMED);
  const std::int64_t middles = (d.before - shared) + (d.after - shared);
  if (DifferenceHeaderSize + middles > size) Fail(KV_ERROR_MALFORMED);
  // The middles stay in the caller's bytes, which must outlive the Difference.
  d.beforeMiddle = bytes + DifferenceHeaderSize;
  d.afterMiddle = d.beforeMiddle + (d.before - shared);
  return d;
}

void Difference::CheckSource(bool undo, int sourceLength) const {
  if (sourceLength != SourceLength(undo)) Fail(KV_ERROR_MALFORMED);
}

void SpliceDifference(const Difference& d, bool undo, char* table, int sourceLength) {
  d.CheckSource(undo, sourceLength);
  const int T = d.TargetLength(undo), S = d.suffix;
  // The suffix moves before the middle is written, or a longer middle would overwrite it: from 7
  // bytes to 8 with P = S = 3, it shifts from offset 4 to 5, and the new middle fills 3 and 4.
  std::memmove(table + T - S, table + sourceLength - S, std::size_t(S));
  const char* middle = undo ? d.beforeMiddle : d.afterMiddle;
  std::memcpy(table + d.prefix, middle, std::size_t(T - d.prefix - S));
}

}  // namespace kav
