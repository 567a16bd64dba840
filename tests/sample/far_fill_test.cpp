// The editor's painting commands on a drawing that reaches far beyond its
// page: the fill's work follows the rows of the image and the lines' the
// points along the curves, not the size of the coordinates.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "formats/illustrator.h"
#include "formats/path_bytes.h"
#include "model/path.h"
#include "paint.h"

namespace {

// A small Illustrator text: a quadrilateral on the page with one corner
// 10^7 units off to the right (y up in the text, down in the path: its
// corners come to (100, 300), (300, 280), (10^7, 50) and (150, 100)).
const std::string FarPoint =
    "%!PS-Adobe-3.0\r%%BoundingBox:0 0 600 400\r%%EndComments\r%%EndProlog\r%%BeginSetup\r"
    "%%EndSetup\r100 100 m\r300 120 l\r10000000 350 l\r150 300 l\rf\r%%Trailer\r";

TEST(FarFill, TheFillOfAPointFarOffTheImageFinishesAndFillsWhatIsOnIt) {
  kav::Path path;
  kav::ReadBytes<kav::AIReader>(path, FarPoint.data(), static_cast<int>(FarPoint.size()));
  ASSERT_EQ(path.GetCurveCount(), 1);
  sample::Image image;
  ASSERT_TRUE(image.Create(600, 400));
  sample::RandomColours colours;

  const auto start = std::chrono::steady_clock::now();
  const RECT dirty = sample::FillPath(path, image, colours);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Natively well under a second; the bound only tells finishing from the
  // many seconds a fill that divides the far segment to pixels would take.
  EXPECT_LT(seconds, 10.0);

  EXPECT_EQ(dirty.left, 100);
  EXPECT_EQ(dirty.right, 600);
  const auto white = [&](int x, int y) {
    const BYTE* p = image.GetRow(y) + 3 * x;
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
  };
  EXPECT_FALSE(white(200, 200));  // inside the part on the page
  EXPECT_FALSE(white(590, 200));
  EXPECT_TRUE(white(500, 60));  // above it
  EXPECT_TRUE(white(50, 200));  // left of it
}

TEST(FarFill, LinesAlongAPointFarOffTheImageFinishAndStayOnIt) {
  kav::Path path;
  kav::ReadBytes<kav::AIReader>(path, FarPoint.data(), static_cast<int>(FarPoint.size()));
  sample::Image image;
  ASSERT_TRUE(image.Create(600, 400));
  sample::RandomColours colours;
  const auto start = std::chrono::steady_clock::now();
  const RECT dirty = sample::DrawLines(path, image, colours);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Some 1.3 million dots 15 units apart, nearly all off the image.
  EXPECT_LT(seconds, 20.0);
  EXPECT_GE(dirty.left, 0);
  EXPECT_LE(dirty.right, 600);
  const BYTE* p = image.GetRow(300) + 3 * 100;  // the first anchor
  EXPECT_FALSE(p[0] == 255 && p[1] == 255 && p[2] == 255);
}

}  // namespace
