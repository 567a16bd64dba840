/* A host that makes a path in code: a closed curve built knot by knot, one
 * of its segments split, the whole scaled and moved, measured, and written
 * as Illustrator text. Exits 0 when everything behaved. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "kavrel.h"

static int check(int code, const char* what) {
  if (code != KV_OK) fprintf(stderr, "%s: %s (%d)\n", what, KVResultText(code), code);
  return code == KV_OK;
}

int main(void) {
  /* A drop: a corner at the top, a round bottom, closed. */
  static const KVKnot drop[] = {
      {{50, 0}, {50, 0}, {50, 0}, KV_KNOT_SELECTED},
      {{100, 30}, {100, 60}, {100, 90}, KV_KNOT_SELECTED | KV_KNOT_SMOOTH | KV_KNOT_FORWARD_OUT | KV_KNOT_BACKWARD_OUT},
      {{0, 90}, {0, 60}, {0, 30}, KV_KNOT_SELECTED | KV_KNOT_SMOOTH | KV_KNOT_FORWARD_OUT | KV_KNOT_BACKWARD_OUT}};
  const RECT page = {0, 0, 600, 400};
  KVPATH path = NULL;
  KVBounds bounds;
  KVNearest nearest;
  KVCurveInfo info;
  double length = 0;
  int knot = -1, size = 0, ok;
  char* text = NULL;

  if (!check(KVPath_Create(&path), "create")) return 1;
  ok = check(KVPath_SetPageRect(path, &page), "page") &&
       check(KVPath_AddCurve(path, drop, 3, KV_CURVE_SELECTED | KV_CURVE_CLOSED), "add curve") &&
       check(KVPath_SplitSegment(path, KV_FIND_ALL, 0, 1, 0.5, &knot), "split") && knot == 2 &&
       /* Twice the size, moved to (100, 100): matrix(2 0 0 2 100 100). */
       check(KVPath_Transform(path, KV_FIND_ALL, 2, 0, 0, 2, 100, 100), "transform") &&
       check(KVPath_GetBounds(path, KV_FIND_ALL, 0.01, &bounds), "bounds") &&
       check(KVPath_GetLength(path, KV_FIND_ALL, 0, 0.01, &length), "length") &&
       check(KVPath_FindNearest(path, KV_FIND_ALL, 200, 400, 1000, &nearest), "nearest") &&
       check(KVPath_GetCurve(path, KV_FIND_ALL, 0, &info), "curve") &&
       check(KVPathToAISize(path, KV_FIND_ALL, &size), "text size");
  if (ok && (text = malloc((size_t)size + 1)) != NULL && check(KVPathToAI(path, KV_FIND_ALL, text, size), "text")) {
    text[size] = '\0';
    printf("knots %d, bounds %.2f %.2f %.2f %.2f, length %.2f, nearest to (200, 400): segment %d at t %.3f, %.2f away\n",
           info.knotCount, bounds.left, bounds.top, bounds.right, bounds.bottom, length, nearest.segment, nearest.t,
           nearest.distance);
    for (knot = 0; knot < size; ++knot) putchar(text[knot] == '\r' ? '\n' : text[knot]);
    /* The split put a knot at the bottom of the drop, (50, 82.5) before the
     * transform and (200, 265) after it: 135 above the query point, the end
     * of segment 1. The drop spans 200 across. */
    ok = info.knotCount == 4 && fabs(bounds.left - 100) < 0.02 && fabs(bounds.right - 300) < 0.02 &&
         fabs(bounds.top - 100) < 0.02 && fabs(bounds.bottom - 265) < 0.02 && nearest.segment == 1 &&
         fabs(nearest.distance - 135) < 1e-6 && length > 550 && length < 575;
  } else {
    ok = 0;
  }
  free(text);
  KVPath_Destroy(path);
  return ok ? 0 : 1;
}
