// Running library code for the result code it fails with, in the tests of
// the internal classes (the exports give theirs directly).
#pragma once

#include "base/exception.h"
#include "kavrel.h"

namespace kavtest {

// KV_OK when body returns, else the code of the kav::Exception it throws.
// Anything else it throws goes on to the test, which then fails.
template <class Body>
int CodeOf(Body&& body) {
  try {
    body();
  } catch (const kav::Exception& e) {
    return e.code();
  }
  return KV_OK;
}

}  // namespace kavtest
