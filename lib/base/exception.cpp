/*
 * Turns a result code into a thrown Exception for RunForCode to catch.
 */
#include "base/exception.h"

namespace kav {

void Fail(int code) { throw Exception(code); }

}  // namespace kav
