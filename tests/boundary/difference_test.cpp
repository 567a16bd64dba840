// Differences through the exports: what they keep, undo and redo back and
// forth over many edits, and damaged differences refused untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "kavrel.h"
#include "support/path_table.h"

namespace {

using kavtest::Bytes;
using kavtest::Table;

struct PathHandle {
  KVPATH p = nullptr;
  PathHandle() { EXPECT_EQ(KVPath_Create(&p), KV_OK); }
  // Delegating to the default constructor creates the path first, so p is ready when the table is
  // read into it.
  explicit PathHandle(const Bytes& table) : PathHandle() {
    EXPECT_EQ(KVTableToPath(p, table.data(), int(table.size())), KV_OK);
  }
  ~PathHandle() { KVPath_Destroy(p); }
};

// Both calls must use the same flags, because the size holds only for the items those flags
// choose.
Bytes TableOf(KVPATH path) {
  int size = 0;
  EXPECT_EQ(KVPathToTableSize(path, 0x7f, &size), KV_OK);
  Bytes out(static_cast<std::size_t>(size));
  EXPECT_EQ(KVPathToTable(path, 0x7f, out.data(), size), KV_OK);
  return out;
}

// KVDifferenceSize gives the room needed while working, not the length of the result. The buffer
// is therefore cut down to written, which is 0 when the two states are equal.
Bytes Difference(KVPATH before, KVPATH after) {
  int size = 0;
  EXPECT_EQ(KVDifferenceSize(before, after, &size), KV_OK);
  Bytes buffer(static_cast<std::size_t>(size));
  int written = -1;
  EXPECT_EQ(KVCreateDifference(before, after, buffer.data(), size, &written), KV_OK);
  buffer.resize(static_cast<std::size_t>(written));
  return buffer;
}

// Copies the first 16 bytes as four ints: the common prefix, the common suffix, and the lengths of
// the differing middle before and after. d must hold at least those 16 bytes, so an empty
// difference must not be passed.
std::vector<int> Header(const Bytes& d) {
  std::vector<int> h(4);
  std::memcpy(h.data(), d.data(), 16);
  return h;
}

// A path as the tests edit it: free curves, then sub-groups of curves.
struct Knot {
  double x, y;
  unsigned flags;
};
// A curve starts out selected and open, which is what Many relies on.
struct Curve {
  bool selected = true, closed = false;
  std::vector<Knot> knots;
};
// An editable twin of a path, only one level of sub-groups deep. Edits are made here and turned
// into a table by Write, so the expected states do not depend on the library's own editing
// functions.
struct Model {
  std::vector<Curve> curves;
  std::vector<std::vector<Curve>> groups;

