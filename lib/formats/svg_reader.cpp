// Reading SVG: the XML becomes a small tree of the elements and attributes
// that draw, the tree is drawn into items in path units, and the read walk
// takes the items. Only the last step touches the path.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/exception.h"
#include "formats/svg.h"
#include "formats/svg_syntax.h"
#include "formats/svg_xml.h"
#include "kavrel.h"

namespace kav {
namespace {

using namespace knot_bits;
using svg::Affine;

constexpr std::string_view SvgSpace = "http://www.w3.org/2000/svg";
constexpr std::string_view XlinkSpace = "http://www.w3.org/1999/xlink";

// Elements nest at most this deep, the root counted; the groups they make
// then stay within what the read walk accepts.
constexpr int MaxDepth = ToPath::MaxNesting;

// A document without a size of its own, in px.
constexpr double DefaultSize = 100;

enum class Tag : std::uint8_t {
  Other,  // never draws, nor does anything inside it, unless used
  Svg,
  G,
  Switch,
  Path,
  Rect,
  Circle,
  Ellipse,
  Line,
  Polyline,
  Polygon,
  Use,
  Symbol,
};

enum class Key : std::uint8_t {
  D,
  X,
  Y,
  Width,
  Height,
  Rx,
  Ry,
  Cx,
  Cy,
  R,
  X1,
  Y1,
  X2,
  Y2,
  Points,
  Transform,
  ViewBox,
  PreserveAspectRatio,
  Href,
  Style,
  Display,
  Id,
  Count
};

Tag TagOf(std::string_view n) {
  static const std::unordered_map<std::string_view, Tag> tags = {{"svg", Tag::Svg},
                                                                 {"g", Tag::G},
                                                                 {"a", Tag::G},
                                                                 {"switch", Tag::Switch},
                                                                 {"path", Tag::Path},
                                                                 {"rect", Tag::Rect},
                                                                 {"circle", Tag::Circle},
                                                                 {"ellipse", Tag::Ellipse},
                                                                 {"line", Tag::Line},
                                                                 {"polyline", Tag::Polyline},
                                                                 {"polygon", Tag::Polygon},
                                                                 {"use", Tag::Use},
                                                                 {"symbol", Tag::Symbol}};
  const auto it = tags.find(n);
  return it == tags.end() ? Tag::Other : it->second;
}

bool KeyOf(std::string_view n, Key& key) {
  static const std::unordered_map<std::string_view, Key> keys = {
      {"d", Key::D},
      {"x", Key::X},
      {"y", Key::Y},
      {"width", Key::Width},
      {"height", Key::Height},
      {"rx", Key::Rx},
      {"ry", Key::Ry},
      {"cx", Key::Cx},
      {"cy", Key::Cy},
      {"r", Key::R},
      {"x1", Key::X1},
      {"y1", Key::Y1},
      {"x2", Key::X2},
      {"y2", Key::Y2},
      {"points", Key::Points},
      {"transform", Key::Transform},
      {"viewBox", Key::ViewBox},
      {"preserveAspectRatio", Key::PreserveAspectRatio},
      {"href", Key::Href},
      {"style", Key::Style},
      {"display", Key::Display},
      {"id", Key::Id}};
  const auto it = keys.find(n);
  if (it == keys.end()) return false;
  key = it->second;
  return true;
}

// ---- the tree

struct Element {
  Tag tag;
  int firstChild = -1, lastChild = -1, next = -1;
  int firstValue = 0, valueCount = 0;
};

struct Value {
  Key key;
  size_t at, length;  // in Tree::text
};

struct Tree {
  std::vector<Element> elements;
  std::vector<Value> values;
  std::string text;
  std::unordered_map<std::string_view, int> ids;

