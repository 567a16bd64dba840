// Reading SVG documents: what becomes curves and sub-groups, where the
// points land in path units, and what is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formats/svg.h"
#include "kavrel.h"
#include "walk.h"

namespace {

using namespace kavtest;
using namespace kav::knot_bits;

// A page of 100 by 100 points whose user unit is one point.
std::string Doc(const std::string& body) {
  // With 100 points shown as 100 units, numbers in the body come out unchanged as path units,
  // which keeps the expected values readable. Both namespaces are declared so that bodies can use
  // href and xlink:href alike.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
         "width=\"100pt\" height=\"100pt\" viewBox=\"0 0 100 100\">" +
         body + "</svg>";
}

Events Read(const std::string& doc) {
  Events events;
  // A failed read is reported with its document, and whatever events there are still go back to
  // the caller: ASSERT cannot be used in a function that returns a value. Callers that index into
  // the result check its size themselves.
  EXPECT_EQ(ReadCode<kav::SVGReader>(doc, &events), 0) << doc;
  return events;
}

// The item kinds in order: P path, g/G sub-group, c/C curve (upper case when
// closed), then the knot count of each curve, e.g. "g c3 C4 G".
std::string Shape(const Events& events) {
  std::string s;
  // -1 means that no curve is waiting for its count; 0 is a curve whose knots have not come yet.
  int knots = -1;
  // Writes the count of the curve before, if there is one. It has to run before each new item is
  // added, so that the number lands right behind its own letter.
  const auto flush = [&] {
    if (knots >= 0) s += std::to_string(knots);
    knots = -1;
  };
  for (const Event& e : events) {
    switch (e.kind) {
      case Event::BeginSubGroup:
        flush();
        s += s.empty() ? "g" : " g";
        break;
      case Event::EndSubGroup:
        flush();
        s += " G";
        break;
      case Event::BeginCurve:
        flush();
        s += s.empty() ? "" : " ";
        s += e.closed ? 'C' : 'c';
        knots = 0;
        break;
      case Event::Knot:
        ++knots;
        break;
      // Other kinds of event leave no trace, so a document that draws nothing gives the empty
      // string.
      default:
        break;
    }
  }
  // A curve at the very end has no later group or curve to trigger its count.
  flush();
  return s;
}

// The borders between curves are lost here, so indexes into the result are clear only when the
// document holds a single curve.
std::vector<Event> Knots(const Events& events) {
  std::vector<Event> out;
  for (const Event& e : events)
    if (e.kind == Event::Knot) out.push_back(e);
  return out;
}

// The default tolerance absorbs the rounding of unit and viewBox scaling; it is far below any
// difference between the expected points.
void ExpectNear(const kav::FPoint& a, const kav::FPoint& b, const std::string& what,
                double tolerance = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
}

TEST(SVGReader, ElementsBecomeCurvesAndSubGroups) {
  // The knot counts follow from the geometry. A rounded rect has two knots at each corner, one at
  // either end of the quarter, hence 8. With rx 50 on a side of 10 the radius is held to 5, the
  // straight sides vanish and neighbouring quarters share their knots, hence 4. A path that ends
  // on its start before Z counts that point once.
  const struct {
    const char* name;
    std::string body;
    const char* shape;
  } cases[] = {
      {"a path of one subpath is a curve", "<path d='M0 0L10 0L10 10Z'/>", "C3"},
      {"a path of several subpaths is a sub-group of them",
       "<path d='M0 0L10 0L10 10ZM20 20L30 20'/>", "g C3 c2 G"},
      {"a lone moveto among others draws nothing and goes", "<path d='M0 0L1 1M5 5'/>", "c2"},
      {"a lone moveto alone stays", "<path d='M5 5'/>", "c1"},
      {"every g is a sub-group, nested as written",
       "<g><path d='M0 0L1 1'/><g><path d='M0 0L1 1'/></g></g>", "g c2 g c2 G G"},
      {"an empty g is an empty sub-group", "<g/>", "g G"},
      {"a and switch are groups; switch keeps its first child",
       "<a><path d='M0 0L1 1'/></a><switch><path d='M0 0L1 1'/><path d='M0 0L1 1'/></switch>",
       "g c2 G g c2 G"},
      {"rect", "<rect x='1' y='2' width='3' height='4'/>", "C4"},
      {"rect with rounded corners: four lines and four quarters",
       "<rect width='30' height='20' rx='5'/>", "C8"},
      {"rect rounded as far as it goes: only the quarters",
       "<rect width='10' height='10' rx='50'/>", "C4"},
      {"circle and ellipse", "<circle cx='5' cy='5' r='5'/><ellipse rx='5' ry='2'/>", "C4 C4"},
      {"line is open", "<line x1='0' y1='0' x2='5' y2='5'/>", "c2"},
      {"polyline open, polygon closed",
       "<polyline points='0,0 5,5 10,0'/><polygon points='0 0 5 5 10 0'/>", "c3 C3"},
      {"a closing point on the start folds into the first knot", "<path d='M0 0L10 0L10 10L0 0Z'/>",
       "C3"},
      {"shapes of no size draw nothing",
       "<rect width='0' height='5'/><circle r='0'/><ellipse rx='-1' ry='2'/><path d=''/>", ""},
      {"defs, symbol and the elements that never draw are passed over",
       "<defs><path d='M0 0L1 1'/></defs><symbol><path d='M0 0L1 1'/></symbol>"
       "<clipPath><path d='M0 0L1 1'/></clipPath><mask><rect width='1' height='1'/></mask>"
       "<pattern><rect width='1' height='1'/></pattern><marker><path d='M0 0L1 1'/></marker>"
       "<style>path { fill: red }</style><script>var x = 1;</script>"
       "<text x='1' y='1'>text</text><image width='5' height='5'/>"
       "<linearGradient><stop offset='0'/></linearGradient><path d='M0 0L2 2'/>",
       "c2"},
      {"display none, as an attribute or in style, hides the element and what it holds",
       "<g display='none'><path d='M0 0L1 1'/></g><path style='fill:red; display : none' "
       "d='M0 0L1 1'/><path style='display:inline' d='M0 0L1 1'/>",
       "c2"},
      {"elements of other namespaces are passed over",
       "<foreign xmlns='urn:other'><path d='M0 0L1 1'/></foreign><path d='M0 0L3 3'/>", "c2"},
      {"use draws the element it names, a g as a sub-group",
       "<defs><g id='a'><path d='M0 0L1 1'/></g></defs><use href='#a'/><use xlink:href='#a'/>",
       "g c2 G g c2 G"},
      {"a use that names something missing, or itself, draws nothing",
       "<use href='#none'/><g id='loop'><use href='#loop'/></g>", "g G"},
      {"a nested svg is a sub-group", "<svg width='10' height='10'><path d='M0 0L1 1'/></svg>",
       "g c2 G"},
  };
  // Doc supplies the root, and that root adds no group of its own to the shape; a nested svg does,
  // as the last row shows.
  for (const auto& t : cases) EXPECT_EQ(Shape(Read(Doc(t.body))), t.shape) << t.name;
}

TEST(SVGReader, PointsLandInPathUnitsThroughTransformsViewportsAndUse) {
  // Where the first anchor of the one curve lands, worked out by hand.
  const struct {
    const char* name;
    std::string doc;
    // At the root, the viewBox's own origin is kept: in the centred row (0,0) stays at (0,0)
    // although 50 points are left over on each side. The bounds test below shows where that space
    // goes.
    kav::FPoint first;
  } cases[] = {
      {"px are three quarters of a point",
       "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><path d='M8 4L0 0'/></svg>",
       {6, 3}},
      {"a viewBox scales into the viewport",
       "<svg xmlns='http://www.w3.org/2000/svg' width='200pt' height='200pt' viewBox='0 0 100 "
       "100'><path d='M8 4L0 0'/></svg>",
       {16, 8}},
      {"an offset viewBox keeps its numbers",
       "<svg xmlns='http://www.w3.org/2000/svg' width='100pt' height='100pt' viewBox='50 50 100 "
       "100'><path d='M60 70L0 0'/></svg>",
       {60, 70}},
      {"a viewBox of another shape is centred by default",
       "<svg xmlns='http://www.w3.org/2000/svg' width='200pt' height='100pt' viewBox='0 0 100 "
       "100'><path d='M0 0L1 1'/></svg>",
       {0, 0}},
      {"units on shape lengths", Doc("<rect x='1in' y='2.54cm' width='1' height='1'/>"), {96, 96}},
      {"percentages of the viewport",
       Doc("<rect x='10%' y='50%' width='1' height='1'/>"),
       {10, 50}},
      {"translate", Doc("<path transform='translate(5 6)' d='M1 1L0 0'/>"), {6, 7}},
      {"transforms of g and element compose, outer first",
       Doc("<g transform='scale(2)'><path transform='translate(5 0)' d='M1 1L0 0'/></g>"),
       {12, 2}},
      {"a transform that does not parse is as if absent",
       Doc("<path transform='scale(2' d='M1 1L0 0'/>"),
       {1, 1}},
      {"use moves by its x and y after its transform",
       Doc("<defs><path id='p' d='M1 1L0 0'/></defs><use href='#p' x='10' y='20' "
           "transform='scale(2)'/>"),
       {22, 42}},
      {"nested svg: x, y and its viewBox",
       Doc("<svg x='10' y='10' width='20' height='20' viewBox='0 0 10 10'><path d='M1 1L0 "
           "0'/></svg>"),
       {12, 12}},
      {"preserveAspectRatio none stretches",
       Doc("<svg width='40' height='20' viewBox='0 0 10 10' preserveAspectRatio='none'><path "
           "d='M1 1L0 0'/></svg>"),
       {4, 2}},
      {"preserveAspectRatio xMaxYMax slice",
       Doc("<svg width='40' height='20' viewBox='0 0 10 10' preserveAspectRatio='xMaxYMax "
           "slice'><path d='M0 0L1 1'/></svg>"),
       {0, -20}},
      {"a used symbol fills the use's size with its viewBox",
       Doc("<symbol id='s' viewBox='0 0 10 10'><path d='M1 1L0 0'/></symbol><use href='#s' "
           "x='5' y='5' width='20' height='20'/>"),
       {7, 7}},
  };
  for (const auto& t : cases) {
    const std::vector<Event> knots = Knots(Read(t.doc));
    // Stops here when nothing was drawn, since the next line takes the first knot.
    ASSERT_FALSE(knots.empty()) << t.name;
    ExpectNear(knots[0].anchor, t.first, t.name);
  }
}

TEST(SVGReader, BoundsAreTheRootViewportInWholePoints) {
  // Sizes in px are multiplied by 3/4, so 22 becomes 16.5 and is rounded outward to 17. When width
  // or height gives no absolute size, the viewBox stands in: 40 units become 30 points. With a 200
  // by 100 viewport around a square viewBox, the spare 100 points are split, and the bounds run
  // from -50 to 150.
  const struct {
    const char* root;
    kav::Rect bounds;
  } cases[] = {
      {"width='600pt' height='400pt' viewBox='0 0 600 400'", {0, 0, 600, 400}},
      {"width='16px' height='16px'", {0, 0, 12, 12}},
      {"width='22' height='10'", {0, 0, 17, 8}},  // 16.5 and 7.5 points, outward
      {"viewBox='0 0 32 16'", {0, 0, 24, 12}},
      {"width='1in' height='2in'", {0, 0, 72, 144}},
      {"width='100pt' height='100pt' viewBox='50 50 100 100'", {50, 50, 150, 150}},
      {"width='200pt' height='100pt' viewBox='0 0 100 100'", {-50, 0, 150, 100}},
      {"width='100%' viewBox='0 0 40 40'", {0, 0, 30, 30}},
  };
  for (const auto& t : cases) {
    // The root is closed at once and holds no shapes, so the bounds can come from its attributes
    // alone.
    const std::string doc = std::string("<svg xmlns='http://www.w3.org/2000/svg' ") + t.root + "/>";
    const Events events = Read(doc);
    ASSERT_FALSE(events.empty());
    // The bounds are carried by the first event, ahead of any content.
    EXPECT_EQ(events[0].bounds, t.bounds) << t.root;
  }
}

TEST(SVGReader, DirectionPointsAndTheirFlags) {
  // A cubic's controls become the direction points; lines leave them on
  // their anchors; a knot where the curve runs on smoothly is smooth.
  const std::vector<Event> k =
      Knots(Read(Doc("<path d='M0 0C0 10 10 10 10 0C10 -10 20 -10 20 0L30 0'/>")));
  // The size is asserted because fixed indexes follow; two curves and a line make four knots.
  ASSERT_EQ(k.size(), 4u);
  // The flags are compared as a whole, so an extra bit fails as surely as a missing one.
  EXPECT_EQ(k[0].flags, ForwardOut);
  ExpectNear(k[0].forward, {0, 10}, "first forward");
  // The direction points (10,10) and (10,-10) lie on one line through the anchor (10,0), on
  // opposite sides of it, which is what makes the knot smooth.
  EXPECT_EQ(k[1].flags, ForwardOut | BackwardOut | Smooth);
  ExpectNear(k[1].backward, {10, 10}, "backward");
  ExpectNear(k[1].forward, {10, -10}, "forward");
  // The curve arrives here but a line leaves, so the knot has a backward point alone and is not
  // smooth.
  EXPECT_EQ(k[2].flags, BackwardOut);
  EXPECT_EQ(k[3].flags, 0u);
  ExpectNear(k[3].backward, k[3].anchor, "a line's end");

  // A corner between two curves is not smooth; every knot of a circle is.
  const std::vector<Event> corner =
      Knots(Read(Doc("<path d='M0 0C0 10 10 10 10 0C20 0 20 10 30 10'/>")));
  // The curve arrives vertically, from (10,10), and leaves horizontally, towards (20,0): both
  // points are out, but the knot is a corner.
  EXPECT_EQ(corner[1].flags, ForwardOut | BackwardOut);
  for (const Event& e : Knots(Read(Doc("<circle r='10'/>"))))
    EXPECT_EQ(e.flags, ForwardOut | BackwardOut | Smooth);

  // A closing curve on the start gives the first knot its backward point.
  const std::vector<Event> closed = Knots(Read(Doc("<path d='M0 0L10 0C10 5 5 10 0 0Z'/>")));
  // The closing curve ends on the start, so its end becomes the first knot and no third one is
  // added.
  ASSERT_EQ(closed.size(), 2u);
  ExpectNear(closed[0].backward, {5, 10}, "first backward from the closing curve");
  // The first knot is left by a line, so its forward point stays on the anchor and ForwardOut is
  // not set.
  EXPECT_EQ(closed[0].flags, BackwardOut);
}

TEST(SVGReader, EverythingReadIsUnselected) {
  // The first path has two subpaths, so besides the g this also covers the sub-group that the
  // reader makes on its own. Curves and sub-groups carry their state in a field, knots as a bit
  // among their flags.
  for (const Event& e : Read(Doc("<g><path d='M0 0L1 1M2 2L3 3'/></g><path d='M0 0L1 1'/>"))) {
    if (e.kind == Event::BeginCurve || e.kind == Event::BeginSubGroup) {
      EXPECT_FALSE(e.selected);
    }
    if (e.kind == Event::Knot) {
      EXPECT_EQ(e.flags & Selected, 0u);
    }
  }
}

TEST(SVGReader, XmlAsDocumentsComeWithDeclarationsCommentsCdataEntitiesAndPrefixes) {
  // Each document holds one open line, so the same shape is expected throughout. A reference left
  // undecoded in "M0&#32;0" would make the path data malformed, and a prefix not resolved to the
  // SVG namespace would leave nothing drawn.
  const struct {
    const char* name;
    std::string doc;
  } cases[] = {
      {"declaration, DOCTYPE and comments",
       "<?xml version='1.0' encoding='UTF-8' standalone='no'?>\n<!DOCTYPE svg PUBLIC "
       "'-//W3C//DTD SVG 1.1//EN' 'http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd'>\n"
       "<!-- made by hand --><svg xmlns='http://www.w3.org/2000/svg'><path d='M0 0L1 1'/></svg>"},
      {"character references and the predefined entities",
       "<svg xmlns='http://www.w3.org/2000/svg'><path id='&lt;&amp;&gt;' d='M0&#32;0L1&#x20;1'/>"
       "</svg>"},
      {"CDATA inside a style", Doc("<style><![CDATA[ path { fill: red } ]]></style>"
                                   "<path d='M0 0L1 1'/>")},
      {"a prefixed SVG namespace",
       "<s:svg xmlns:s='http://www.w3.org/2000/svg'><s:path d='M0 0L1 1'/></s:svg>"},
      {"a UTF-8 byte order mark and text in other scripts",
       "\xEF\xBB\xBF<svg xmlns='http://www.w3.org/2000/svg'><title>\xE6\x97\xA5\xE6\x9C\xAC"
       "</title><path d='M0 0L1 1'/></svg>"},
  };
  for (const auto& t : cases) EXPECT_EQ(Shape(Read(t.doc)), "c2") << t.name;
}

// The depth counts the g elements; the svg root comes on top, so depth + 1 elements are open at
// the innermost point.
std::string Nested(int depth) {
  std::string doc = "<svg xmlns='http://www.w3.org/2000/svg'>";
  for (int i = 0; i < depth; ++i) doc += "<g>";
  for (int i = 0; i < depth; ++i) doc += "</g>";
  return doc + "</svg>";
}

TEST(SVGReader, BadDocumentsFailWithSixBeforeAnythingIsDelivered) {
  // Several rows go wrong late: the bad path follows a good one, and the unclosed g comes after a
  // valid root. The entities multiply by ten from b to h, so the single reference to h stands for
  // ten million copies of a.
  const struct {
    const char* name;
    std::string doc;
  } cases[] = {
      {"empty data", ""},
      {"not XML", "hello"},
      {"an unclosed element", "<svg xmlns='http://www.w3.org/2000/svg'><g>"},
      {"mismatched tags", "<svg xmlns='http://www.w3.org/2000/svg'></g>"},
      {"bytes that are not UTF-8",
       "<svg xmlns='http://www.w3.org/2000/svg'><title>\xFF\xFE</title></svg>"},
      {"Latin-1 declared, still not UTF-8",
       "<?xml version='1.0' encoding='ISO-8859-1'?><svg xmlns='http://www.w3.org/2000/svg'>"
       "<title>\xE9</title></svg>"},
      {"a root that is not svg", "<html/>"},
      {"bad path data", Doc("<path d='M0 0L1 1'/><path d='M0 0L1'/>")},
      {"bad points", Doc("<polygon points='0 0 1'/>")},
      {"elements nested past the limit", Nested(kav::ToPath::MaxNesting)},
      {"an entity expansion bomb",
       "<!DOCTYPE svg [<!ENTITY a 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa'>"
       "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'><!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'>"
       "<!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'><!ENTITY e '&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;'>"
       "<!ENTITY f '&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;'><!ENTITY g '&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;'>"
       "<!ENTITY h '&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;'>]>"
       "<svg xmlns='http://www.w3.org/2000/svg'><title>&h;</title></svg>"},
  };
  for (const auto& t : cases) {
    Events events;
    EXPECT_EQ(ReadCode<kav::SVGReader>(t.doc, &events), KV_ERROR_MALFORMED) << t.name;
    // This holds even where good content precedes the error, so the reader has to finish checking
    // the document before it hands out its first event.
    EXPECT_TRUE(events.empty()) << t.name;
  }
  // The counterpart of the nesting row above: one g less, which makes MaxNesting elements with the
  // root, is accepted. Together they fix the limit from both sides.
  EXPECT_EQ(ReadCode<kav::SVGReader>(Nested(kav::ToPath::MaxNesting - 1)), 0)
      << "as deep as the limit allows";
}

TEST(SVGReader, UseThatMultipliesPastTheItemLimitIsRefused) {
  // Ten uses of ten uses ... of a path: 10^7 curves, far past the limit.
  std::string body = "<defs><path id='l0' d='M0 0L1 1'/>";
  // Each level holds ten uses of the one below: l1 draws 10 curves, l2 100, and l7 10,000,000. The
  // text itself has just seventy uses in these groups, so a limit on document size would not catch
  // it; the items have to be counted as the uses are expanded.
  for (int level = 1; level <= 7; ++level) {
    body += "<g id='l" + std::to_string(level) + "'>";
    for (int i = 0; i < 10; ++i) body += "<use href='#l" + std::to_string(level - 1) + "'/>";
    body += "</g>";
  }
  // Nothing inside defs is drawn by itself, so this one use sets off the whole expansion.
  body += "</defs><use href='#l7'/>";
  EXPECT_EQ(ReadCode<kav::SVGReader>(Doc(body)), KV_ERROR_MALFORMED);
}

}  // namespace
