// A 32-bit top-down DIB section of the system's GDI (or the native one),
// whose pixels a test reads directly.
#pragma once

#include <cstdint>

#include "platform/win32api.h"

namespace kavtest {

// width x height, rows from the top; pixels receives the first row's first
// pixel. Null (and pixels null) when it cannot be made.
HBITMAP ColourSection(HDC dc, int width, int height, std::uint32_t** pixels);

}  // namespace kavtest
