#include "model/curve_pointers.h"

namespace kav {

CurvePointers::CurvePointers() : member(new CurvePointersMember) {}
CurvePointers::~CurvePointers() = default;

}  // namespace kav
