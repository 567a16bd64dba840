/*
 * Walks along the curves of added paths and hands the host one point per call. The host creates a
 * Steps, adds paths, sets resolution, option and interval, then calls KVSteps_NextPoint until it
 * returns KV_NO_FURTHER_POINT.
 */
#include "interface/boundary.h"
#include "model/curve_pointers.h"
#include "model/path.h"
#include "steps/steps.h"

using kav::Guard;
using kav::Steps;
using kav::Unwrap;

extern "C" {

KV_API int KV_CALL KVSteps_Create(KVSTEPS* steps) { return kav::Create<Steps>(steps); }

KV_API void KV_CALL KVSteps_Destroy(KVSTEPS steps) { kav::Destroy<Steps>(steps); }

KV_API int KV_CALL KVSteps_AddPath(KVSTEPS steps, KVPATH path, int flags) {
  return Guard(
      [&] {
        kav::CurvePointers list;
        kav::CollectCurves(*Unwrap<kav::Path>(path), list, static_cast<kav::FindFlags>(flags));
        Unwrap<Steps>(steps)->AddCurves(list);
      },
      steps, path);
}

KV_API int KV_CALL KVSteps_SetResolution(KVSTEPS steps, double resolution) {
  return Guard([&] { Unwrap<Steps>(steps)->SetResolution(resolution); }, steps);
}

KV_API int KV_CALL KVSteps_SetOption(KVSTEPS steps, int option) {
  return Guard([&] { Unwrap<Steps>(steps)->SetOption(option); }, steps);
}

KV_API int KV_CALL KVSteps_SetInterval(KVSTEPS steps, double interval) {
  return Guard([&] { Unwrap<Steps>(steps)->SetInterval(interval); }, steps);
}

// The end of the walk is the one answer a wrapper makes itself.
KV_API int KV_CALL KVSteps_NextPoint(KVSTEPS steps, double* x, double* y) {
  // Kept outside the body, because Guard hands back only the code.
  bool found = false;
  const int code = Guard(
      [&] {
        kav::FPoint point;
        found = Unwrap<Steps>(steps)->NextPoint(point);
        // At the end of the walk x and y keep the host's old values.
        if (found) {
          *x = point.x;
          *y = point.y;
        }
      },
      steps, x, y);
  // An error code wins; KV_NO_FURTHER_POINT replaces only a success that brought no point.
  return code == KV_OK && !found ? KV_NO_FURTHER_POINT : code;
}

}  // extern "C"
