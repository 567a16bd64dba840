// The format functions: each builds its writer or reader for one call and
// runs the path's walk through it.
#include "formats/illustrator.h"
#include "formats/path_bytes.h"
#include "formats/table.h"
#include "formats/tagged.h"
#include "interface/boundary.h"

namespace {

using kav::Guard;
using kav::Path;
using kav::Unwrap;

// Writer alone decides the format, and flags choose the curves. The count fits a later WriteBytes
// only with the same Writer, the same flags and an unchanged path.
template <class Writer>
int CountBytes(KVPATH path, int flags, int* size) {
  // The kav:: prefix picks the library's template; this wrapper has the same name.
  return Guard([&] { *size = kav::CountBytes<Writer>(*Unwrap<Path>(path), kav::FindFlags(flags)); },
               path, size);
}

// Nothing is tested here but the two pointers; bufferSize goes on to the library as the host gave
// it.
template <class Writer>
int WriteBytes(KVPATH path, int flags, void* buffer, int bufferSize) {
  return Guard(
      [&] {
        kav::WriteBytes<Writer>(*Unwrap<Path>(path), kav::FindFlags(flags), buffer, bufferSize);
      },
      path, buffer);
}

// The data pointer must be non-null even when size is 0, since Guard tests it before the size is
// looked at.
template <class Reader>
int ReadBytes(KVPATH path, const void* data, int size) {
  return Guard([&] { kav::ReadBytes<Reader>(*Unwrap<Path>(path), data, size); }, path, data);
}

}  // namespace

extern "C" {

// Each format has the same three calls: ask for the size, write into a buffer of at least that
// size, and read such bytes back into a path.
KV_API int KV_CALL KVPathToTableSize(KVPATH path, int flags, int* size) {
  return CountBytes<kav::TableWriter>(path, flags, size);
}
KV_API int KV_CALL KVPathToTable(KVPATH path, int flags, void* buffer, int bufferSize) {
  return WriteBytes<kav::TableWriter>(path, flags, buffer, bufferSize);
}
KV_API int KV_CALL KVTableToPath(KVPATH path, const void* data, int size) {
  return ReadBytes<kav::TableReader>(path, data, size);
}

KV_API int KV_CALL KVPathToTagSize(KVPATH path, int flags, int* size) {
  return CountBytes<kav::TagWriter>(path, flags, size);
}
KV_API int KV_CALL KVPathToTag(KVPATH path, int flags, void* buffer, int bufferSize) {
  return WriteBytes<kav::TagWriter>(path, flags, buffer, bufferSize);
}
KV_API int KV_CALL KVTagToPath(KVPATH path, const void* data, int size) {
  return ReadBytes<kav::TagReader>(path, data, size);
}

KV_API int KV_CALL KVPathToAISize(KVPATH path, int flags, int* size) {
  return CountBytes<kav::AIWriter>(path, flags, size);
}
KV_API int KV_CALL KVPathToAI(KVPATH path, int flags, void* buffer, int bufferSize) {
  return WriteBytes<kav::AIWriter>(path, flags, buffer, bufferSize);
}
KV_API int KV_CALL KVAIToPath(KVPATH path, const void* data, int size) {
  return ReadBytes<kav::AIReader>(path, data, size);
}

}  // extern "C"
