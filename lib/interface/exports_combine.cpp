/*
 * Hands the host's operation number to kav::Combine without translating it. That works only while
 * the public header and the library number the operations alike, so the static_assert stops the
 * build as soon as one of the six pairs differs.
 */
#include "interface/boundary.h"
#include "model/path.h"
#include "model/path_combine.h"

static_assert(int(KV_COMBINE_UNITE) == kav::CombineUnite &&
                  int(KV_COMBINE_INTERSECT) == kav::CombineIntersect &&
                  int(KV_COMBINE_FRONT_MINUS_BACK) == kav::CombineFrontMinusBack &&
                  int(KV_COMBINE_BACK_MINUS_FRONT) == kav::CombineBackMinusFront &&
                  int(KV_COMBINE_EXCLUDE) == kav::CombineExclude &&
                  int(KV_COMBINE_EVEN_ODD) == kav::CombineEvenOdd,
              "the header's operations are the library's");

extern "C" {

KV_API int KV_CALL KVPath_Combine(KVPATH path, int operation, int flags) {
  return kav::Guard(
      [&] { kav::Combine(*kav::Unwrap<kav::Path>(path), operation, kav::FindFlags(flags)); }, path);
}

}  // extern "C"
