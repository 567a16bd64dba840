// The walks that feed a group's tree to a writer and rebuild it from a reader.
#include <vector>

#include "model/group.h"
#include "model/path.h"
#include "model/path_to.h"

namespace kav {

void Group::Write(PathTo& writer, FindFlags flags) const {
  if (flags & (FindKnots | FindCurve))
    for (int i = 0; i < GetCurveCount(); ++i) Curves().At(i)->Write(writer, flags);
  if (!(flags & FindGroup)) return;
  for (int i = 0; i < GetSubGroupCount(); ++i) {
    const SubGroup& top = *SubGroups().At(i);
    if ((flags & FindSelected) && !top.IsSelected()) continue;
    if ((flags & FindUnselected) && top.IsSelected()) continue;
    // A sub-group that is written is written whole, whatever the filter.
    WalkGroups(
        top,
        [&](const SubGroup& group) {
          writer.BeginSubGroup(group.IsSelected());
          for (int c = 0; c < group.GetCurveCount(); ++c)
            group.Curves().At(c)->Write(writer, FindAll);
          return true;
        },
        [&](const SubGroup&) { writer.EndSubGroup(); });
  }
}

void Group::Read(ToPath& reader) {
  Clear();
  std::vector<Group*> open{this};  // the groups being filled, innermost last
  for (;;) {
    Group& group = *open.back();
    if (reader.AtCurve()) {
      std::unique_ptr<Curve> curve(new Curve);
      curve->Read(reader);
      group.AppendCurve(std::move(curve));
    } else if (reader.AtSubGroup()) {
      // So that pushing below cannot fail; doubling, since copies inside the
      // library read trees of any depth.
      if (open.size() == open.capacity()) open.reserve(2 * open.size());
      std::unique_ptr<SubGroup> sub(new SubGroup);
      reader.BeginSubGroup();
      SubGroup* filling = sub.get();
      group.AppendSubGroup(std::move(sub));
      open.push_back(filling);
    } else if (open.size() > 1) {
      bool selected = true;
      reader.EndSubGroup(selected);
      static_cast<SubGroup&>(group).SetSelected(selected);
      open.pop_back();
    } else {
      return;
    }
  }
}

void Path::Write(PathTo& writer, FindFlags flags) const {
  writer.BeginPath(bounds);
  Group::Write(writer, flags);
  writer.EndPath();
}

void Path::Read(ToPath& reader) {
  reader.BeginPath(bounds);
  Group::Read(reader);
  reader.EndPath();
}

}  // namespace kav
