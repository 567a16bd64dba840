// The editor's temporary arrays are the library's: deleted when they go out
// of scope, whichever way the command ends.
#pragma once

#include "base/dim_ptr.h"

namespace sample {

template <class T>
using DimPtr = kav::DimPtr<T>;

}  // namespace sample
