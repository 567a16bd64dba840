// What expat gives the SVG reader beyond what every XmlLite does: entities
// declared in the document's own DOCTYPE, and prefixes bound by no
// declaration refused (Wine's XmlLite, on which the Windows build is
// tested, does neither).
#include <gtest/gtest.h>

#include "formats/svg.h"
#include "kavrel.h"
#include "walk.h"

namespace {

TEST(SVGXml, InternalEntitiesExpandInAttributes) {
  kavtest::Events events;
  ASSERT_EQ(kavtest::ReadCode<kav::SVGReader>(
                "<!DOCTYPE svg [<!ENTITY d 'M0 0L1 1'>]><svg xmlns='http://www.w3.org/2000/svg'>"
                "<path d='&d;'/></svg>",
                &events),
            0);
  int knots = 0;
  for (const kavtest::Event& e : events) knots += e.kind == kavtest::Event::Knot;
  EXPECT_EQ(knots, 2);
}

TEST(SVGXml, AnUndeclaredPrefixIsMalformed) {
  EXPECT_EQ(
      kavtest::ReadCode<kav::SVGReader>("<svg xmlns='http://www.w3.org/2000/svg'><x:g/></svg>"),
      KV_ERROR_MALFORMED);
}

}  // namespace
