/*
 * Counts the sub-groups a reader has open, refusing too deep nesting and unmatched closes.
 */
#include "model/path_to.h"

#include "base/exception.h"
#include "kavrel.h"

namespace kav {

void ToPath::EnterSubGroup() {
  if (nesting_ >= nestingLimit_) Fail(KV_ERROR_MALFORMED);
  ++nesting_;
}

void ToPath::LeaveSubGroup() {
  if (nesting_ == 0) Fail(KV_ERROR_ORDER);
  --nesting_;
}

}  // namespace kav
