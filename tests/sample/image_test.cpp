// The document's picture: a white 24-bit top-down bitmap in one fixed global
// memory block, its layout, its failures, and how StretchDIBits shows it.
#include "image.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/win32api.h"
#include "support/alloc_failure.h"

namespace {

using sample::Image;

// Copies the whole block, row padding included, so the result can still be compared after a later
// Create has replaced or freed the pixels. The image must already be made, since the pointer is
// read without a test for null.
std::vector<BYTE> BytesOf(const Image& image) {
  const BYTE* p = static_cast<const BYTE*>(image.GetPixels());
  return std::vector<BYTE>(p, p + std::size_t(image.GetRowSize()) * image.GetHeight());
}

// The height is stored negated, which in a Windows bitmap means that row 0 is the top one. A zero
// biSizeImage is allowed because the pixels are uncompressed.
void ExpectHeader(const Image& image, int width, int height) {
  const BITMAPINFOHEADER& h = image.GetHeader();
  EXPECT_EQ(h.biSize, 40u);
  EXPECT_EQ(h.biWidth, width);
  EXPECT_EQ(h.biHeight, -height);
  EXPECT_EQ(h.biPlanes, 1);
  EXPECT_EQ(h.biBitCount, 24);
  EXPECT_EQ(h.biCompression, 0u);
  EXPECT_EQ(h.biSizeImage, 0u);
  EXPECT_EQ(h.biXPelsPerMeter, 0);
  EXPECT_EQ(h.biYPelsPerMeter, 0);
  EXPECT_EQ(h.biClrUsed, 0u);
  EXPECT_EQ(h.biClrImportant, 0u);
  // GetInfo and GetHeader must give the same header in memory, as drawing takes the one and these
  // checks read the other.
  EXPECT_EQ(static_cast<const void*>(&image.GetInfo()->bmiHeader), &h);
}

TEST(Image, CreateMakesWhiteRowsPaddedWithZerosToFourBytes) {
  const struct {
    int width, height, rowSize;  // rowSize: 3 × width rounded up to a multiple of 4
  } cases[] = {{1, 1, 4}, {2, 3, 8}, {3, 2, 12}, {4, 2, 12}, {7, 5, 24}, {600, 400, 1800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    Image image;
    ASSERT_TRUE(image.Create(c.width, c.height));
    EXPECT_EQ(image.GetWidth(), c.width);
    EXPECT_EQ(image.GetHeight(), c.height);
    EXPECT_EQ(image.GetBytesPerPixel(), 3);
    EXPECT_EQ(image.GetRowSize(), c.rowSize);
    ExpectHeader(image, c.width, c.height);
    // A fixed block's handle is its address.
    EXPECT_GE(GlobalSize(const_cast<void*>(image.GetPixels())), std::size_t(c.rowSize) * c.height);
    const std::vector<BYTE> bytes = BytesOf(image);
    for (int y = 0; y < c.height; ++y) {
      EXPECT_EQ(image.GetRow(y), static_cast<const BYTE*>(image.GetPixels()) + y * c.rowSize);
      // At width 7, bytes 0 to 20 of a row are 255 and bytes 21 to 23 are 0.
      for (int i = 0; i < c.rowSize; ++i)
        ASSERT_EQ(bytes[y * c.rowSize + i], i < 3 * c.width ? 255 : 0)
            << "row " << y << " byte " << i;
    }
  }
}

// Each bad size is tried on an image never made, which must stay empty, and on a 2 × 2 one, which
// must keep its block, bytes and header.
TEST(Image, CreateFailsWithoutTouchingTheImage) {
  const struct {
    const char* name;
    int width, height;
  } cases[] = {
      {"zero width", 0, 5},
      {"zero height", 5, 0},
      {"negative width", -1, 5},
      {"negative height", 5, -3},
      {"both at the int minimum", INT_MIN, INT_MIN},
      // 3 × 2^31 − 3 bytes in one row: more than GDI's int sizes address.
      {"widest row", INT_MAX, 1},
      // 98,304-byte rows × 32,768 = 3 GiB.
      {"too many bytes", 32768, 32768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Image fresh;
    EXPECT_FALSE(fresh.Create(c.width, c.height));
    EXPECT_EQ(fresh.GetPixels(), nullptr);
    EXPECT_EQ(fresh.GetWidth(), 0);
    EXPECT_EQ(fresh.GetHeight(), 0);
    EXPECT_EQ(fresh.GetRowSize(), 0);

    Image made;
    ASSERT_TRUE(made.Create(2, 2));
    // Byte 4 is the green of the second pixel. The 7 shows whether a failed Create whitened the
    // old rows, which an all-white image would hide.
    made.GetRow(1)[4] = 7;
    const void* pixels = made.GetPixels();
    const std::vector<BYTE> before = BytesOf(made);
    EXPECT_FALSE(made.Create(c.width, c.height));
    EXPECT_EQ(made.GetPixels(), pixels);
    EXPECT_EQ(BytesOf(made), before);
    EXPECT_EQ(made.GetRowSize(), 8);
    ExpectHeader(made, 2, 2);
  }
}

TEST(Image, CreateReportsAnExhaustedHeapAndKeepsTheOldImage) {
  // The k-th allocation inside Create fails (the global memory keeps a
  // record of each block it hands out), until one is made with none failing.
  std::optional<Image> image;
  std::vector<BYTE> before;
  bool made = false;
  const long failures = kavtest::ForEachFailingAllocation(
      [&] {
        // Each attempt starts from a new 3 × 1 image, so nothing left by the previous failure
        // counts in the next.
        ASSERT_TRUE(image.emplace().Create(3, 1));
        image->GetRow(0)[0] = 9;
        before = BytesOf(*image);
      },
      [&] { made = image->Create(5, 4); },
      [&](long k, bool reached) {
        SCOPED_TRACE(k);
        // Not reached means that Create ran through before its k-th allocation, so this attempt
        // must have succeeded.
        if (!reached) {
          EXPECT_TRUE(made);
          ExpectHeader(*image, 5, 4);
          return;
        }
        EXPECT_FALSE(made);
        EXPECT_EQ(BytesOf(*image), before);
        ExpectHeader(*image, 3, 1);
      });
  // With no failure at all, the checks of the old image above would never have run.
  EXPECT_GT(failures, 0) << "no allocation to fail";
}

TEST(Image, TheBlockIsFreedWhenReplacedAndWhenTheImageGoes) {
  // Both addresses outlive the image, so that the second block can be asked for its size after the
  // destructor has run.
  void* first;
  void* second;
  {
    Image image;
    ASSERT_TRUE(image.Create(4, 4));
    first = const_cast<void*>(image.GetPixels());
    // A 1 is neither white nor padding, so the last loop in this block would find it if old bytes
    // came through into the new image.
    image.GetRow(2)[5] = 1;
    ASSERT_TRUE(image.Create(2, 3));
    second = const_cast<void*>(image.GetPixels());
    // The new block is had before the old one goes, so they differ.
    ASSERT_NE(first, second);
    EXPECT_EQ(GlobalSize(first), 0u);
    EXPECT_NE(GlobalSize(second), 0u);
    EXPECT_EQ(image.GetRowSize(), 8);
    ExpectHeader(image, 2, 3);
    for (BYTE b : BytesOf(image)) ASSERT_TRUE(b == 255 || b == 0);
  }
  EXPECT_EQ(GlobalSize(second), 0u);
}

// Two opposite corners get unlike colours with three unlike bytes each, so a picture flipped
// either way or with red and blue exchanged fails.
TEST(Image, StretchDIBitsShowsTheRowsFromTopToBottom) {
  Image image;
  ASSERT_TRUE(image.Create(3, 2));
  const BYTE topLeft[3] = {0x10, 0x20, 0x30};  // blue, green, red
  const BYTE bottomRight[3] = {0x40, 0x50, 0x60};
  std::memcpy(image.GetRow(0), topLeft, 3);
  // Two pixels of three bytes come first, so offset 6 is column 2, the last of this row.
  std::memcpy(image.GetRow(1) + 6, bottomRight, 3);

  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  HBITMAP bitmap = CreateBitmap(6, 4, 1, 32, nullptr);
  ASSERT_NE(bitmap, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // Twice the size, as a zoomed view shows it.
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 6, 4, 0, 0, 3, 2, image.GetPixels(), image.GetInfo(),
                          DIB_RGB_COLORS, SRCCOPY),
            4);
  // Each source pixel covers a 2 × 2 square: (5, 3) halves to (2, 1), the bottom right, while (5,
  // 1) halves to (2, 0), still white.
  const struct {
    int x, y;
    COLORREF colour;
  } probes[] = {{0, 0, RGB(0x30, 0x20, 0x10)}, {1, 1, RGB(0x30, 0x20, 0x10)},
                {2, 0, RGB(255, 255, 255)},    {0, 3, RGB(255, 255, 255)},
                {5, 3, RGB(0x60, 0x50, 0x40)}, {4, 2, RGB(0x60, 0x50, 0x40)},
                {5, 1, RGB(255, 255, 255)}};
  for (const auto& p : probes)
    EXPECT_EQ(GetPixel(dc, p.x, p.y), p.colour) << "(" << p.x << ", " << p.y << ")";
  // The bitmap has to leave the device context before it is deleted, as GDI does not delete a
  // bitmap that is still selected.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
