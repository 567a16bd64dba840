// Test doubles of the path's two walks: a scripted sequence of write calls,
// and a driver that pulls a reader the way the read walk does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/exception.h"
#include "formats/buffers.h"
#include "support/code_of.h"

namespace kavtest {

using kav::FPoint;
using kav::Rect;

// One type for all the calls of a walk. Fields a kind does not use stay as constructed, so two
// events can be compared field by field whatever their kind.
struct Event {
  // The order has to match the names in operator<<, which are looked up by this value.
  enum Kind { BeginPath, EndPath, BeginCurve, EndCurve, BeginSubGroup, EndSubGroup, Knot };
  explicit Event(Kind k) : kind(k) {}
  Kind kind;
  Rect bounds;
  bool selected = false;
  bool closed = false;
  FPoint backward, anchor, forward;
  unsigned int flags = 0;

  friend bool operator==(const Event& a, const Event& b) {
    return a.kind == b.kind && a.bounds == b.bounds && a.selected == b.selected &&
           a.closed == b.closed && a.backward == b.backward && a.anchor == b.anchor &&
           a.forward == b.forward && a.flags == b.flags;
  }
  friend std::ostream& operator<<(std::ostream& os, const Event& e) {
    static const char* names[] = {"BeginPath",     "EndPath",     "BeginCurve", "EndCurve",
                                  "BeginSubGroup", "EndSubGroup", "Knot"};
    os << names[e.kind];
    if (e.kind == BeginPath)
      os << '(' << e.bounds.left << ',' << e.bounds.top << ',' << e.bounds.right << ','
         << e.bounds.bottom << ')';
    if (e.kind == BeginCurve || e.kind == BeginSubGroup)
      os << "(sel " << e.selected << " closed " << e.closed << ')';
    // std::hex stays set on the stream, so std::dec has to follow the flags or later numbers would
    // print in hex.
    if (e.kind == Knot)
      os << "((" << e.backward.x << ',' << e.backward.y << ") (" << e.anchor.x << ',' << e.anchor.y
         << ") (" << e.forward.x << ',' << e.forward.y << ") 0x" << std::hex << e.flags << std::dec
         << ')';
    return os;
  }
};

inline Event PathStart(int l, int t, int r, int b) {
  Event e(Event::BeginPath);
  e.bounds = Rect(l, t, r, b);
  return e;
}
inline Event PathEnd() { return Event(Event::EndPath); }
inline Event Curve(bool selected, bool closed) {
  Event e(Event::BeginCurve);
  e.selected = selected;
  e.closed = closed;
  return e;
}
inline Event CurveEnd() { return Event(Event::EndCurve); }
inline Event Group(bool selected) {
  Event e(Event::BeginSubGroup);
  e.selected = selected;
  return e;
}
inline Event GroupEnd() { return Event(Event::EndSubGroup); }
inline Event Knot(FPoint backward, FPoint anchor, FPoint forward, unsigned int flags) {
  Event e(Event::Knot);
  e.backward = backward;
  e.anchor = anchor;
  e.forward = forward;
  e.flags = flags;
  return e;
}
// A knot without direction points.
inline Event Corner(double x, double y, unsigned int flags = 0) {
  return Knot({x, y}, {x, y}, {x, y}, flags);
}

using Events = std::vector<Event>;

// Makes one call per event and does not check the order, so a script can also describe a sequence
// that no valid path gives, such as a knot directly in a sub-group.
inline void Play(const Events& events, kav::PathTo& to) {
  for (const Event& e : events) {
    switch (e.kind) {
      case Event::BeginPath:
        to.BeginPath(e.bounds);
        break;
      case Event::EndPath:
        to.EndPath();
        break;
      case Event::BeginCurve:
        to.BeginCurve(e.selected, e.closed);
        break;
      case Event::EndCurve:
        to.EndCurve();
        break;
      case Event::BeginSubGroup:
        to.BeginSubGroup(e.selected);
        break;
      case Event::EndSubGroup:
        to.EndSubGroup();
        break;
      case Event::Knot:
        to.WriteKnot(e.backward, e.anchor, e.forward, e.flags);
        break;
    }
  }
}

// Counts, then writes into a buffer of exactly the counted size: both passes
// must agree on the length.
template <class Writer>
std::string Bytes(const Events& events) {
  // No buffer is set, so this writer only adds up the length.
  Writer counter;
  Play(events, counter);
  std::string bytes(size_t(counter.GetLength()), '\0');
  Writer writer;
  // The writer is given a pointer into bytes, which must not be resized until the second Play is
  // done.
  writer.SetBuffer(&bytes[0], int(bytes.size()));
  Play(events, writer);
  EXPECT_EQ(writer.GetLength(), counter.GetLength());
  return bytes;
}

// The read walk's loop: curves are asked for before sub-groups, knots start
// as the model makes them, and the end join folds a repeated first anchor.
class Puller {
 public:
  // Keeps a reference, so the reader has to outlive the Puller.
  explicit Puller(kav::ToPath& from) : from_(from) {}

