// The commands that change a path all at once: whichever allocation fails,
// each either finishes or throws bad_alloc with the path exactly as it was.
// (The boundary tests see the same through the exports, natively only.)
#include "model/path_ops.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>

#include "formats/table.h"
#include "model/path.h"
#include "support/alloc_failure.h"
#include "support/shared_paths.h"

namespace {

using kav::Path;
using kavtest::Bytes;
using kavtest::Table;

// Writes the path twice: the first pass has no buffer and serves only to learn the length, the
// second fills a block of exactly that size. Comparing these bytes compares all that Write puts
// out.
Bytes TableOf(const Path& p) {
  kav::TableWriter counter;
  p.Write(counter, kav::FindAll);
  Bytes bytes(std::size_t(counter.GetLength()));
  kav::TableWriter writer;
  writer.SetBuffer(bytes.data(), int(bytes.size()));
  p.Write(writer, kav::FindAll);
  return bytes;
}

void Load(Path& p, const Table& t) {
  kav::TableReader reader;
  reader.SetBuffer(t.bytes.data(), int(t.bytes.size()));
  p.Read(reader);
}

TEST(PathOps, CommandsChangeAllOrNothingWhenMemoryRunsOut) {
  // Loaded once and shared by reference, so the paste case must leave it unchanged for later
  // rounds.
  Path clipboard;
  Load(clipboard, kavtest::ClipboardBeyondView());
  const Table document = kavtest::CrowdedDocument();
  const struct {
    const char* what;
    std::function<void(Path&)> command;
  } cases[] = {
      {"put in group", [](Path& p) { p.PutInGroup(); }},
      {"ungroup", [](Path& p) { p.Ungroup(); }},
      {"paste", [&](Path& p) { kav::Paste(p, clipboard, 600, 400); }},
      {"paste into itself", [](Path& p) { kav::Paste(p, p, 600, 400); }},
      {"move", [](Path& p) { kav::Move(p, 0.5, -3); }},
      {"mirror left to right", [](Path& p) { kav::HReverse(p); }},
      {"mirror top to bottom", [](Path& p) { kav::VReverse(p); }},
  };
  for (const auto& c : cases) {
    // A run with no failure forced gives the bytes a finished command must produce.
    Path done;
    Load(done, document);
    c.command(done);
    const Bytes before = document.bytes, after = TableOf(done);
    // If the two were equal, the check below could not tell an undone command from a finished one.
    ASSERT_NE(after, before) << c.what;
    // Emplaced anew for each round, so no round starts from what the last one left.
    std::optional<Path> p;
    bool threw = false;
    const long failures = kavtest::ForEachFailingAllocation(
        [&] { Load(p.emplace(), document); },
        [&] { threw = kavtest::ThrowsBadAlloc([&] { c.command(*p); }); },
        [&](long k, bool reached) {
          // A bad_alloc swallowed by the command fails here, as does one thrown when no allocation
          // was made to fail.
          EXPECT_EQ(threw, reached) << c.what << ", allocation " << k;
          EXPECT_EQ(TableOf(*p), threw ? before : after) << c.what << ", allocation " << k;
        });
    // Without a single forced failure, only the finished result would have been checked.
    EXPECT_GE(failures, 1) << c.what;
  }
}

}  // namespace
