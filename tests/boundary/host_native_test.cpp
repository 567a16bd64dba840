// The host device family of the native library: device contexts over new or
// host-given 32-bit pixels, drawn on by graphs and read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kavrel.h"
#include "support/alloc_failure.h"

namespace {

TEST(HostDC, NewPixelsStartBlackAndReadBack) {
  HDC dc = nullptr;
  ASSERT_EQ(KVHost_CreateDC(3, 2, &dc), KV_OK);
  ASSERT_NE(dc, nullptr);
  int width = 0, height = 0;
  ASSERT_EQ(KVHost_GetDCSize(dc, &width, &height), KV_OK);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  std::vector<std::uint32_t> pixels(4 * 2, 0x777777);  // stride of four pixels
  ASSERT_EQ(KVHost_ReadPixels(dc, pixels.data(), 16, 32), KV_OK);
  EXPECT_EQ(pixels[0], 0u);
  EXPECT_EQ(pixels[6], 0u);
  EXPECT_EQ(pixels[3], 0x777777u);  // padding of the host's rows left alone
  KVHost_DeleteDC(dc);
  KVHost_DeleteDC(nullptr);
}

TEST(HostDC, AGraphShowsInkInItsColourOnTheHostsPixels) {
  // White paper; the graph XORs its colour 0xFFFF00 where it draws, which
  // shows red, as SetInvertColor promises.
  std::vector<std::uint32_t> paper(8 * 6, 0xFFFFFF);
  HDC dc = nullptr;
  ASSERT_EQ(KVHost_CreateDCOnPixels(paper.data(), 8, 6, 32, &dc), KV_OK);
  KVGRAPH graph = nullptr;
  ASSERT_EQ(KVGraph_Create(&graph), KV_OK);
  ASSERT_EQ(KVGraph_SetViewDC(graph, dc), KV_OK);
  ASSERT_EQ(KVGraph_SetInvertColor(graph, 0x0000FF), KV_OK);
  KVGraph_Destroy(graph);  // releases the DC, never deletes it
  std::vector<std::uint32_t> copy(8 * 6);
  EXPECT_EQ(KVHost_ReadPixels(dc, copy.data(), 32, 8 * 6 * 4), KV_OK);
  EXPECT_EQ(copy, paper);
  KVHost_DeleteDC(dc);
  EXPECT_EQ(paper[0], 0xFFFFFFu);  // the host's pixels outlive the DC
}

TEST(HostDC, BadArgumentsGiveTheirCodes) {
  HDC dc = reinterpret_cast<HDC>(1);
  std::uint32_t pixel = 0;
  EXPECT_EQ(KVHost_CreateDC(0, 5, &dc), KV_ERROR_INDEX);
  EXPECT_EQ(dc, nullptr);
  EXPECT_EQ(KVHost_CreateDC(5, 5, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVHost_CreateDCOnPixels(nullptr, 1, 1, 4, &dc), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVHost_CreateDCOnPixels(&pixel, 2, 1, 4, &dc), KV_ERROR_INDEX);  // short stride
  ASSERT_EQ(KVHost_CreateDC(4, 3, &dc), KV_OK);
  std::vector<std::uint32_t> buffer(4 * 3, 5);
  EXPECT_EQ(KVHost_ReadPixels(dc, buffer.data(), 12, 48), KV_ERROR_BUFFER_TOO_SMALL);
  EXPECT_EQ(KVHost_ReadPixels(dc, buffer.data(), 16, 47), KV_ERROR_BUFFER_TOO_SMALL);
  EXPECT_EQ(buffer[0], 5u);  // nothing copied
  EXPECT_EQ(KVHost_ReadPixels(dc, nullptr, 16, 48), KV_ERROR_NULL_POINTER);
  int w = 0, h = 0;
  EXPECT_EQ(KVHost_GetDCSize(dc, &w, nullptr), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(KVHost_GetDCSize(reinterpret_cast<HDC>(&pixel), &w, &h), KV_ERROR_INDEX);
  KVHost_DeleteDC(dc);
}

TEST(HostDC, ExhaustedMemoryGivesNoMemoryAndNoDC) {
  const long failures = kavtest::ForEachFailingAllocation([] {
    HDC dc = reinterpret_cast<HDC>(1);
    const int code = KVHost_CreateDC(64, 64, &dc);
    EXPECT_TRUE(code == KV_OK || code == KV_ERROR_NO_MEMORY || code == KV_ERROR_MEMORY_DC) << code;
    EXPECT_EQ(dc != nullptr, code == KV_OK);
    KVHost_DeleteDC(dc);
  });
  EXPECT_GT(failures, 0);
}

}  // namespace
