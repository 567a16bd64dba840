#include "interface/shutdown.h"

namespace kav {

void ReleaseSharedResources() noexcept {
  // Nothing is shared yet beyond static tables, which need no release.
}

}  // namespace kav
