// The readers' number parsers against the C library's strtod in the C
// locale, on the same text: the Illustrator parser must read exactly what
// strtod reads (hex floats, huge and tiny exponents, every spelling of inf
// and nan), and what SVG's grammar takes must be the correctly rounded value
// that strtod gives for the same characters.
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/illustrator.h"
#include "formats/svg_syntax.h"

namespace {

bool SameNumber(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;  // the sign of zero too
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256) return 0;
  static const bool cLocale = std::setlocale(LC_ALL, "C") != nullptr;
  if (!cLocale) std::abort();
  const std::string text(reinterpret_cast<const char*>(data), size);  // NUL-terminated
  const char* begin = text.c_str();
  const char* end = begin + size;
  if (std::memchr(begin, 0, size) != nullptr) return 0;  // strtod would stop there

  char* stop = nullptr;
  const double expected = std::strtod(begin, &stop);
  double got = 0;
  const char* next = kav::ParseNumber(begin, end, got);
  if (stop == begin) {
    if (next != nullptr) std::abort();
  } else if (next != stop || !SameNumber(got, expected)) {
    std::abort();
  }

  double svg = 0;
  if (const char* after = kav::svg::ScanNumber(begin, end, svg)) {
    const std::string taken(begin, after);
    char* all = nullptr;
    const double reference = std::strtod(taken.c_str(), &all);
    if (all != taken.c_str() + taken.size() || !SameNumber(svg, reference)) std::abort();
  }
  return 0;
}
