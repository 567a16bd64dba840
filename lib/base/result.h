// Running library code for its result code: every way a call can fail, as
// the code kavrel.h gives it. The exports and the editor meet failures here.
#pragma once

#include <new>

#include "base/exception.h"
#include "kavrel.h"

namespace kav {

template <class Body>
int RunForCode(Body&& body) noexcept {
  try {
    body();
    return KV_OK;
  } catch (const Exception& e) {
    return e.code();
  } catch (const std::bad_alloc&) {
    return KV_ERROR_NO_MEMORY;
  } catch (...) {
    return KV_ERROR_UNEXPECTED;
  }
}

}  // namespace kav