  // The attribute's value, or null.
  const std::string_view* Find(int e, Key key, std::string_view& out) const {
    const Element& el = elements[size_t(e)];
    for (int i = 0; i < el.valueCount; ++i) {
      const Value& v = values[size_t(el.firstValue + i)];
      if (v.key == key) {
        out = std::string_view(text).substr(v.at, v.length);
        return &out;
      }
    }
    return nullptr;
  }
};

class TreeBuilder : public xml::Handler {
 public:
  // Attribute text kept beyond a few times the document's own size can
  // only come from entities; whatever the parser bounds, it is refused.
  TreeBuilder(Tree& tree, int size) : tree_(tree), textBudget_(4 * size_t(size) + (1u << 20)) {}

  void StartElement(const xml::Name& name, const xml::Attribute* attributes, int count) override {
    if (int(open_.size()) >= MaxDepth) Fail(KV_ERROR_MALFORMED);
    if (tree_.elements.size() >= SVGReader::MaxItems) Fail(KV_ERROR_MALFORMED);
    const bool svg = name.space.empty() || name.space == SvgSpace;
    Element e{svg ? TagOf(name.local) : Tag::Other};
    if (open_.empty() && e.tag != Tag::Svg) Fail(KV_ERROR_MALFORMED);  // not an SVG document
    e.firstValue = int(tree_.values.size());
    for (int i = 0; i < count; ++i) {
      const xml::Attribute& a = attributes[i];
      Key key;
      if (!KeyOf(a.name.local, key)) continue;
      if (!a.name.space.empty() && !(key == Key::Href && a.name.space == XlinkSpace)) continue;
      if (a.value.size() > textBudget_ - tree_.text.size()) Fail(KV_ERROR_MALFORMED);
      tree_.values.push_back({key, tree_.text.size(), a.value.size()});
      tree_.text.append(a.value);
      ++e.valueCount;
    }
    const int index = int(tree_.elements.size());
    tree_.elements.push_back(e);
    if (!open_.empty()) {
      Element& parent = tree_.elements[size_t(open_.back())];
      if (parent.lastChild < 0)
        parent.firstChild = index;
      else
        tree_.elements[size_t(parent.lastChild)].next = index;
      parent.lastChild = index;
    } else if (!tree_.elements.empty() && index != 0) {
      Fail(KV_ERROR_MALFORMED);
    }
    open_.push_back(index);
  }
  void EndElement() override { open_.pop_back(); }

 private:
  Tree& tree_;
  size_t textBudget_;
  std::vector<int> open_;
};

// ---- drawing the tree into items

struct Viewport {
  double width, height;
};

// The direction lines of a knot lie in one line, on either side: within a
// millionth of a radian, which arcs cut in pieces and curves other programs
// wrote smooth easily meet.
bool IsSmoothAt(const FPoint& b, const FPoint& a, const FPoint& f) {
  const FPoint u = f - a, v = a - b;
  const double cross = u.x * v.y - u.y * v.x, dot = u.x * v.x + u.y * v.y;
  return dot > 0 && std::fabs(cross) <= 1e-6 * std::hypot(u.x, u.y) * std::hypot(v.x, v.y);
}

// The subpaths of one element as curves in path units.
class Shape : public svg::Outline {
 public:
  Shape(const Affine& m, std::vector<SVGItem>& scratch, size_t room)
      : m_(m), items_(scratch), room_(room) {
    items_.clear();
  }

  void MoveTo(const FPoint& p) override {
    Finish();
    curve_ = items_.size();
    Push({SVGItem::BeginCurve, false, 0, {}, {}, {}});
    const FPoint a = m_.Apply(p);
    Push({SVGItem::Knot, false, 0, a, a, a});
  }
  void LineTo(const FPoint& p) override {
    const FPoint a = m_.Apply(p);
    Push({SVGItem::Knot, false, 0, a, a, a});
  }
  void CurveTo(const FPoint& c1, const FPoint& c2, const FPoint& p) override {
    items_.back().forward = m_.Apply(c1);
    const FPoint a = m_.Apply(p);
    Push({SVGItem::Knot, false, 0, m_.Apply(c2), a, a});
  }
  // A last knot on the first anchor is the first knot again: it gives the
  // first knot its backward point.
  void Close() override {
    SVGItem& first = items_[curve_ + 1];
    if (items_.size() - curve_ > 2 && svg::IsNear(items_.back().anchor, first.anchor)) {
      first.backward = items_.back().backward;
      items_.pop_back();
    }
    items_[curve_].closed = true;
    Finish();
  }

