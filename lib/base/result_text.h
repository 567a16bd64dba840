// Short English texts for the result codes, for hosts that show or log them.
#pragma once

namespace kav {

// A static text; "unknown result" for a number that is no code.
const char* ResultText(int code) noexcept;

}  // namespace kav
