// gdi_compare --write DIR: draws every drawing and writes its pixels to DIR.
// gdi_compare --compare DIR: draws every drawing and compares it with the
// pictures in DIR, which the Windows build wrote under real GDI. Exact
// match for everything but curves; curves match when every inked pixel of
// one picture lies within one pixel of ink of the other, both ways.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "drawings.h"

namespace {

using gdicompare::Drawing;
using Pixels = std::vector<std::uint32_t>;

// The drawing's name is its file name, so a renamed drawing loses its reference picture and two
// drawings with one name would share a file.
std::string PathOf(const std::string& dir, const Drawing& d) { return dir + "/" + d.name + ".pic"; }

// One text line with the size, then four bytes a pixel, lowest first whatever the machine's byte
// order: 0x00563412 becomes 12 34 56 00. Binary mode keeps a 0x0A byte from being expanded.
bool Write(const std::string& path, const Drawing& d, const Pixels& pixels) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "KVPIC %d %d\n", d.width, d.height);
  for (std::uint32_t p : pixels) {
    const unsigned char bytes[4] = {(unsigned char)p, (unsigned char)(p >> 8),
                                    (unsigned char)(p >> 16), (unsigned char)(p >> 24)};
    std::fwrite(bytes, 1, 4, f);
  }
  // Buffered data may reach the disk only now, so a full disk can show up here first.
  return std::fclose(f) == 0;
}

// False covers a missing file, another size and too few bytes alike; Compare reports each as no
// reference picture.
bool Read(const std::string& path, const Drawing& d, Pixels& pixels) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  int w = 0, h = 0;
  // fgetc takes exactly the newline. Whitespace in the format would also swallow pixel bytes that
  // look like blanks, such as 0x20.
  bool ok = std::fscanf(f, "KVPIC %d %d", &w, &h) == 2 && std::fgetc(f) == '\n' && w == d.width &&
            h == d.height;
  pixels.assign(w > 0 && h > 0 ? (size_t)w * h : 0, 0);
  for (size_t i = 0; ok && i < pixels.size(); ++i) {
    unsigned char b[4];
    ok = std::fread(b, 1, 4, f) == 4;
    pixels[i] = b[0] | (b[1] << 8) | (b[2] << 16) | ((std::uint32_t)b[3] << 24);
  }
  std::fclose(f);
  return ok;
}

// Every pixel of ink in a has a pixel of ink in b at most one step away
// (in x, y or both); ink is whatever differs from the background.
long Unmatched(const Drawing& d, const Pixels& a, const Pixels& b, int& firstX, int& firstY) {
  long count = 0;
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) {
      // The neighbour must have this same colour, not just be ink: a pixel at (10, 10) is matched
      // by its colour at (11, 9) but not at (12, 10).
      const std::uint32_t ink = a[y * d.width + x];
      if (ink == d.background) continue;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int nx = x + dx, ny = y + dy;
          found =
              nx >= 0 && ny >= 0 && nx < d.width && ny < d.height && b[ny * d.width + nx] == ink;
        }
      if (!found && count++ == 0) firstX = x, firstY = y;
    }
  return count;
}

int Compare(const std::string& dir) {
  // A drawing adds to exactly one of these counts, so when failures is 0 the other three add up to
  // the whole table.
  int failures = 0, exact = 0, nearby = 0, pending = 0;
  for (const Drawing& d : gdicompare::Drawings()) {
    Pixels ours = gdicompare::Render(d), theirs;
    if (!Read(PathOf(dir, d), d, theirs)) {
      std::printf("FAIL %s: no reference picture %s\n", d.name, PathOf(dir, d).c_str());
      ++failures;
      continue;
    }
    long differing = 0;
    int fx = -1, fy = -1;
    // Keeps the position of the first difference only: at width 96, i = 250 is (58, 2).
    for (int i = 0; i < d.width * d.height; ++i)
      if (ours[i] != theirs[i] && differing++ == 0) fx = i % d.width, fy = i / d.width;
    if (differing == 0) {
      std::printf("ok   %s\n", d.name);
      ++exact;
      continue;
    }
    if (!d.curves) {
      std::printf("%s %s: %ld pixels differ, first at (%d, %d): ours 0x%06X, GDI 0x%06X\n",
                  d.pending ? "PENDING" : "FAIL", d.name, differing, fx, fy,
                  ours[fy * d.width + fx], theirs[fy * d.width + fx]);
      failures += !d.pending;
      pending += d.pending;
      continue;
    }
    int ax = -1, ay = -1, bx = -1, by = -1;
    // Both directions are needed: a stroke that only GDI drew has no pixel in ours to start from,
    // so only the second call finds it.
    const long oursAlone = Unmatched(d, ours, theirs, ax, ay);
    const long theirsAlone = Unmatched(d, theirs, ours, bx, by);
    // At least one pixel differs to get here, and of two different pixels one is not background,
    // so inked is at least 1 when it divides.
    long inked = 0, same = 0;
    for (int i = 0; i < d.width * d.height; ++i)
      if (ours[i] != d.background || theirs[i] != d.background) {
        ++inked;
        same += ours[i] == theirs[i];
      }
    std::printf("%s %s: %.1f%% of %ld inked pixels identical; beyond one pixel: ours %ld",
                oursAlone || theirsAlone ? "FAIL" : "ok  ", d.name, 100.0 * same / inked, inked,
                oursAlone);
    if (oursAlone) std::printf(" (first at %d, %d)", ax, ay);
    std::printf(", GDI's %ld", theirsAlone);
    if (theirsAlone) std::printf(" (first at %d, %d)", bx, by);
    std::printf("\n");
    const bool within = !oursAlone && !theirsAlone;
    failures += !within;
    nearby += within;
  }
  const size_t count = gdicompare::Drawings().size();
  if (failures) {
    std::printf("FAILED: %d of %zu drawings differ from what GDI draws (FAIL above)\n", failures,
                count);
    return 1;
  }
  std::printf("passed: %zu of %zu drawings as GDI draws them, %d pixel for pixel", count - pending,
              count, exact);
  if (nearby) std::printf(", %d with curves within one pixel", nearby);
  if (pending) std::printf("; %d not yet (PENDING above), which fails nothing", pending);
  std::printf("\n");
  if (nearby)
    std::printf(
        "  (GDI and we cut a curve into lines at other points, so a pixel of a curve may lie\n"
        "  one step from GDI's: each inked pixel needs one of its colour at most a pixel away)\n");
  return 0;
}

}  // namespace

// Exit status 0 means written or passed, 1 a failed write or comparison, 2 wrong arguments. fopen
// makes no directories, so DIR must exist. Writing stops at the first failure and leaves the
// earlier files in place.
int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
    for (const Drawing& d : gdicompare::Drawings())
      if (!Write(PathOf(argv[2], d), d, gdicompare::Render(d))) {
        std::fprintf(stderr, "cannot write %s\n", PathOf(argv[2], d).c_str());
        return 1;
      }
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--compare") == 0) return Compare(argv[2]);
  std::fprintf(stderr, "usage: gdi_compare --write DIR | --compare DIR\n");
  return 2;
}
