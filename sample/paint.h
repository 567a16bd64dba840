// The two painting commands: soft dots stamped at even steps along the
// curves of a path, and a translucent anti-aliased fill of its inside. Path
// units are image pixels. Both leave the path alone and return the
// rectangle of the image they may have changed, for the views to repaint;
// a failure of the library comes out as its exception (std::bad_alloc when
// memory runs out), and what was painted before it stays painted.
#pragma once

#include <random>
#include <vector>

#include "fill/fill.h"
#include "geometry/point.h"
#include "image.h"
#include "model/curve_pointers.h"
#include "platform/win32api.h"

namespace kav {
class Path;
}

namespace sample {

// Three bytes in the image's pixel order: blue, green, red.
struct Colour {
  BYTE bytes[Image::BytesPerPixel];
};

// Colours from the minimal standard Lehmer generator (x := 48271 x mod
// 2^31 − 1, std::minstd_rand): its sequence is fixed by the language, the
// same in every build, and with a prime modulus the low 8 bits that make
// each byte are as random as the rest, unlike those of a power-of-two
// congruential generator (whose low 8 bits repeat every 256 numbers).
class RandomColours {
 public:
  explicit RandomColours(unsigned seed = 1) : engine(seed) {}
  // Each byte is the low 8 bits of the next number.
  Colour Next();

 private:
  std::minstd_rand engine;
};

// A disc of radius 16 around the truncated centre, half opaque, with a soft
// edge over its outer tenth, blended into the image; returns the part of
// the 32 × 32 square around it that lies inside the image, or an empty
// rectangle when none does (or the centre is not a number).
RECT PaintDot(Image& image, const kav::FPoint& centre, const Colour& colour);

// A dot of a new colour every 15 units along every curve of path; returns
// the union of the dots' squares within the image (what PaintDot returns),
// which keeps far-off points from widening it beyond the image.
RECT DrawLines(const kav::Path& path, Image& image, RandomColours& colours);

// What a fill works in, kept from one fill to the next so that a fill
// allocates only where it needs more room than those before it. Each fill
// starts it afresh, so what a failed one left behind is never read.
struct FillRoom {
  kav::Fill fill;
  kav::CurvePointers curves;
  std::vector<kav::CoverageSpan> spans;
};

// One new colour blended over the inside of path by half its coverage; the
// path's outer rectangle within the image is returned. The editor fills
// from its one thread and keeps one room for the program; the second form
// works in a room of the caller's.
RECT FillPath(const kav::Path& path, Image& image, RandomColours& colours);
RECT FillPath(const kav::Path& path, Image& image, RandomColours& colours, FillRoom& room);

}  // namespace sample