  // The curves, with a lone moveto dropped when others are there (it draws
  // nothing), and how many are left.
  int End() {
    Finish();
    int curves = 0, lone = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].kind != SVGItem::BeginCurve) continue;
      ++curves;
      if (i + 2 >= items_.size() || items_[i + 2].kind == SVGItem::BeginCurve) ++lone;
    }
    if (lone == 0 || lone == curves) return curves;
    size_t out = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].kind == SVGItem::BeginCurve &&
          (i + 2 >= items_.size() || items_[i + 2].kind == SVGItem::BeginCurve)) {
        ++i;
        continue;
      }
      items_[out++] = items_[i];
    }
    items_.resize(out);
    return curves - lone;
  }

 private:
  void Push(const SVGItem& item) {
    if (items_.size() >= room_) Fail(KV_ERROR_MALFORMED);
    items_.push_back(item);
  }

  // Out bits where a direction point left its anchor, smooth where the
  // direction lines continue each other.
  void Finish() {
    if (curve_ == NoCurve) return;
    for (size_t i = curve_ + 1; i < items_.size(); ++i) {
      SVGItem& k = items_[i];
      unsigned int flags = 0;
      if (k.forward != k.anchor) flags |= ForwardOut;
      if (k.backward != k.anchor) flags |= BackwardOut;
      if ((flags & (ForwardOut | BackwardOut)) == (ForwardOut | BackwardOut) &&
          IsSmoothAt(k.backward, k.anchor, k.forward))
        flags |= Smooth;
      k.flags = flags;
    }
    curve_ = NoCurve;
  }

  static constexpr size_t NoCurve = ~size_t(0);
  Affine m_;
  std::vector<SVGItem>& items_;
  size_t room_;
  size_t curve_ = NoCurve;
};

class Painter {
 public:
  Painter(const Tree& tree, std::vector<SVGItem>& items)
      : tree_(tree), items_(items), active_(tree.elements.size(), false) {}

  // The root element: its viewport in path units, and its content.
  Rect Root() {
    double width = 0, height = 0, box[4] = {0, 0, 0, 0};
    const bool hasBox = ViewBox(0, box);
    const bool hasWidth = RootLength(Key::Width, width);
    const bool hasHeight = RootLength(Key::Height, height);
    if (!hasWidth)
      width = hasBox ? (hasHeight && box[3] > 0 ? height * box[2] / box[3] : box[2]) : DefaultSize;
    if (!hasHeight) height = hasBox ? (box[2] > 0 ? width * box[3] / box[2] : box[3]) : DefaultSize;
    // Points from px, multiplied first so that whole points stay whole.
    const double w = width * 72 / 96, h = height * 72 / 96;
    struct {
      double left, top, right, bottom;
    } bounds{0, 0, w, h};
    const Affine transform = Transform(0);
    const bool moved = transform.a != 1 || transform.b != 0 || transform.c != 0 ||
                       transform.d != 1 || transform.e != 0 || transform.f != 0;
    Affine m;
    if (!hasBox) {
      m = Affine::Scale(0.75, 0.75);
    } else if (!moved) {
      // User units scaled to points around the origin, so that a document
      // of our writing, or one whose viewBox is offset, keeps its numbers;
      // the bounds are the viewport where that puts it.
      const Affine fit = FitBox(box, w, h);
      m = Affine::Scale(fit.a, fit.d);
      bounds = {-fit.e, -fit.f, w - fit.e, h - fit.f};
    } else {
      m = Affine::Scale(0.75, 0.75) * transform * FitBox(box, width, height);
    }
    if (!hasBox && moved) m = m * transform;
    if (!Hidden(0) && width > 0 && height > 0 && (!hasBox || (box[2] > 0 && box[3] > 0))) {
      const Viewport vp = hasBox ? Viewport{box[2], box[3]} : Viewport{width, height};
      active_[0] = true;
      Children(0, m, vp, 1);
    }
    return Rect(Whole(bounds.left, false), Whole(bounds.top, false), Whole(bounds.right, true),
                Whole(bounds.bottom, true));
  }

