/*
 * Passes the library's shutdown call on to the graphs' shared layers.
 */
#include "render/shutdown.h"

#include "render/graph.h"

namespace kav {

void ReleaseSharedResources() noexcept { Graph::ReleaseSharedLayers(); }

}  // namespace kav
