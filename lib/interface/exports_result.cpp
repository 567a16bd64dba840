/*
 * Gives result codes their text, without Guard, as no code is returned.
 */
#include "base/result_text.h"
#include "interface/boundary.h"

extern "C" {

KV_API const char* KV_CALL KVResultText(int code) { return kav::ResultText(code); }

}  // extern "C"