  Events Pull() {
    Events out;
    Event begin(Event::BeginPath);
    // Fills the bounds of begin, so the event is stored only afterwards.
    from_.BeginPath(begin.bounds);
    out.push_back(begin);
    // The top level is read like the inside of a sub-group. It stops at the first item that is
    // neither a curve nor a sub-group, and EndPath then has to accept or refuse that item.
    Group(out);
    from_.EndPath();
    out.push_back(PathEnd());
    return out;
  }

 private:
  void Group(Events& out) {
    for (;;) {
      if (from_.AtCurve()) {
        Curve(out);
      } else if (from_.AtSubGroup()) {
        // An index, not a reference: the nested Group call appends to out, which may move its
        // elements.
        const size_t at = out.size();
        // The selection arrives only with EndSubGroup, after the contents, so the event goes in
        // first with a provisional value. The name is qualified because the member function hides
        // it.
        out.push_back(kavtest::Group(true));
        from_.BeginSubGroup();
        Group(out);
        from_.EndSubGroup(out[at].selected);
        out.push_back(GroupEnd());
      } else {
        return;
      }
    }
  }

  void Curve(Events& out) {
    using namespace kav::knot_bits;
    from_.BeginCurve();
    // Knots are held back because selection and closure come only with EndCurve, while the curve's
    // event has to stand before them.
    Events knots;
    while (from_.AtKnot()) {
      Event k = Knot({}, {}, {}, Selected | Smooth);
      from_.ReadKnot(k.backward, k.anchor, k.forward, k.flags);
      knots.push_back(k);
    }
    bool selected = true, closed = false, joinEnds = false;
    from_.EndCurve(selected, closed, joinEnds);
    // Folding keeps the first knot and gives it the last one's incoming side. With both anchors at
    // (0, 0) and a last backward of (-5, 5) that is out, the first knot gets backward (-5, 5) and
    // the last is dropped. A lone knot is left alone, since it would be both first and last.
    if (joinEnds && knots.size() >= 2 && knots.front().anchor == knots.back().anchor) {
      Event& first = knots.front();
      const Event& last = knots.back();
      first.backward = last.backward;
      // Only the Smooth bit is taken over from the last knot; Selected and ForwardOut stay those
      // of the first.
      first.flags = (first.flags & ~Smooth) | (last.flags & Smooth);
      // Without an incoming direction point the backward point is put on the anchor, and the knot
      // does not stay smooth even if the last one was.
      if (last.flags & BackwardOut) {
        first.flags |= BackwardOut;
      } else {
        first.backward = first.anchor;
        first.flags &= ~(BackwardOut | Smooth);
      }
      knots.pop_back();
      // Two knots on the same anchor fold into one, and such a curve is passed on as open.
      if (knots.size() == 1) closed = false;
    }
    if (knots.empty()) return;  // an empty curve writes nothing
    out.push_back(kavtest::Curve(selected, closed));
    out.insert(out.end(), knots.begin(), knots.end());
    out.push_back(CurveEnd());
  }

  kav::ToPath& from_;
};

// Reads bytes from an allocation of exactly their size, so that a read past
// the end is caught by the sanitizer. Gives the code thrown, or KV_OK.
template <class Reader>
int ReadCode(const std::string& bytes, Events* events = nullptr) {
  std::unique_ptr<unsigned char[]> exact(new unsigned char[bytes.size() + (bytes.empty() ? 1 : 0)]);
  std::copy(bytes.begin(), bytes.end(), exact.get());
  Reader reader;
  reader.SetBuffer(exact.get(), int(bytes.size()));
  return CodeOf([&] {
    Events got = Puller(reader).Pull();
    // Reached only if Pull did not throw, so after a failure the caller's list keeps what it held.
    if (events != nullptr) *events = got;
  });
}

inline std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  // Unsigned, because a negative char would shift to a negative index; 0xF0 gives the digits F and
  // 0.
  for (unsigned char c : bytes) {
    if (!s.empty()) s += ' ';
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

}  // namespace kavtest
