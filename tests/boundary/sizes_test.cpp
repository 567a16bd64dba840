// Every size argument of every export at INT_MIN, -1, 0 and INT_MAX: a
// clear code, nothing written past a buffer, and nothing of the objects
// lost. INT_MAX stands with buffers that hold what the call needs, so a
// call that trusts the size further than its data reaches shows under the
// sanitizers.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "kavrel.h"
#include "support/path_handle.h"
#include "support/path_table.h"
#include "support/view.h"

namespace {

using kavtest::Bytes;
using kavtest::PathHandle;
using kavtest::Table;
using kavtest::TableOf;

const int Sizes[4] = {INT_MIN, -1, 0, INT_MAX};

Bytes Drawing() {
  return Table()
      .Begin(0, 0, 100, 100)
      .Curve(true, false)
      .Corner(10, 10, 3)
      .Knot(30, 10, 40, 20, 50, 30, 0xF)
      .Curve(false, true)
      .Corner(60, 60, 2)
      .Corner(80, 60, 2)
      .Corner(70, 80, 2)
      .End()
      .bytes;
}

// Bytes of a format, made by the library's own writer.
Bytes Written(int(KV_CALL* count)(KVPATH, int, int*), int(KV_CALL* write)(KVPATH, int, void*, int),
              KVPATH path) {
  int n = 0;
  EXPECT_EQ(count(path, 0x7f, &n), KV_OK);
  Bytes out(static_cast<std::size_t>(n));
  EXPECT_EQ(write(path, 0x7f, out.data(), n), KV_OK);
  return out;
}

// What a call leaves to be compared: the tables of the objects it may touch.
struct World {
  PathHandle path{Drawing()};
  PathHandle other{Table().Begin(0, 0, 100, 100).Curve(true, false).Corner(5, 5, 3).End()};
  Bytes Tables() const {
    Bytes a = TableOf(path.p), b = TableOf(other.p);
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

constexpr int NotTried = -1;

struct SizeCase {
  const char* name;
  std::function<int(World&, int)> call;
  int codes[4];     // at INT_MIN, -1, 0, INT_MAX
  bool changes[4];  // the call may change the objects (it succeeded)
};

// A guard band after each output buffer: nothing may be written there.
constexpr unsigned char Band = 0xA5;
constexpr std::size_t BandSize = 64;

bool BandIntact(const Bytes& buffer, std::size_t used) {
  for (std::size_t i = used; i < buffer.size(); ++i)
    if (buffer[i] != Band) return false;
  return true;
}

template <int(KV_CALL* Count)(KVPATH, int, int*), int(KV_CALL* Write)(KVPATH, int, void*, int)>
int WriteInto(World& w, int size) {
  int n = 0;
  Count(w.path.p, 0x7f, &n);
  Bytes buffer(static_cast<std::size_t>(n) + BandSize, Band);
  const int code = Write(w.path.p, 0x7f, buffer.data(), size);
  EXPECT_TRUE(BandIntact(buffer, static_cast<std::size_t>(n)));
  if (size <= 0) {
    EXPECT_TRUE(BandIntact(buffer, 0)) << "written into a buffer of no room";
  }
  return code;
}

template <int(KV_CALL* Count)(KVPATH, int, int*), int(KV_CALL* Write)(KVPATH, int, void*, int),
          int(KV_CALL* Read)(KVPATH, const void*, int)>
int ReadFrom(World& w, int size) {
  const Bytes data = Written(Count, Write, w.other.p);
  return Read(w.path.p, data.data(), size);
}

std::vector<SizeCase> Cases() {
  return {
      {"KVPathToTable bufferSize",
       WriteInto<KVPathToTableSize, KVPathToTable>,
       {4, 4, 4, 0},
       {false, false, false, false}},
      {"KVPathToTag bufferSize",
       WriteInto<KVPathToTagSize, KVPathToTag>,
       {4, 4, 4, 0},
       {false, false, false, false}},
      {"KVPathToAI bufferSize",
       WriteInto<KVPathToAISize, KVPathToAI>,
       {4, 4, 4, 0},
       {false, false, false, false}},
      {"KVPathToSVG bufferSize",
       WriteInto<KVPathToSVGSize, KVPathToSVG>,
       {4, 4, 4, 0},
       {false, false, false, false}},
      // An empty document is malformed XML; the reader takes all size bytes
      // in before parsing, so a size beyond the data is not tried.
      {"KVSVGToPath size",
       ReadFrom<KVPathToSVGSize, KVPathToSVG, KVSVGToPath>,
       {6, 6, 6, NotTried},
       {false, false, false, true}},
      {"KVTableToPath size",
       ReadFrom<KVPathToTableSize, KVPathToTable, KVTableToPath>,
       {5, 5, 5, 0},
       {false, false, false, true}},
      {"KVTagToPath size",
       ReadFrom<KVPathToTagSize, KVPathToTag, KVTagToPath>,
       {5, 5, 5, 0},
       {false, false, false, true}},
      {"KVAIToPath size",
       ReadFrom<KVPathToAISize, KVPathToAI, KVAIToPath>,
       {5, 5, 5, 0},
       {false, false, false, true}},
      {"KVCreateDifference bufferSize",
       [](World& w, int size) {
         int n = 0, written = -7;
         KVDifferenceSize(w.other.p, w.path.p, &n);
         Bytes buffer(static_cast<std::size_t>(n) + BandSize, Band);
         const int code = KVCreateDifference(w.other.p, w.path.p, buffer.data(), size, &written);
         EXPECT_TRUE(BandIntact(buffer, static_cast<std::size_t>(n)));
         if (code != KV_OK) {
           EXPECT_EQ(written, -7) << "written on failure";
         }
         if (size <= 0) {
           EXPECT_TRUE(BandIntact(buffer, 0));
         }
         return code;
       },
       {4, 4, 4, 0},
       {false, false, false, false}},
      {"KVUndoRedoPath size",
       [](World& w, int size) {
         int n = 0, written = 0;
         KVDifferenceSize(w.other.p, w.path.p, &n);
         Bytes d(static_cast<std::size_t>(n));
         KVCreateDifference(w.other.p, w.path.p, d.data(), n, &written);
         // Undo from the after state (path) gives the before state.
         return KVUndoRedoPath(1, w.path.p, w.path.p, d.data(), size);
       },
       {5, 5, 5, 0},
       {false, false, false, true}},
      {"KVFill_ScanLine count",
       [](World& w, int size) {
         KVFILL fill = nullptr;
         KVFill_Create(&fill);
         KVFill_AddPath(fill, w.path.p, 0x7f);
         std::vector<double> row(BandSize, -1.0);
         const int code = KVFill_ScanLine(fill, 0, 60, row.data(), size);
         for (double v : row) EXPECT_EQ(v, -1.0) << "written past a row of no pixels";
         KVFill_Destroy(fill);
         return code;
       },
       {4, 4, 0, 2},
       {false, false, false, false}},
      {"KVTool_SetToolTable count",
       [](World& w, int size) {
         static const int table[2 * 16] = {2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0,
                                           1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
         KVTOOL tool = nullptr;
         KVTool_Create(&tool);
         const int code = KVTool_SetToolTable(tool, table, size);
         KVGRAPH graph = nullptr;
         KVGraph_Create(&graph);
         // A refused table leaves the built-in one, whose entry 1 is the move tool.
         const int select = KVTool_SelectTool(tool, 1, w.path.p, graph);
         int index = -1;
         KVTool_GetCurrentIndex(tool, &index);
         EXPECT_EQ(select, code != KV_OK || size > 1 ? KV_OK : KV_ERROR_INDEX) << size;
         KVGraph_Destroy(graph);
         KVTool_Destroy(tool);
         return code;
       },
       {4, 4, 0, 0},
       {false, false, false, false}},
      {"KVGraph_SetPartsSize size",
       [](World&, int size) {
         KVGRAPH graph = nullptr;
         KVGraph_Create(&graph);
         int code = KV_OK;
         for (int part = 0; part < 10; ++part) {
           const int c = KVGraph_SetPartsSize(graph, part, size);
           int now = -1;
           KVGraph_GetPartsSize(graph, part, &now);
           if (c != KV_OK) {
             EXPECT_NE(now, size) << part;
           }
           if (part == 0) code = c;
           EXPECT_EQ(c, code) << part;
         }
         KVGraph_Destroy(graph);
         return code;
       },
       {20, 20, 0, 20},
       {false, false, false, false}},
      {"KVPath_Paste width and height",
       [](World& w, int size) {
         const int a = KVPath_Paste(w.path.p, w.other.p, size, 100);
         const int b = KVPath_Paste(w.path.p, w.other.p, 100, size);
         EXPECT_EQ(a, b);
         return a;
       },
       {0, 0, 0, 0},
       {true, true, true, true}},
  };
}

TEST(SizeArguments, GiveAClearCodeAndLoseNothing) {
  for (const SizeCase& c : Cases()) {
    for (int i = 0; i < 4; ++i) {
      if (c.codes[i] == NotTried) continue;
      World w;
      const Bytes before = w.Tables();
      EXPECT_EQ(c.call(w, Sizes[i]), c.codes[i]) << c.name << " at " << Sizes[i];
      if (!c.changes[i]) {
        EXPECT_EQ(w.Tables(), before) << c.name << " at " << Sizes[i];
      }
    }
  }
}

TEST(SizeArguments, PartsSizesHoldTheEndsOfTheirRange) {
  KVGRAPH graph = nullptr;
  ASSERT_EQ(KVGraph_Create(&graph), KV_OK);
  for (const int size : {0, 4096}) {
    EXPECT_EQ(KVGraph_SetPartsSize(graph, 0, size), KV_OK) << size;
    int now = -1;
    EXPECT_EQ(KVGraph_GetPartsSize(graph, 0, &now), KV_OK);
    EXPECT_EQ(now, size);
  }
  EXPECT_EQ(KVGraph_SetPartsSize(graph, 0, 4097), KV_ERROR_INDEX);
  EXPECT_EQ(KVGraph_SetPartsSize(graph, 0, -1), KV_ERROR_INDEX);
  int now = -1;
  EXPECT_EQ(KVGraph_GetPartsSize(graph, 0, &now), KV_OK);
  EXPECT_EQ(now, 4096);
  KVGraph_Destroy(graph);
}

#ifndef _WIN32
// The native host family: its sizes are documented as KV_ERROR_INDEX below
// 1 and KV_ERROR_BUFFER_TOO_SMALL for a stride or buffer that cannot hold
// the pixels.
TEST(SizeArguments, TheHostFamilyRefusesWhatCannotHoldAPixel) {
  for (int i = 0; i < 4; ++i) {
    const int size = Sizes[i];
    HDC dc = reinterpret_cast<HDC>(&dc);
    EXPECT_EQ(KVHost_CreateDC(size, 8, &dc), KV_ERROR_INDEX) << size;
    EXPECT_EQ(dc, nullptr);
    EXPECT_EQ(KVHost_CreateDC(8, size, &dc), KV_ERROR_INDEX) << size;
    std::vector<std::uint32_t> pixels(64);
    EXPECT_EQ(KVHost_CreateDCOnPixels(pixels.data(), size, 8, 32, &dc), KV_ERROR_INDEX) << size;
    if (size != INT_MAX) {  // so many rows, or rows so far apart, are the host's to keep
      EXPECT_EQ(KVHost_CreateDCOnPixels(pixels.data(), 8, size, 32, &dc), KV_ERROR_INDEX) << size;
      EXPECT_EQ(KVHost_CreateDCOnPixels(pixels.data(), 8, 8, size, &dc), KV_ERROR_INDEX) << size;
    }
    ASSERT_EQ(KVHost_CreateDC(8, 8, &dc), KV_OK);
    std::vector<unsigned char> out(8 * 32 + BandSize, Band);
    EXPECT_EQ(KVHost_ReadPixels(dc, out.data(), size, int(out.size())), KV_ERROR_BUFFER_TOO_SMALL)
        << size;
    EXPECT_EQ(KVHost_ReadPixels(dc, out.data(), 32, size),
              size == INT_MAX ? KV_OK : KV_ERROR_BUFFER_TOO_SMALL)
        << size;
    EXPECT_TRUE(BandIntact(out, 8 * 32));
    KVHost_DeleteDC(dc);
  }
}
#endif

}  // namespace