  Bytes Write() const {
    Table t;
    t.Begin(0, 0, 600, 400);
    const auto curve = [&](const Curve& c) {
      t.Curve(c.selected, c.closed);
      // Both handles are placed relative to the anchor, so moving a knot changes all three points
      // but still only one record.
      for (const Knot& k : c.knots) t.Knot(k.x - 1, k.y, k.x, k.y, k.x + 1, k.y + 2, k.flags);
    };
    for (const Curve& c : curves) curve(c);
    for (const auto& g : groups) {
      t.Group(true);
      for (const Curve& c : g) curve(c);
      t.GroupEnd();
    }
    t.End();
    return t.bytes;
  }
};

// Knot k of curve c lies at (10c + k, k / 2). With up to 10 knots to a curve no two are equal, so
// neighbouring records cannot match by chance and blur where a difference begins or ends.
Model Many(int curves, int knots) {
  Model m;
  for (int c = 0; c < curves; ++c) {
    m.curves.emplace_back();
    for (int k = 0; k < knots; ++k) m.curves.back().knots.push_back({c * 10.0 + k, k * 0.5, 3});
  }
  return m;
}

TEST(DifferenceExports, IdenticalStatesGiveNothing) {
  PathHandle a, b;
  int size = 0;
  ASSERT_EQ(KVDifferenceSize(a.p, b.p, &size), KV_OK);
  // Each empty path still takes two records of 56 bytes, and 32 bytes are added to the two tables.
  EXPECT_EQ(size, 112 + 112 + 32);
  const Bytes table = Many(5, 4).Write();
  PathHandle c(table), d(table);
  EXPECT_TRUE(Difference(c.p, d.p).empty());
  // Passing one path as both states is allowed as well.
  EXPECT_TRUE(Difference(c.p, c.p).empty());
}

TEST(DifferenceExports, MovingOneKnotKeepsOneRecordsWorth) {
  Model m = Many(20, 10);
  PathHandle before(m.Write());
  m.curves[12].knots[3].x += 0.25;
  PathHandle after(m.Write());
  const Bytes d = Difference(before.p, after.p);
  ASSERT_GT(d.size(), 16u);
  // No record was added or removed, so the before and after middles that follow the 16-byte header
  // are equally long and their sum is even. Each may take at most the one record that changed.
  EXPECT_EQ((d.size() - 16) % 2, 0u);
  EXPECT_LE((d.size() - 16) / 2, 56u);
  // Here the target is a separate, empty path, so the undone state must come entirely from after
  // and the difference.
  PathHandle target;
  ASSERT_EQ(KVUndoRedoPath(1, target.p, after.p, d.data(), int(d.size())), KV_OK);
  EXPECT_EQ(TableOf(target.p), TableOf(before.p));
}

TEST(DifferenceExports, UndoAndRedoALastKnotDeletedInPlace) {
  Model m = Many(3, 3);
  const Bytes beforeTable = m.Write();
  m.curves.back().knots.pop_back();
  const Bytes afterTable = m.Write();
  PathHandle before(beforeTable), path(afterTable);
  const Bytes d = Difference(before.p, path.p);
  const std::vector<int> h = Header(d);
  EXPECT_EQ(h[2] - h[3], 56);  // B − A
  // Source and target are the same path, so the source must be read before it is replaced.
  ASSERT_EQ(KVUndoRedoPath(1, path.p, path.p, d.data(), int(d.size())), KV_OK);
  EXPECT_EQ(TableOf(path.p), beforeTable);
  // 256 is not zero, yet it counts as redo: its low byte is 0.
  ASSERT_EQ(KVUndoRedoPath(256, path.p, path.p, d.data(), int(d.size())), KV_OK);  // 256: redo
  EXPECT_EQ(TableOf(path.p), afterTable);
}

TEST(DifferenceExports, ALongCommonTailMovesUpIntact) {
  Model m = Many(200, 6);
  const Bytes beforeTable = m.Write();
  // Removing a knot near the front leaves almost the whole table as common suffix. The undo must
  // put that suffix back 56 bytes further on, with its source in the same path.
  m.curves[1].knots.erase(m.curves[1].knots.begin() + 2);
  PathHandle before(beforeTable), path(m.Write());
  const Bytes d = Difference(before.p, path.p);
  ASSERT_EQ(KVUndoRedoPath(1, path.p, path.p, d.data(), int(d.size())), KV_OK);
  EXPECT_EQ(TableOf(path.p), beforeTable);  // the target is longer than the source
}

TEST(DifferenceExports, ManyEditsUndoToTheStartAndRedoToTheEnd) {
  std::mt19937 random(11);
  Model m = Many(30, 10);
  // states always has one entry more than diffs: diffs[i] leads from states[i] to states[i + 1].
  // Both loops at the end depend on it.
  std::vector<Bytes> states{m.Write()};
  std::vector<Bytes> diffs;
  PathHandle path(states[0]);
  for (int step = 0; step < 300; ++step) {
    // Once there are sub-groups, about one edit in three goes to the curves of one of them, and
    // the rest go to the free curves.
    std::vector<Curve>& pool =
        (m.groups.empty() || random() % 3) ? m.curves : m.groups[random() % m.groups.size()];
    switch (random() % 5) {
      case 0:  // move a knot
        if (!pool.empty() && !pool[0].knots.empty()) {
          Curve& c = pool[random() % pool.size()];
          if (!c.knots.empty()) c.knots[random() % c.knots.size()].y += 1.5;
        }
        break;
      case 1: {  // add a knot
        if (pool.empty()) pool.emplace_back();
        Curve& c = pool[random() % pool.size()];
        // The remainder is taken of size + 1, so the new knot can also go after the last.
        c.knots.insert(c.knots.begin() + long(random() % (c.knots.size() + 1)),
                       Knot{double(step), double(step % 7), unsigned(random() % 16)});
        break;
      }
      case 2:  // delete a knot, or a curve left without one
        if (!pool.empty()) {
          const std::size_t ci = random() % pool.size();
          if (pool[ci].knots.size() > 1)
            pool[ci].knots.erase(pool[ci].knots.begin() + long(random() % pool[ci].knots.size()));
          else
            pool.erase(pool.begin() + long(ci));
        }
        break;
      case 3:  // gather two free curves into a sub-group
        if (m.curves.size() >= 2) {
          // at stops one short of the last curve, so at + 1 exists. Both curves are copied into
          // the group before they are erased from the list.
          const std::size_t at = random() % (m.curves.size() - 1);
          m.groups.push_back({m.curves[at], m.curves[at + 1]});
          m.curves.erase(m.curves.begin() + long(at), m.curves.begin() + long(at) + 2);
        }
        break;
      default:  // select, close
        if (!pool.empty()) {
          Curve& c = pool[random() % pool.size()];
          c.selected = !c.selected;
          // A curve of a single knot is always left open.
          c.closed = c.knots.size() > 1 && random() % 2;
        }
    }
    // Curves without knots write nothing, so they are no state of their own.
    const auto dropEmpty = [](std::vector<Curve>& list) {
      list.erase(
          std::remove_if(list.begin(), list.end(), [](const Curve& c) { return c.knots.empty(); }),
          list.end());
    };
    dropEmpty(m.curves);
    for (auto& g : m.groups) dropEmpty(g);
    PathHandle next(m.Write());
    const Bytes d = Difference(path.p, next.p);
    // A step may change nothing, for example when its pool is empty. It must then add neither a
    // difference nor a state, or the two lists would get out of step.
    if (d.empty()) continue;
    diffs.push_back(d);
    const Bytes table = m.Write();
    // The path moves on by reading the new table and not by a redo, so each difference is applied
    // for the first time in the loops below.
    ASSERT_EQ(KVTableToPath(path.p, table.data(), int(table.size())), KV_OK);
    states.push_back(TableOf(path.p));
  }
  // Guards against a run in which most steps were skipped and little was tested.
  ASSERT_GT(diffs.size(), 200u);
  // i is unsigned, so it is compared before it is lowered: the body sees size - 1 down to 0. A
  // failed undo ends the test, because each later difference needs exactly the state before it.
  for (std::size_t i = diffs.size(); i-- > 0;) {
    ASSERT_EQ(KVUndoRedoPath(1, path.p, path.p, diffs[i].data(), int(diffs[i].size())), KV_OK) << i;
    ASSERT_EQ(TableOf(path.p), states[i]) << "undo " << i;
  }
  for (std::size_t i = 0; i < diffs.size(); ++i) {
    ASSERT_EQ(KVUndoRedoPath(0, path.p, path.p, diffs[i].data(), int(diffs[i].size())), KV_OK) << i;
    ASSERT_EQ(TableOf(path.p), states[i + 1]) << "redo " << i;
  }
}

TEST(DifferenceExports, UndoesGroupingDeeperThanReadersAcceptFromOutside) {
  const Bytes flat = Many(2, 3).Write();
  PathHandle before(flat), path(flat);
  PathHandle clip(Many(1, 2).Write());
  // Each round puts everything so far one level deeper, so the path ends with 1,500 nested
  // sub-groups.
  for (int level = 0; level < 1500; ++level) {  // a curve beside the group, both grouped
    ASSERT_EQ(KVPath_Paste(path.p, clip.p, 600, 400), KV_OK);
    ASSERT_EQ(KVPath_SelectAll(path.p, 1), KV_OK);
    ASSERT_EQ(KVPath_PutInGroup(path.p), KV_OK);
  }
  const Bytes deep = TableOf(path.p);
  const Bytes d = Difference(before.p, path.p);
  ASSERT_EQ(KVUndoRedoPath(1, path.p, path.p, d.data(), int(d.size())), KV_OK);
  EXPECT_EQ(TableOf(path.p), flat);
  // Redo has to bring back every level from bytes, so the depth limit for tables from outside must
  // not apply to it.
  ASSERT_EQ(KVUndoRedoPath(0, path.p, path.p, d.data(), int(d.size())), KV_OK);
  EXPECT_EQ(TableOf(path.p), deep);
  // The same table from outside is refused: 1,500 levels is past the limit.
  PathHandle outside;
  EXPECT_EQ(KVTableToPath(outside.p, deep.data(), int(deep.size())), KV_ERROR_MALFORMED);
}

TEST(DifferenceExports, DamagedDifferencesAndWrongSourcesLeaveTheTargetAlone) {
  Model m = Many(4, 4);
  PathHandle before(m.Write());
  m.curves[2].knots[1].x = 99;
  const Bytes afterTable = m.Write();
  PathHandle after(afterTable);
  const Bytes good = Difference(before.p, after.p);
  // Overwrites one int of the header in a copy, at byte 4 * field, and leaves good as it was for
  // the next case.
  const auto patched = [&](int field, int value) {
    Bytes d = good;
    std::memcpy(d.data() + 4 * field, &value, 4);
    return d;
  };
  // size is kept apart from d so that a case can claim fewer bytes than the buffer holds. 15 is
  // one short of the header and gives its own code, while a whole header that disagrees with the
  // data counts as malformed.
  const struct {
    const char* what;
    Bytes d;
    int size;
    int code;
  } cases[] = {
      {"shorter than its header", good, 15, KV_ERROR_TRUNCATED},
      {"size cuts the middles", good, int(good.size()) - 1, KV_ERROR_MALFORMED},
      {"negative suffix", patched(1, -56), int(good.size()), KV_ERROR_MALFORMED},
      {"prefix past the tables", patched(0, 1 << 30), int(good.size()), KV_ERROR_MALFORMED},
      {"before length beyond the data", patched(2, 1 << 30), int(good.size()), KV_ERROR_MALFORMED},
  };
  for (const auto& c : cases) {
    // The target starts with a known table, so even a partly applied difference would show.
    PathHandle target(afterTable);
    EXPECT_EQ(KVUndoRedoPath(1, target.p, after.p, c.d.data(), c.size), c.code) << c.what;
    EXPECT_EQ(TableOf(target.p), afterTable) << c.what;
  }
  // A source in another state than the difference leads away from.
  PathHandle other(Many(5, 4).Write());
  PathHandle target(afterTable);
  EXPECT_EQ(KVUndoRedoPath(1, target.p, other.p, good.data(), int(good.size())),
            KV_ERROR_MALFORMED);
  EXPECT_EQ(TableOf(target.p), afterTable);

  int size = 0, written = 0;
  ASSERT_EQ(KVDifferenceSize(before.p, after.p, &size), KV_OK);
  Bytes buffer(static_cast<std::size_t>(size));
  // The two tables alone, without the 32 bytes added to them. Creating needs 16 more than this: 15
  // is refused and 16 is enough, so KVDifferenceSize gives 16 more than the least that works.
  const int tables = size - 32;
  EXPECT_EQ(KVCreateDifference(before.p, after.p, buffer.data(), tables + 15, &written),
            KV_ERROR_BUFFER_TOO_SMALL);
  EXPECT_EQ(KVCreateDifference(before.p, after.p, buffer.data(), tables + 16, &written), KV_OK);
  EXPECT_EQ(KVCreateDifference(before.p, after.p, buffer.data(), 3, &written),
            KV_ERROR_BUFFER_TOO_SMALL);
  EXPECT_EQ(KVCreateDifference(before.p, nullptr, buffer.data(), size, &written),
            KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVCreateDifference(before.p, after.p, nullptr, size, &written), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVCreateDifference(before.p, after.p, buffer.data(), size, nullptr),
            KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVDifferenceSize(nullptr, after.p, &size), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVUndoRedoPath(1, target.p, after.p, nullptr, 16), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVUndoRedoPath(1, nullptr, after.p, good.data(), int(good.size())),
            KV_ERROR_NULL_POINTER);
}

}  // namespace
