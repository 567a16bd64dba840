#include "path_compare.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "formats/table.h"
#include "kavrel.h"
#include "model/curve.h"
#include "model/curve_pointers.h"
#include "model/group.h"
#include "model/path_ops.h"

namespace sample {

namespace {

// Walks a path's table against an earlier one and sorts what differs: the
// selection bits alone, or anything else.
class SelectionBlind : public kav::TableWriter {
 public:
  explicit SelectionBlind(const std::vector<char>& before)
      : TableWriter(reinterpret_cast<const unsigned char*>(before.data()), int(before.size())) {}

  bool selection = false, other = false;

 private:
  void Differs(int at, const unsigned char* record) override {
    const unsigned char* was = EarlierRecord(at);
    if (was == nullptr) {
      other = true;
      return;
    }
    unsigned char a[kav::TableRecordSize], b[kav::TableRecordSize];
    std::memcpy(a, was, sizeof a);
    std::memcpy(b, record, sizeof b);
    for (unsigned char* r : {a, b}) {
      std::int32_t type;
      std::memcpy(&type, r, 4);
      if (type == KV_TABLE_BEGIN_CURVE || type == KV_TABLE_BEGIN_GROUP) r[4] &= 0xFE;
      if (type == KV_TABLE_KNOT) {
        std::uint32_t flags;
        std::memcpy(&flags, r + KV_TABLE_KNOT_FLAGS, 4);
        flags &= ~std::uint32_t(KV_KNOT_SELECTED);
        std::memcpy(r + KV_TABLE_KNOT_FLAGS, &flags, 4);
      }
    }
    (std::memcmp(a, b, sizeof a) == 0 ? selection : other) = true;
  }
};

// Within a thousandth of a unit: the editor's clipboard form keeps points
// as fixed-point fractions of the page, a little off the source's doubles.
bool Near(const kav::FPoint& p, const kav::FPoint& q) {
  constexpr double kSame = 1e-3;
  return std::fabs(p.x - q.x) < kSame && std::fabs(p.y - q.y) < kSame;
}

bool SameKnots(const kav::Curve& a, const kav::Curve& b) {
  if (a.GetKnotCount() != b.GetKnotCount() || a.IsClosed() != b.IsClosed()) return false;
  for (int k = 0; k < a.GetKnotCount(); ++k) {
    const kav::Knot& p = *a.GetKnot(k);
    const kav::Knot& q = *b.GetKnot(k);
    if (!(Near(p.GetAnchor(), q.GetAnchor()) && Near(p.GetForward(), q.GetForward()) &&
          Near(p.GetBackward(), q.GetBackward())))
      return false;
  }
  return true;
}

}  // namespace

bool DiffersOnlyInSelection(const std::vector<char>& before, const kav::Path& after) {
  SelectionBlind blind(before);
  after.Write(blind, kav::FindAll);
  // Selecting never changes the table's length.
  return blind.GetLength() == int(before.size()) && blind.selection && !blind.other;
}

bool LandsOnItself(const kav::Path& path, const kav::Path& pasted) {
  kav::CurvePointers existing, incoming;
  path.CollectCurves(existing, kav::FindCurve | kav::FindGroup);
  pasted.CollectCurves(incoming, kav::FindCurve | kav::FindGroup);
  if (incoming.GetCount() == 0) return false;
  for (int i = 0; i < incoming.GetCount(); ++i) {
    bool found = false;
    for (int j = 0; j < existing.GetCount() && !found; ++j)
      found = SameKnots(*incoming.Get(i), *existing.Get(j));
    if (!found) return false;
  }
  return true;
}

// A paste in the window it was copied from would hide behind its source;
// each repeat steps once more, as a stack of pastes does. The steps are
// bounded, since a drawing may hold many copies of one curve.
void OffsetOffItself(const kav::Path& path, kav::Path& pasted) {
  constexpr double kStep = 10.0;
  for (int i = 0; i < 64 && LandsOnItself(path, pasted); ++i) kav::Move(pasted, kStep, kStep);
}

}  // namespace sample
