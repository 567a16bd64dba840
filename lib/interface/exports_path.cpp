#include "interface/boundary.h"
#include "model/path.h"

using kav::Guard;
using kav::Path;
using kav::Unwrap;

extern "C" {

KV_API int KV_CALL KVPath_Create(KVPATH* path) { return kav::Create<Path>(path); }

// Deleting through Group's virtual destructor, whatever the static type.
KV_API void KV_CALL KVPath_Destroy(KVPATH path) {
  kav::Group* group = Unwrap<Path>(path);
  delete group;
}

KV_API int KV_CALL KVPath_IsEmpty(KVPATH path, int* empty) {
  return Guard([&] { *empty = kav::Answer(Unwrap<Path>(path)->IsEmpty()); }, path, empty);
}

}  // extern "C"
