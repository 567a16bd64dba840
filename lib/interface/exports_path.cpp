/*
 * Wraps the operations on whole paths: creating and destroying, selecting, grouping, copying,
 * moving and reversing. Three helpers shape most wrappers, one for yes-or-no questions, one for an
 * operation on a single path and one for a destination and a source; each runs a small lambda
 * inside Guard. KVPath_Create makes the handle that the other path functions take, and
 * KVPath_Destroy ends its life.
 */
#include "edit/path_copy.h"
#include "interface/boundary.h"
#include "model/path.h"
#include "model/path_build.h"
#include "model/path_ops.h"

using kav::Answer;
using kav::Flag;
using kav::Guard;
using kav::Path;
using kav::Unwrap;

namespace {

// Dereferences at once, so it is called only inside a Guard body, after the null test.
Path& PathOf(KVPATH path) noexcept { return *Unwrap<Path>(path); }

// A yes-or-no question about one path.
template <class Ask>
int AskPath(KVPATH path, int* answer, Ask&& ask) {
  return Guard([&] { *answer = Answer(ask(PathOf(path))); }, path, answer);
}

// An operation on one path.
template <class Op>
int OnPath(KVPATH path, Op&& op) {
  return Guard([&] { op(PathOf(path)); }, path);
}

// An operation from a source path into a destination path; the two may be
// one path.
template <class Op>
int IntoPath(KVPATH destination, KVPATH source, Op&& op) {
  // When both handles name one path, op gets two references to the same object, so a change
  // through the first shows in the second.
  return Guard([&] { op(PathOf(destination), PathOf(source)); }, destination, source);
}

}  // namespace

extern "C" {

// The object is a BuildPath, though many functions read the handle as a Path. No pointer
// adjustment happens on the way, so the Path part must stay at the object's own address.
KV_API int KV_CALL KVPath_Create(KVPATH* path) { return kav::Create<kav::BuildPath>(path); }

// Deleting through Group's virtual destructor, whatever the static type.
KV_API void KV_CALL KVPath_Destroy(KVPATH path) {
  // A null handle is accepted, since delete on a null pointer does nothing.
  kav::Group* group = Unwrap<Path>(path);
  delete group;
}

KV_API int KV_CALL KVPath_IsEmpty(KVPATH path, int* empty) {
  return AskPath(path, empty, [](const Path& p) { return p.IsEmpty(); });
}

KV_API int KV_CALL KVPath_GetOuterRect(KVPATH path, RECT* rect, int flags, double resolution) {
  return Guard(
      [&] {
        const kav::Rect r = kav::GetOuterRect(PathOf(path), kav::FindFlags(flags), resolution);
        *rect = r;
      },
      path, rect);
}

KV_API int KV_CALL KVPath_SelectAll(KVPATH path, int select) {
  return OnPath(path, [&](Path& p) { kav::SelectAll(p, Flag(select)); });
}

KV_API int KV_CALL KVPath_PutInGroup(KVPATH path) {
  return OnPath(path, [](Path& p) { p.PutInGroup(); });
}

KV_API int KV_CALL KVPath_Ungroup(KVPATH path) {
  return OnPath(path, [](Path& p) { p.Ungroup(); });
}

KV_API int KV_CALL KVPath_CanGroup(KVPATH path, int* can) {
  return AskPath(path, can, [](const Path& p) { return kav::CanGroup(p); });
}

KV_API int KV_CALL KVPath_CanUngroup(KVPATH path, int* can) {
  return AskPath(path, can, [](const Path& p) { return kav::CanUngroup(p); });
}

KV_API int KV_CALL KVPath_CanCopy(KVPATH path, int* can) {
  return AskPath(path, can, [](const Path& p) { return kav::CanCopy(p); });
}

KV_API int KV_CALL KVPath_CopyParts(KVPATH destination, KVPATH source, int flags) {
  return IntoPath(destination, source,
                  [&](Path& d, const Path& s) { kav::CopyParts(d, s, kav::FindFlags(flags)); });
}

KV_API int KV_CALL KVPath_CopyAll(KVPATH destination, KVPATH source) {
  return IntoPath(destination, source, [](Path& d, const Path& s) { d.CopyAll(s); });
}

KV_API int KV_CALL KVPath_Copy(KVPATH destination, KVPATH source, int byKnots) {
  return IntoPath(destination, source,
                  [&](Path& d, const Path& s) { kav::Copy(d, s, Flag(byKnots)); });
}

// The source is read through a const reference, so the outcome of the cut is written to the
// destination.
KV_API int KV_CALL KVPath_Cut(KVPATH destination, KVPATH source, int byKnots) {
  return IntoPath(destination, source,
                  [&](Path& d, const Path& s) { kav::Cut(d, s, Flag(byKnots)); });
}

// The edited path takes the destination's place here, and the clipboard is only read.
KV_API int KV_CALL KVPath_Paste(KVPATH path, KVPATH clipboard, int width, int height) {
  return IntoPath(path, clipboard,
                  [&](Path& p, const Path& c) { kav::Paste(p, c, width, height); });
}

KV_API int KV_CALL KVPath_Move(KVPATH path, double dx, double dy) {
  return OnPath(path, [&](Path& p) { kav::Move(p, dx, dy); });
}

KV_API int KV_CALL KVPath_HReverse(KVPATH path) {
  return OnPath(path, [](Path& p) { kav::HReverse(p); });
}

KV_API int KV_CALL KVPath_VReverse(KVPATH path) {
  return OnPath(path, [](Path& p) { kav::VReverse(p); });
}

}  // extern "C"
