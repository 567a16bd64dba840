// The sizes a search takes from the graph it stands for (model/find_result.h).
#include "model/find_result.h"
#include "render/graph.h"

namespace kav {

FindSizes::FindSizes(const Graph& graph)
    : anchor(graph.GetPartsSize(PartSizeKnotHit)),
      direction(graph.GetPartsSize(graph.ShowsArrow() ? PartSizeArrowHit : PartSizeDirectionHit)),
      hit(graph.GetHitSize()) {}

}  // namespace kav
