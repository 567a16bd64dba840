#pragma once

namespace kav {

// Frees the process-wide resources that outlive every handle (the graphs'
// shared layer bitmaps). The DLL calls it on process detach; programs that
// link the library's classes directly call it at exit.
void ReleaseSharedResources() noexcept;

}  // namespace kav
