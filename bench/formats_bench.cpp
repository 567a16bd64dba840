// Write and read throughput of the four formats for a path of 100,000 knots,
// each next to its limit: a memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "formats/illustrator.h"
#include "formats/svg.h"
#include "formats/table.h"
#include "formats/tagged.h"
#include "model/path.h"

namespace {

// Builds the drawing on the first call and hands the same object to each benchmark after that. The
// pointer is a function-local static whose path is never deleted, so references to it stay valid
// until the process ends.
const kav::Path& Drawing() {
  static kav::Path* path = [] {
    kav::Path* p = new kav::Path;
    p->SetBounds(kav::Rect(0, 0, 600, 400));
    // 1000 curves of 100 knots make the 100,000 knots that Read's "knots" counter has written in
    // as a constant; change either loop bound and that constant must follow.
    for (int c = 0; c < 1000; ++c) {
      const int curve = p->AddCurve(kav::IndexAppend);
      for (int k = 0; k < 100; ++k) {
        kav::Curve& cv = p->GetCurve(curve);
        const int at = cv.AddKnot(kav::FPoint(c % 600 + k * 0.37, k * 3.9), kav::IndexAppend);
        // Holds for k = 0, 3, ..., 99, so 34 of each curve's 100 knots get a direction point
        // pulled out, 2 right of and 1 below the anchor. The formats thus meet both kinds of knot.
        if (k % 3 == 0)
          cv.GetKnot(at)->PullOut(kav::FPoint(c % 600 + k * 0.37 + 2, k * 3.9 + 1), true);
      }
    }
    return p;
  }();
  return *path;
}

// Writes the drawing twice: a writer with no buffer set only supplies the length, then a second
// one fills a buffer of exactly that size. Both passes must write the same path with the same
// selection, or the length would not fit the bytes.
template <class Writer>
std::vector<char> Bytes() {
  Writer counter;
  Drawing().Write(counter, kav::FindAll);
  std::vector<char> out(static_cast<std::size_t>(counter.GetLength()));
  Writer writer;
  writer.SetBuffer(out.data(), int(out.size()));
  Drawing().Write(writer, kav::FindAll);
  return out;
}

template <class Writer>
void Write(benchmark::State& state) {
  // Filled once before the timed loop, which sizes the buffer and also makes Drawing() build its
  // path here, so neither cost is measured.
  std::vector<char> buffer = Bytes<Writer>();
  for (auto _ : state) {
    // A new writer for each pass starts again at the front of the buffer and overwrites the same
    // bytes.
    Writer writer;
    writer.SetBuffer(buffer.data(), int(buffer.size()));
    Drawing().Write(writer, kav::FindAll);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(buffer.size()));
}

template <class Writer, class Reader>
void Read(benchmark::State& state) {
  const std::vector<char> bytes = Bytes<Writer>();
  // Lives outside the loop, so each pass reads into the path that still holds the previous pass's
  // result, and dealing with that content is part of the measured time.
  kav::Path path;
  for (auto _ : state) {
    Reader reader;
    reader.SetBuffer(bytes.data(), int(bytes.size()));
    path.Read(reader);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
  // Knots a second compare the formats, whose bytes a knot differ.
  state.counters["knots"] =
      benchmark::Counter(100000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The limit of a format's reading and writing: copying its bytes.
template <class Writer>
void Copy(benchmark::State& state) {
  const std::vector<char> bytes = Bytes<Writer>();
  std::vector<char> to(bytes.size());
  for (auto _ : state) {
    std::memcpy(to.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(to.data());
    // Makes the compiler treat the copied bytes as observed; without it the repeated memcpy into a
    // buffer nobody reads could be dropped.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

// Copy takes the writer type because each format has its own byte count: a format's Write and Read
// are to be compared with the Copy registered just before them.
BENCHMARK(Copy<kav::TableWriter>)->Name("CopyTableBytes")->Unit(benchmark::kMillisecond);
BENCHMARK(Write<kav::TableWriter>)->Name("WriteTable")->Unit(benchmark::kMillisecond);
BENCHMARK(Read<kav::TableWriter, kav::TableReader>)
    ->Name("ReadTable")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Copy<kav::TagWriter>)->Name("CopyTagBytes")->Unit(benchmark::kMillisecond);
BENCHMARK(Write<kav::TagWriter>)->Name("WriteTag")->Unit(benchmark::kMillisecond);
BENCHMARK(Read<kav::TagWriter, kav::TagReader>)->Name("ReadTag")->Unit(benchmark::kMillisecond);
BENCHMARK(Copy<kav::AIWriter>)->Name("CopyAIBytes")->Unit(benchmark::kMillisecond);
BENCHMARK(Write<kav::AIWriter>)->Name("WriteAI")->Unit(benchmark::kMillisecond);
BENCHMARK(Read<kav::AIWriter, kav::AIReader>)->Name("ReadAI")->Unit(benchmark::kMillisecond);
BENCHMARK(Copy<kav::SVGWriter>)->Name("CopySVGBytes")->Unit(benchmark::kMillisecond);
BENCHMARK(Write<kav::SVGWriter>)->Name("WriteSVG")->Unit(benchmark::kMillisecond);
BENCHMARK(Read<kav::SVGWriter, kav::SVGReader>)->Name("ReadSVG")->Unit(benchmark::kMillisecond);

}  // namespace
