// A whole path in one of the formats, as its writers and readers take it:
// a counting pass tells the size, a second pass writes exactly that many
// bytes; a reader fills the path from the caller's bytes.
#pragma once

#include "formats/buffers.h"
#include "model/path.h"

namespace kav {

template <class Writer>
int CountBytes(const Path& path, FindFlags flags) {
  Writer writer;
  path.Write(writer, flags);
  return writer.GetLength();
}

// KV_ERROR_BUFFER_TOO_SMALL when the buffer cannot take it all; nothing beyond capacity is
// touched.
template <class Writer>
void WriteBytes(const Path& path, FindFlags flags, void* buffer, int capacity) {
  Writer writer;
  writer.SetBuffer(buffer, capacity);
  path.Write(writer, flags);
}

template <class Reader>
void ReadBytes(Path& path, const void* data, int size) {
  Reader reader;
  reader.SetBuffer(data, size);
  path.Read(reader);
}

}  // namespace kav
