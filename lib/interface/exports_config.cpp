/*
 * Reads and writes numbered settings of three types: int, bool and double. No handle is involved,
 * so a setting belongs to the library and not to one object.
 */
#include "base/config.h"
#include "interface/boundary.h"

using kav::Guard;

extern "C" {

// With no pointers to test, Guard's fold over an empty pack is false and the body runs at once.
KV_API int KV_CALL KVConfig_SetInt(int index, int value) {
  return Guard([&] { kav::SetConfigInt(index, value); });
}

KV_API int KV_CALL KVConfig_SetBool(int index, int value) {
  return Guard([&] { kav::SetConfigBool(index, kav::Flag(value)); });
}

KV_API int KV_CALL KVConfig_SetDouble(int index, double value) {
  return Guard([&] { kav::SetConfigDouble(index, value); });
}

KV_API int KV_CALL KVConfig_GetInt(int index, int* value) {
  return Guard([&] { *value = kav::GetConfigInt(index); }, value);
}

KV_API int KV_CALL KVConfig_GetBool(int index, int* value) {
  return Guard([&] { *value = kav::Answer(kav::GetConfigBool(index)); }, value);
}

KV_API int KV_CALL KVConfig_GetDouble(int index, double* value) {
  return Guard([&] { *value = kav::GetConfigDouble(index); }, value);
}

}  // extern "C"
