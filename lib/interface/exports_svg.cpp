// The SVG functions, in the calling pattern of the other formats.
#include "formats/path_bytes.h"
#include "formats/svg.h"
#include "interface/boundary.h"

using kav::Guard;
using kav::Path;
using kav::Unwrap;

extern "C" {

// Ask with the flags that KVPathToSVG will get and leave the path unchanged in between, or the
// count may not fit.
KV_API int KV_CALL KVPathToSVGSize(KVPATH path, int flags, int* size) {
  return Guard(
      [&] { *size = kav::CountBytes<kav::SVGWriter>(*Unwrap<Path>(path), kav::FindFlags(flags)); },
      path, size);
}
// The buffer should hold at least the bytes that KVPathToSVGSize reported.
KV_API int KV_CALL KVPathToSVG(KVPATH path, int flags, void* buffer, int bufferSize) {
  return Guard(
      [&] {
        kav::WriteBytes<kav::SVGWriter>(*Unwrap<Path>(path), kav::FindFlags(flags), buffer,
                                        bufferSize);
      },
      path, buffer);
}
// Null data fails even with a size of 0.
KV_API int KV_CALL KVSVGToPath(KVPATH path, const void* data, int size) {
  return Guard([&] { kav::ReadBytes<kav::SVGReader>(*Unwrap<Path>(path), data, size); }, path,
               data);
}

}  // extern "C"