 private:
  // Outward to whole units, with what arithmetic leaves near a whole number
  // taken as that number.
  static int Whole(double v, bool up) {
    const double r = std::round(v);
    if (std::fabs(v - r) <= 1e-6) return RoundToInt(r);
    return SaturatedInt(up ? std::ceil(v) : std::floor(v));
  }

  bool Get(int e, Key key, std::string_view& out) const {
    return tree_.Find(e, key, out) != nullptr;
  }
  // Lengths that do not parse are as if absent.
  bool Length(int e, Key key, double base, double& value) const {
    std::string_view s;
    return Get(e, key, s) && svg::ParseLength(s, base, value);
  }
  double LengthOr(int e, Key key, double base, double fallback) const {
    double v;
    return Length(e, key, base, v) ? v : fallback;
  }
  // The root's own size: a percentage of no known viewport counts as absent.
  bool RootLength(Key key, double& value) const {
    std::string_view s;
    return Get(0, key, s) && s.find('%') == std::string_view::npos &&
           svg::ParseLength(s, 0, value) && value >= 0;
  }
  bool ViewBox(int e, double box[4]) const {
    std::string_view s;
    return Get(e, Key::ViewBox, s) && svg::ParseNumbers(s, box, 4);
  }
  // A transform list that does not parse is as if absent, as an invalid
  // presentation attribute is: files in use carry such slips, and every
  // renderer draws them.
  Affine Transform(int e) const {
    std::string_view s;
    Affine m;
    if (Get(e, Key::Transform, s)) svg::ParseTransform(s, m);
    return m;
  }

