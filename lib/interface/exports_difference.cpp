/*
 * Turns the change between two states of a path into bytes and applies those bytes again later.
 * The host asks KVDifferenceSize for the size, lets KVCreateDifference fill a buffer of that size,
 * and passes the bytes to KVUndoRedoPath.
 */
#include "formats/path_difference.h"
#include "interface/boundary.h"
#include "model/path.h"

using kav::Guard;
using kav::Path;
using kav::Unwrap;

extern "C" {

KV_API int KV_CALL KVDifferenceSize(KVPATH before, KVPATH after, int* size) {
  return Guard([&] { *size = kav::DifferenceSize(*Unwrap<Path>(before), *Unwrap<Path>(after)); },
               before, after, size);
}

KV_API int KV_CALL KVCreateDifference(KVPATH before, KVPATH after, void* buffer, int bufferSize,
                                      int* written) {
  return Guard(
      [&] {
        *written =
            kav::CreateDifference(*Unwrap<Path>(before), *Unwrap<Path>(after), buffer, bufferSize);
      },
      before, after, buffer, written);
}

// Only the low byte of undo counts.
KV_API int KV_CALL KVUndoRedoPath(int undo, KVPATH target, KVPATH source, const void* difference,
                                  int size) {
  return Guard(
      [&] {
        // An undo of 256 has a zero low byte and so counts as false, where Flag would call it
        // true.
        kav::UndoRedoPath((undo & 0xff) != 0, *Unwrap<Path>(target), *Unwrap<Path>(source),
                          difference, size);
      },
      target, source, difference);
}

}  // extern "C"
