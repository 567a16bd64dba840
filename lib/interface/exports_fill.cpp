#include "fill/fill.h"
#include "interface/boundary.h"
#include "model/curve_pointers.h"
#include "model/path.h"

using kav::Fill;
using kav::Guard;
using kav::Unwrap;

namespace {

// The widest row a host may ask for at once.
constexpr int MaxScanCount = 1 << 24;

}  // namespace

extern "C" {

KV_API int KV_CALL KVFill_Create(KVFILL* fill) { return kav::Create<Fill>(fill); }

KV_API void KV_CALL KVFill_Destroy(KVFILL fill) { kav::Destroy<Fill>(fill); }

KV_API int KV_CALL KVFill_AddPath(KVFILL fill, KVPATH path, int flags) {
  return Guard(
      [&] {
        Fill& filler = *Unwrap<Fill>(fill);
        if (filler.IsStarted()) kav::Fail(KV_ERROR_ORDER);
        kav::CurvePointers list;
        Unwrap<kav::Path>(path)->CollectCurves(list, static_cast<kav::FindFlags>(flags));
        filler.AddCurves(list);
      },
      fill, path);
}

KV_API int KV_CALL KVFill_SetAntiAliasing(KVFILL fill, int factor) {
  return Guard([&] { Unwrap<Fill>(fill)->SetAntiAliasing(factor); }, fill);
}

KV_API int KV_CALL KVFill_SetOption(KVFILL fill, int option) {
  return Guard([&] { Unwrap<Fill>(fill)->SetOption(option); }, fill);
}

KV_API int KV_CALL KVFill_ScanLine(KVFILL fill, int x0, int y, double* values, int count) {
  return Guard(
      [&] {
        // Checked before a value is written: a row wider than any device
        // would only be the host's miscount of its buffer.
        if (count < 0) kav::Fail(KV_ERROR_BUFFER_TOO_SMALL);
        if (count > MaxScanCount) kav::Fail(KV_ERROR_NO_MEMORY);
        Unwrap<Fill>(fill)->ScanLine(x0, y, values, count);
      },
      fill);
}

}  // extern "C"
