#include "interface/boundary.h"

using kav::Guard;

extern "C" {

// The numbers the library was built with, from the header it was built with.
KV_API int KV_CALL KVGetVersion(int* major, int* minor, int* patch) {
  return Guard(
      [&] {
        *major = KAVREL_VERSION_MAJOR;
        *minor = KAVREL_VERSION_MINOR;
        *patch = KAVREL_VERSION_PATCH;
      },
      major, minor, patch);
}

}  // extern "C"
