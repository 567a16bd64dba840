#include "interface/boundary.h"
#include "model/path.h"
#include "model/path_combine.h"

extern "C" {

KV_API int KV_CALL KVPath_Combine(KVPATH path, int operation, int flags) {
  return kav::Guard(
      [&] { kav::Combine(*kav::Unwrap<kav::Path>(path), operation, kav::FindFlags(flags)); }, path);
}

}  // extern "C"
