/* A small host of kavrel in C: reads a triangle from Illustrator text, fills
 * one row of it and walks along it. Exits 0 when everything behaved. */
#include <stdio.h>
#include <string.h>

#include "kavrel.h"

static const char triangle[] =
    "%!PS-Adobe-3.0\r%%BoundingBox: 0 0 200 200\r%%EndComments\r%%EndProlog\r"
    "%%BeginSetup\r%%EndSetup\r"
    "0 200 m\r100 200 l\r100 100 l\r0 200 l\rs\r%%Trailer\r";

int main(void) {
  KVPATH path = NULL;
  KVFILL fill = NULL;
  KVSTEPS steps = NULL;
  double row[120], x, y;
  int size = 0, points = 0, i, inside = 0, failed = 1;

  if (KVPath_Create(&path) != KV_OK) return 1;
  if (KVAIToPath(path, triangle, (int)strlen(triangle)) != KV_OK) goto done;
  if (KVPathToTableSize(path, KV_FIND_ALL, &size) != KV_OK) goto done;

  /* Path units are pixels: row 50 crosses the triangle from x = 50 to 100. */
  if (KVFill_Create(&fill) != KV_OK || KVFill_AddPath(fill, path, KV_FIND_ALL) != KV_OK) goto done;
  if (KVFill_ScanLine(fill, 0, 50, row, 120) != KV_OK) goto done;
  for (i = 0; i < 120; ++i) inside += row[i] > 0.5;

  if (KVSteps_Create(&steps) != KV_OK || KVSteps_AddPath(steps, path, KV_FIND_ALL) != KV_OK) goto done;
  if (KVSteps_SetInterval(steps, 15.0) != KV_OK) goto done;
  while (KVSteps_NextPoint(steps, &x, &y) == KV_OK) ++points;

  printf("table: %d bytes, row 50: %d pixels inside, %d points along the outline\n", size,
         inside, points);
  failed = !(size == KV_TABLE_RECORD_SIZE * 6 && inside >= 49 && inside <= 51 && points > 20);
done:
  KVSteps_Destroy(steps);
  KVFill_Destroy(fill);
  KVPath_Destroy(path);
  return failed;
}