  // display="none", as an attribute or in style.
  [[gnu::noinline]] bool Hidden(int e) const {
    std::string_view s;
    if (Get(e, Key::Display, s) && Trim(s) == "none") return true;
    if (!Get(e, Key::Style, s)) return false;
    while (!s.empty()) {
      const size_t end = s.find(';');
      std::string_view declaration = s.substr(0, end);
      s = end == std::string_view::npos ? std::string_view() : s.substr(end + 1);
      const size_t colon = declaration.find(':');
      if (colon == std::string_view::npos) continue;
      if (Trim(declaration.substr(0, colon)) != "display") continue;
      std::string_view value = Trim(declaration.substr(colon + 1));
      const size_t bang = value.find('!');
      if (bang != std::string_view::npos) value = Trim(value.substr(0, bang));
      if (value == "none") return true;
    }
    return false;
  }
  static std::string_view Trim(std::string_view s) {
    while (!s.empty() &&
           (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
      s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
      s.remove_suffix(1);
    return s;
  }

  // The map of a viewBox onto a viewport of width w and height h by the
  // root's preserveAspectRatio.
  Affine FitBox(const double box[4], double w, double h, int e = 0) const {
    double sx = w / box[2], sy = h / box[3];
    std::string_view par;
    std::string_view align = "xMidYMid";
    bool slice = false;
    if (Get(e, Key::PreserveAspectRatio, par)) {
      par = Trim(par);
      if (par.substr(0, 5) == "defer") par = Trim(par.substr(5));
      const size_t space = par.find_first_of(" \t\r\n");
      align = par.substr(0, space);
      if (space != std::string_view::npos) slice = Trim(par.substr(space)) == "slice";
    }
    if (align == "none") return Affine{sx, 0, 0, sy, -box[0] * sx, -box[1] * sy};
    const double s = slice ? std::fmax(sx, sy) : std::fmin(sx, sy);
    double tx = 0, ty = 0;
    if (align.size() == 8) {
      const std::string_view ax = align.substr(1, 3), ay = align.substr(5, 3);
      if (ax == "Mid") tx = (w - box[2] * s) / 2;
      if (ax == "Max") tx = w - box[2] * s;
      if (ay == "Mid") ty = (h - box[3] * s) / 2;
      if (ay == "Max") ty = h - box[3] * s;
    } else {
      tx = (w - box[2] * s) / 2;
      ty = (h - box[3] * s) / 2;
    }
    return Affine{s, 0, 0, s, tx - box[0] * s, ty - box[1] * s};
  }

  void Count() {
    if (++visits_ > SVGReader::MaxItems) Fail(KV_ERROR_MALFORMED);
  }
  void Push(const SVGItem& item) {
    if (items_.size() >= SVGReader::MaxItems) Fail(KV_ERROR_MALFORMED);
    items_.push_back(item);
  }
  void BeginGroup() {
    if (++groups_ > ToPath::MaxNesting) Fail(KV_ERROR_MALFORMED);
    Push({SVGItem::BeginGroup, false, 0, {}, {}, {}});
  }
  void EndGroup() {
    --groups_;
    Push({SVGItem::EndGroup, false, 0, {}, {}, {}});
  }

  void Children(int e, const Affine& m, const Viewport& vp, int depth) {
    for (int c = tree_.elements[size_t(e)].firstChild; c >= 0; c = tree_.elements[size_t(c)].next)
      Draw(c, m, vp, depth);
  }

  // Each level of nesting costs one frame of Draw and Children: the work of
  // each kind of element lives out of line, so that a thousand levels fit
  // the stack of any thread.
  void Draw(int e, const Affine& m, const Viewport& vp, int depth) {
    Count();
    if (depth > MaxDepth) Fail(KV_ERROR_MALFORMED);
    const Tag tag = tree_.elements[size_t(e)].tag;
    if (tag == Tag::Other || tag == Tag::Symbol || Hidden(e)) return;
    active_[size_t(e)] = true;
    switch (tag) {
      case Tag::G:
        BeginGroup();
        Children(e, m * Transform(e), vp, depth + 1);
        EndGroup();
        break;
      case Tag::Switch:
        // No conditions are tested: the first child that draws stands.
        BeginGroup();
        for (int c = tree_.elements[size_t(e)].firstChild; c >= 0;
             c = tree_.elements[size_t(c)].next) {
          if (tree_.elements[size_t(c)].tag == Tag::Other) continue;
          Draw(c, m * Transform(e), vp, depth + 1);
          break;
        }
        EndGroup();
        break;
      case Tag::Svg:
        NewViewport(e, e, m * Transform(e), vp, depth);
        break;
      case Tag::Use:
        Use(e, m * Transform(e), vp, depth);
        break;
      default:
        Geometry(e, tag, m * Transform(e), vp);
    }
    active_[size_t(e)] = false;
  }

  // A nested svg, or a symbol that lengths names through a use: a new
  // viewport at x, y of width by height, and the viewBox fitted into it.
  [[gnu::noinline]] void NewViewport(int e, int lengths, const Affine& m, const Viewport& vp,
                                     int depth) {
    const double x = LengthOr(lengths, Key::X, vp.width, 0);
    const double y = LengthOr(lengths, Key::Y, vp.height, 0);
    double w = LengthOr(lengths, Key::Width, vp.width, -1);
    double h = LengthOr(lengths, Key::Height, vp.height, -1);
    if (w < 0) w = LengthOr(e, Key::Width, vp.width, vp.width);
    if (h < 0) h = LengthOr(e, Key::Height, vp.height, vp.height);
    if (w <= 0 || h <= 0) return;
    double box[4];
    Affine inner = m * Affine::Translate(x, y);
    Viewport next{w, h};
    if (ViewBox(e, box)) {
      if (box[2] <= 0 || box[3] <= 0) return;
      inner = inner * FitBox(box, w, h, e);
      next = {box[2], box[3]};
    }
    BeginGroup();
    Children(e, inner, next, depth + 1);
    EndGroup();
  }

  [[gnu::noinline]] void Use(int e, const Affine& m, const Viewport& vp, int depth) {
    std::string_view href;
    if (!Get(e, Key::Href, href)) return;
    href = Trim(href);
    if (href.empty() || href[0] != '#') return;  // only this document's own elements
    const auto it = tree_.ids.find(href.substr(1));
    if (it == tree_.ids.end()) return;
    const int target = it->second;
    if (active_[size_t(target)]) return;  // a use inside what it uses draws nothing
    const double x = LengthOr(e, Key::X, vp.width, 0);
    const double y = LengthOr(e, Key::Y, vp.height, 0);
    const Affine placed = m * Affine::Translate(x, y);
    const Tag tag = tree_.elements[size_t(target)].tag;
    if (tag == Tag::Symbol || tag == Tag::Svg) {
      if (Hidden(target)) return;
      Count();
      active_[size_t(target)] = true;
      // The use's own x and y are in placed already.
      NewViewport(target, e, placed * Affine::Translate(-x, -y) * Transform(target), vp, depth + 1);
      active_[size_t(target)] = false;
    } else {
      Draw(target, placed, vp, depth + 1);
    }
  }

  [[gnu::noinline]] void Geometry(int e, Tag tag, const Affine& m, const Viewport& vp) {
    Shape shape(m, scratch_, SVGReader::MaxItems - items_.size());
    const double diagonal = std::sqrt((vp.width * vp.width + vp.height * vp.height) / 2);
    std::string_view s;
    switch (tag) {
      case Tag::Path:
        if (Get(e, Key::D, s)) svg::ParsePathData(s, shape);
        break;
      case Tag::Rect: {
        const double x = LengthOr(e, Key::X, vp.width, 0);
        const double y = LengthOr(e, Key::Y, vp.height, 0);
        const double w = LengthOr(e, Key::Width, vp.width, 0);
        const double h = LengthOr(e, Key::Height, vp.height, 0);
        double rx = -1, ry = -1;
        if (!Length(e, Key::Rx, vp.width, rx) || rx < 0) rx = -1;
        if (!Length(e, Key::Ry, vp.height, ry) || ry < 0) ry = -1;
        if (rx < 0) rx = ry < 0 ? 0 : ry;
        if (ry < 0) ry = rx;
        if (w <= 0 || h <= 0) break;
        rx = std::fmin(rx, w / 2);
        ry = std::fmin(ry, h / 2);
        RoundedRect(shape, x, y, w, h, rx, ry);
        break;
      }
      case Tag::Circle: {
        const double r = LengthOr(e, Key::R, diagonal, 0);
        if (r > 0)
          Ellipse(shape, LengthOr(e, Key::Cx, vp.width, 0), LengthOr(e, Key::Cy, vp.height, 0), r,
                  r);
        break;
      }
      case Tag::Ellipse: {
        // A radius left out (or "auto") is the other one.
        double rx = -1, ry = -1;
        if (!Length(e, Key::Rx, vp.width, rx))
          rx = -1;
        else if (rx < 0)
          break;
        if (!Length(e, Key::Ry, vp.height, ry))
          ry = -1;
        else if (ry < 0)
          break;
        if (rx < 0) rx = ry;
        if (ry < 0) ry = rx;
        if (rx > 0 && ry > 0)
          Ellipse(shape, LengthOr(e, Key::Cx, vp.width, 0), LengthOr(e, Key::Cy, vp.height, 0), rx,
                  ry);
        break;
      }
      case Tag::Line:
        shape.MoveTo({LengthOr(e, Key::X1, vp.width, 0), LengthOr(e, Key::Y1, vp.height, 0)});
        shape.LineTo({LengthOr(e, Key::X2, vp.width, 0), LengthOr(e, Key::Y2, vp.height, 0)});
        break;
      case Tag::Polyline:
      case Tag::Polygon: {
        if (!Get(e, Key::Points, s)) break;
        points_.clear();
        svg::ParsePoints(s, points_);
        for (size_t i = 0; i < points_.size(); ++i)
          i == 0 ? shape.MoveTo(points_[i]) : shape.LineTo(points_[i]);
        if (tag == Tag::Polygon && !points_.empty()) shape.Close();
        break;
      }
      default:
        break;
    }
    const int curves = shape.End();
    if (curves == 0) return;
    if (curves > 1) BeginGroup();
    if (items_.size() + scratch_.size() > SVGReader::MaxItems) Fail(KV_ERROR_MALFORMED);
    items_.insert(items_.end(), scratch_.begin(), scratch_.end());
    if (curves > 1) EndGroup();
  }

  static void RoundedRect(svg::Outline& out, double x, double y, double w, double h, double rx,
                          double ry) {
    constexpr double Quarter = 1.57079632679489661923;
    if (rx <= 0 || ry <= 0) {
      out.MoveTo({x, y});
      out.LineTo({x + w, y});
      out.LineTo({x + w, y + h});
      out.LineTo({x, y + h});
      out.Close();
      return;
    }
    // Clockwise on the page from the top edge's left end, each corner a
    // quarter of the ellipse of radii rx and ry.
    out.MoveTo({x + rx, y});
    if (w > 2 * rx) out.LineTo({x + w - rx, y});
    svg::AppendArc(out, {x + w - rx, y + ry}, rx, ry, 0, -Quarter, Quarter);
    if (h > 2 * ry) out.LineTo({x + w, y + h - ry});
    svg::AppendArc(out, {x + w - rx, y + h - ry}, rx, ry, 0, 0, Quarter);
    if (w > 2 * rx) out.LineTo({x + rx, y + h});
    svg::AppendArc(out, {x + rx, y + h - ry}, rx, ry, 0, Quarter, Quarter);
    if (h > 2 * ry) out.LineTo({x, y + ry});
    svg::AppendArc(out, {x + rx, y + ry}, rx, ry, 0, 2 * Quarter, Quarter);
    out.Close();
  }

  static void Ellipse(svg::Outline& out, double cx, double cy, double rx, double ry) {
    constexpr double Turn = 6.28318530717958647692;
    out.MoveTo({cx + rx, cy});
    svg::AppendArc(out, {cx, cy}, rx, ry, 0, 0, Turn);
    out.Close();
  }

  const Tree& tree_;
  std::vector<SVGItem>& items_;
  std::vector<SVGItem> scratch_;
  std::vector<FPoint> points_;
  std::vector<bool> active_;  // elements being drawn now: a use of one draws nothing
  size_t visits_ = 0;
  int groups_ = 0;
};

}  // namespace

void SVGReader::BeginPath(Rect& pathBounds) {
  Tree tree;
  TreeBuilder builder(tree, size < 0 ? 0 : size);
  xml::Parse(data, size, builder);
  if (tree.elements.empty()) Fail(KV_ERROR_MALFORMED);
  for (size_t e = 0; e < tree.elements.size(); ++e) {
    std::string_view id;
    if (tree.Find(int(e), Key::Id, id) != nullptr) tree.ids.emplace(id, int(e));
  }
  std::vector<SVGItem> items;
  Painter painter(tree, items);
  bounds = painter.Root();
  items_.swap(items);
  next_ = 0;
  pathBounds = bounds;
}

bool SVGReader::AtSubGroup() { return At(SVGItem::BeginGroup); }
bool SVGReader::AtCurve() { return At(SVGItem::BeginCurve); }
bool SVGReader::AtKnot() { return At(SVGItem::Knot); }

void SVGReader::BeginSubGroup() {
  EnterSubGroup();
  ++next_;
}

void SVGReader::EndSubGroup(bool& selected) {
  selected = false;
  if (!At(SVGItem::EndGroup)) Fail(KV_ERROR_ORDER);
  ++next_;
  LeaveSubGroup();
}

void SVGReader::BeginCurve() { closed_ = items_[next_++].closed; }

void SVGReader::EndCurve(bool& selected, bool& closed, bool& joinEnds) {
  selected = false;
  closed = closed_;
  joinEnds = false;
}

void SVGReader::ReadKnot(FPoint& backward, FPoint& anchor, FPoint& forward, unsigned int& flags) {
  const SVGItem& k = items_[next_++];
  backward = k.backward;
  anchor = k.anchor;
  forward = k.forward;
  flags = k.flags;
}

}  // namespace kav
