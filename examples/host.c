/* A minimal host of kavrel in C: reads and changes a setting, and checks the
 * result codes. Exits 0 when everything behaved. */
#include <stdio.h>

#include "kavrel.h"

int main(void) {
  int paint = 0;
  if (KVConfig_GetInt(14, &paint) != KV_OK || paint != 's') return 1;
  if (KVConfig_SetInt(14, 'f') != KV_OK) return 2;
  if (KVConfig_GetInt(14, &paint) != KV_OK || paint != 'f') return 3;
  if (KVConfig_GetInt(15, &paint) != KV_ERROR_INDEX) return 4;
  if (KVConfig_GetInt(0, NULL) != KV_ERROR_NULL_POINTER) return 5;
  printf("paint operator: %c\n", (char)paint);
  return 0;
}
