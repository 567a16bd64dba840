// The software GDI: handles, device contexts, bitmaps, attributes, clipping
// and the raster operations. Shapes and lines are in gdi_shapes.cpp.
#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>
#include <unordered_set>

#include "platform/native/gdi_objects.h"

namespace gdi {
namespace {

// Draws in software into bitmaps in memory and hands out object pointers as handles. Two sets of
// live pointers, one for objects and one for DCs, decide whether a handle is valid before it is
// followed; Register and Unregister keep them in step with a shared count. Drawing calls resolve
// their handles through ToDc and ToObject, turn logical coordinates into device ones, cut the work
// to Dc::Bounds and then mix pixels row by row. Selecting an object that is not stock raises its
// selection count, and DeleteObject refuses it until the count is back to zero.
std::unordered_set<const void*>& Live() {
  static std::unordered_set<const void*> live;
  return live;
}

// Kept apart from Live() because a Dc is not cast to Object: a DC handle passed to ToObject must
// fail there, and an object handle must fail in ToDc.
std::unordered_set<const void*>& LiveDcs() {
  static std::unordered_set<const void*> live;
  return live;
}

// Stock objects are registered like any other but never counted or freed.
struct Stock {
  Brush brushes[6];
  Pen pens[3];
  Bitmap monochrome;  // the 1 x 1 bitmap every memory DC starts with
  std::uint8_t monochromeBits[4] = {0, 0, 0, 0};
  // Enters the objects in Live() directly instead of through Register, so they do not use up the
  // handle quota. Calling Live() in here also makes that set older than the Stock object, so it is
  // destroyed after it.
  Stock() {
    const COLORREF colours[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000, 0};
    for (int i = 0; i < 6; ++i) {
      brushes[i].color = colours[i];
      brushes[i].hollow = i == NULL_BRUSH;
    }
    pens[0].color = 0xFFFFFF;
    pens[1].color = 0;
    pens[2].style = PS_NULL;
    monochrome.width = monochrome.height = 1;
    monochrome.stride = 4;
    monochrome.bits = monochromeBits;
    for (Object* o : All()) {
      o->stock = true;
      Live().insert(o);
    }
  }
  std::vector<Object*> All() {
    std::vector<Object*> all;
    for (Brush& b : brushes) all.push_back(&b);
    for (Pen& p : pens) all.push_back(&p);
    all.push_back(&monochrome);
    return all;
  }
};

Stock& Stocks() {
  static Stock stock;
  return stock;
}

int liveCount = 0;  // objects and DCs, stock objects excepted

template <class T>
T* Register(std::unique_ptr<T> object) {
  // Accepting null lets callers pass on the result of a failed allocation unchecked. On this and
  // the other failure path the unique_ptr frees the object, so the caller has nothing to clean up.
  if (!object || liveCount >= GdiHandleQuota) return nullptr;
  Stocks();
  try {
    (std::is_same<T, Dc>::value ? LiveDcs() : Live()).insert(object.get());
  } catch (const std::bad_alloc&) {
    return nullptr;  // the object goes with its owner
  }
  ++liveCount;
  // Ownership ends here: from now on the object lives until DeleteObject or DeleteDC frees it.
  return object.release();
}

void Unregister(const Object* object) {
  Live().erase(object);
  --liveCount;
}

// The DC asked for last: drawing asks for the same DC call after call, and
// a hash lookup per pixel-sized call would cost more than the call.
const void* lastDc = nullptr;

void Unregister(const Dc* dc) {
  // ToDc accepts lastDc without a lookup, so a deleted DC left here would still pass as live.
  if (lastDc == dc) lastDc = nullptr;
  LiveDcs().erase(dc);
  --liveCount;
}

// Exchanges red and blue, between COLORREF's 0x00BBGGRR and the pixels' 0x00RRGGBB, and drops the
// top byte. It is its own inverse, so it serves both directions: 0x0000FF becomes 0xFF0000 and
// back.
std::uint32_t Swap(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// Monochrome takes the nearer of black and white.
bool IsWhite(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) >= 383; }

// A pixel value in the bitmap's own terms: 0x00RRGGBB, or 0 / 0xFFFFFF for
// monochrome, so that one bitwise mix serves every format.
std::uint32_t Native(const Bitmap& b, COLORREF c) {
  if (b.bitsPerPixel == 1) return IsWhite(c) ? 0xFFFFFF : 0;
  return Swap(c);
}

// Checks no bounds: x and y must be device coordinates inside the bitmap. Pixel 10 of a monochrome
// row is byte 1, mask 0x20.
std::uint32_t Read(const Bitmap& b, int x, int y) {
  const std::uint8_t* row = b.Row(y);
  switch (b.bitsPerPixel) {
    case 1:
      return (row[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFF : 0;
    case 24:
      return row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16);
    default: {
      std::uint32_t v;
      std::memcpy(&v, row + x * 4, 4);
      return v & 0xFFFFFF;
    }
  }
}

void Write(const Bitmap& b, int x, int y, std::uint32_t v) {
  std::uint8_t* row = b.Row(y);
  switch (b.bitsPerPixel) {
    case 1:
      // One bit is enough to test, because monochrome values are mixed as 0 or 0xFFFFFF.
      if (v & 1)
        row[x >> 3] |= 0x80 >> (x & 7);
      else
        row[x >> 3] &= ~(0x80 >> (x & 7));
      break;
    case 24:
      row[x * 3] = (std::uint8_t)v;
      row[x * 3 + 1] = (std::uint8_t)(v >> 8);
      row[x * 3 + 2] = (std::uint8_t)(v >> 16);
      break;
    default: {
      v &= 0xFFFFFF;
      std::memcpy(row + x * 4, &v, 4);
    }
  }
}

// The mode minus one is a truth table with one bit for each pair of pen and destination bits. Mode
// 7 gives t = 6, binary 0110, which joins ~p & d with p & ~d: an exclusive or.
std::uint32_t Mix2(int rop2, std::uint32_t p, std::uint32_t d) {
  const int t = rop2 - 1;
  std::uint32_t r = 0;
  if (t & 1) r |= ~p & ~d;
  if (t & 2) r |= ~p & d;
  if (t & 4) r |= p & ~d;
  if (t & 8) r |= p & d;
  return r & 0xFFFFFF;
}

// The same idea with three inputs: bit i of the table is the result where pattern, source and
// destination have the bits of i, pattern highest. 0xCC has bits 2, 3, 6 and 7, just those with
// the source bit set, so it copies the source; 0x66 has bits 1, 2, 5 and 6, source XOR
// destination.
std::uint32_t Mix3(int table, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  std::uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(table & (1 << i))) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r & 0xFFFFFF;
}

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
  // Every empty result becomes the zero rectangle, so loops from top to bottom do not run even
  // when only the width was empty.
  if (r.left >= r.right || r.top >= r.bottom) r = {0, 0, 0, 0};
  return r;
}

void Deselected(Object* o) {
  if (o && !o->stock) --o->selections;
}

// Returns the object that was selected before, for the caller to put back later. The new count
// goes up before the old one goes down, so selecting the same pen or brush again leaves its count
// as it was.
template <class T>
T* Select(T*& slot, T* object) {
  T* old = slot;
  slot = object;
  if (!object->stock) ++object->selections;
  Deselected(old);
  return old;
}

std::unique_ptr<Bitmap> NewBitmap(int width, int height, int bitsPerPixel) {
  if (width < 1 || height < 1) return nullptr;
  // Rows are rounded up to whole groups of four bytes: 33 monochrome pixels take 8 bytes, five
  // 24-bit pixels 16 instead of 15.
  const long long stride = bitsPerPixel == 1    ? ((width + 31) / 32) * 4LL
                           : bitsPerPixel == 24 ? (width * 3LL + 3) & ~3LL
                                                : width * 4LL;
  if (stride * height > (1LL << 30)) return nullptr;  // a gigabyte is no drawing surface
  try {
    auto b = std::make_unique<Bitmap>();
    b->width = width;
    b->height = height;
    b->bitsPerPixel = bitsPerPixel;
    b->stride = (int)stride;
    b->storage.assign((size_t)(stride * height), 0);
    // Points into the storage vector, so that vector must not be resized afterwards.
    b->bits = b->storage.data();
    return b;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

Region* RegisterRegion(std::unique_ptr<Region> region) { return Register(std::move(region)); }

// The result is in device pixels. The stored clip may reach beyond the bitmap, so it is cut here;
// the pixel routines rely on this to stay inside the memory.
RECT Dc::Bounds() const {
  RECT all = {0, 0, bitmap->width, bitmap->height};
  return clipped ? Intersect(all, clip) : all;
}

// Treats the handle as a plain address until it is found live; one that is not found gives null
// without being followed.
Dc* ToDc(HDC handle) {
  if (!handle) return nullptr;
  if (handle != lastDc) {
    if (!LiveDcs().count(handle)) return nullptr;
    lastDc = handle;
  }
  return reinterpret_cast<Dc*>(handle);
}

// Type 0 accepts any kind of object. With a type given, a live object of another kind gives null
// too, which is what makes the callers' static_cast valid.
Object* ToObject(HGDIOBJ handle, int type) {
  Stocks();
  if (!handle || !Live().count(handle)) return nullptr;
  Object* o = static_cast<Object*>(handle);
  return type == 0 || o->type == type ? o : nullptr;
}

namespace {

// Bits first to last of a monochrome row's byte, the leftmost pixel in the
// top bit.
std::uint8_t BitsFrom(int first) { return std::uint8_t(0xFF >> first); }
std::uint8_t BitsTo(int last) { return std::uint8_t(0xFF << (7 - last)); }

// What a mix does to one monochrome pixel, given the pen's bit: a function
// of the pixel's bit, so one of four: leave it, set it, clear it, flip it.
enum class BitMix { Keep, Set, Clear, Flip };

// Tries the mix on both possible destination bits and reads the answer off the pair. With a pen of
// ones, XOR turns 0 into 1 and 1 into 0, so it is Flip; with a pen of zeros both stay, so it is
// Keep.
BitMix MonoMix(int rop2, std::uint32_t p) {
  const bool onZero = (Mix2(rop2, p, 0) & 1) != 0;
  const bool onOne = (Mix2(rop2, p, 0xFFFFFF) & 1) != 0;
  if (onZero == onOne) return onZero ? BitMix::Set : BitMix::Clear;
  return onOne ? BitMix::Keep : BitMix::Flip;
}

void MixBits(std::uint8_t& byte, std::uint8_t bits, BitMix mix) {
  switch (mix) {
    case BitMix::Set:
      byte |= bits;
      break;
    case BitMix::Clear:
      byte &= std::uint8_t(~bits);
      break;
    case BitMix::Flip:
      byte ^= bits;
      break;
    case BitMix::Keep:
      break;
  }
}

// A run of a monochrome row, pixels left to right − 1: the partial bytes
// at its ends through masks, the whole bytes between at once.
void MixMonoRun(std::uint8_t* row, int left, int right, BitMix mix) {
  // An empty run has to leave here, since right - 1 would then name a pixel before left and the
  // masks would touch bits outside the run.
  if (mix == BitMix::Keep || left >= right) return;
  const int first = left >> 3, last = (right - 1) >> 3;
  if (first == last) {
    // Both ends lie in one byte, so the masks are combined: pixels 2 to 4 give 0x3F & 0xF8 = 0x38.
    // Two separate flips would undo each other where the masks overlap.
    MixBits(row[first], std::uint8_t(BitsFrom(left & 7) & BitsTo((right - 1) & 7)), mix);
    return;
  }
  MixBits(row[first], BitsFrom(left & 7), mix);
  MixBits(row[last], BitsTo((right - 1) & 7), mix);
  std::uint8_t* whole = row + first + 1;
  // last is greater than first here, so n cannot go below zero; for neighbouring bytes it is 0 and
  // nothing more is written.
  const std::size_t n = std::size_t(last - first - 1);
  if (mix == BitMix::Flip) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t w;
      // Copied in and out because the run may start at an address that is not a multiple of eight.
      std::memcpy(&w, whole + i, 8);
      w = ~w;
      std::memcpy(whole + i, &w, 8);
    }
    for (; i < n; ++i) whole[i] = std::uint8_t(~whole[i]);
  } else {
    std::memset(whole, mix == BitMix::Set ? 0xFF : 0, n);
  }
}

}  // namespace

// Takes device coordinates and does not clip: the caller must have cut y, left and right to
// Dc::Bounds, as PaintSpan and FillRect do. The right end is excluded.
void MixSpan(const Dc& dc, int y, int left, int right, COLORREF color, int rop2) {
  const Bitmap& b = *dc.bitmap;
  const std::uint32_t p = Native(b, color);
  if (rop2 == R2_NOP) return;
  // A plain copy does not depend on the old pixels, so the row is filled without reading it.
  if (b.bitsPerPixel == 32 && rop2 == R2_COPYPEN) {
    std::uint32_t* row = reinterpret_cast<std::uint32_t*>(b.Row(y));
    std::fill(row + left, row + right, p);
    return;
  }
  if (b.bitsPerPixel == 1) {
    const BitMix mix = rop2 == R2_COPYPEN ? (p ? BitMix::Set : BitMix::Clear) : MonoMix(rop2, p);
    return MixMonoRun(b.Row(y), left, right, mix);
  }
  for (int x = left; x < right; ++x) Write(b, x, y, Mix2(rop2, p, Read(b, x, y)));
}

// The clipping entrance to MixSpan: a row outside the bounds, or a run left empty by the cut,
// draws nothing.
void PaintSpan(const Dc& dc, int y, int left, int right, COLORREF color, int rop2) {
  const RECT r = dc.Bounds();
  if (y < r.top || y >= r.bottom) return;
  left = std::max(left, (int)r.left);
  right = std::min(right, (int)r.right);
  if (left < right) MixSpan(dc, y, left, right, color, rop2);
}

// Lines are drawn a pixel at a time: on a layer the pixel is one bit.
void PaintPixel(const Dc& dc, int x, int y, COLORREF color, int rop2) {
  const Bitmap& b = *dc.bitmap;
  if (b.bitsPerPixel != 1) return PaintSpan(dc, y, x, x + 1, color, rop2);
  const RECT r = dc.Bounds();
  if (x < r.left || x >= r.right || y < r.top || y >= r.bottom || rop2 == R2_NOP) return;
  const std::uint32_t p = Native(b, color);
  const BitMix mix = rop2 == R2_COPYPEN ? (p ? BitMix::Set : BitMix::Clear) : MonoMix(rop2, p);
  MixBits(b.Row(y)[x >> 3], std::uint8_t(0x80 >> (x & 7)), mix);
}

}  // namespace gdi

using namespace gdi;

// The given DC is only checked for being valid, and nothing is taken over from it; null is
// accepted. The stock bitmap, pen and brush are assigned directly because stock objects carry no
// selection count, and they ensure that the drawing code finds no null pointers.
HDC CreateCompatibleDC(HDC dc) {
  if (dc && !ToDc(dc)) return nullptr;
  Stock& stock = Stocks();
  Dc* made = Register(std::unique_ptr<Dc>(new (std::nothrow) Dc));
  if (!made) return nullptr;
  made->bitmap = &stock.monochrome;
  made->pen = &stock.pens[BLACK_PEN - WHITE_PEN];
  made->brush = &stock.brushes[WHITE_BRUSH];
  return reinterpret_cast<HDC>(made);
}

// Draws straight into the caller's pixels without copying them, so that memory must outlive the
// DC. The stride test also turns away negative strides: a width of 100 needs at least 400 bytes.
HDC CreateSurfaceDC(void* pixels, int width, int height, int strideBytes) {
  if (!pixels || width < 1 || height < 1 || strideBytes / 4 < width) return nullptr;
  HDC handle = CreateCompatibleDC(nullptr);
  Dc* dc = ToDc(handle);
  if (!dc) return nullptr;
  dc->surfaceBitmap.reset(new (std::nothrow) Bitmap);
  if (!dc->surfaceBitmap) {
    // The DC still has the stock bitmap selected at this point, so the normal way of deleting it
    // works.
    DeleteDC(handle);
    return nullptr;
  }
  Bitmap& b = *dc->surfaceBitmap;
  b.width = width;
  b.height = height;
  b.bitsPerPixel = 32;
  b.stride = strideBytes;
  b.bits = static_cast<std::uint8_t*>(pixels);
  b.stock = true;  // neither counted nor selectable elsewhere
  dc->bitmap = &b;
  dc->surface = true;
  return handle;
}

BOOL DeleteDC(HDC handle) {
  Dc* dc = ToDc(handle);
  if (!dc) return FALSE;
  // The selected objects are released, not freed: once their counts drop, their owner can delete
  // them. A surface's own bitmap is marked as stock, so its count stays untouched.
  Deselected(dc->pen);
  Deselected(dc->brush);
  Deselected(dc->bitmap);
  Unregister(dc);
  delete dc;
  return TRUE;
}

// Brush indices are used directly as array positions, pen indices after taking off WHITE_PEN; an
// index outside both ranges gives null.
HGDIOBJ GetStockObject(int index) {
  Stock& stock = Stocks();
  if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return &stock.brushes[index];
  if (index >= WHITE_PEN && index <= NULL_PEN) return &stock.pens[index - WHITE_PEN];
  return nullptr;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  Dc* dc = ToDc(handle);
  Object* o = ToObject(object, 0);
  if (!dc || !o) return nullptr;
  switch (o->type) {
    case OBJ_PEN:
      return Select(dc->pen, static_cast<Pen*>(o));
    case OBJ_BRUSH:
      return Select(dc->brush, static_cast<Brush*>(o));
    case OBJ_BITMAP: {
      Bitmap* b = static_cast<Bitmap*>(o);
      // A bitmap can be in one DC at a time, and a surface keeps the one it was made with. The
      // stock bitmap's count stays 0, so it can sit in many DCs at once.
      if (dc->surface || (b->selections > 0 && dc->bitmap != b)) return nullptr;
      // Selecting the current bitmap again returns before the clip is reset, so the clipping
      // survives.
      if (dc->bitmap == b) return b;
      dc->clipped = false;  // a new bitmap brings its own bounds
      return Select(dc->bitmap, b);
    }
    case OBJ_REGION:
      // For a region the result is SelectClipRgn's code in the form of a handle, not an earlier
      // object, so it must not be selected back or deleted.
      return reinterpret_cast<HGDIOBJ>((std::intptr_t)SelectClipRgn(handle, (HRGN)o));
  }
  return nullptr;
}

// Fails while a DC still has the object selected, since that DC holds a bare pointer to it. Stock
// objects report success and stay alive. DC handles are not found here and have to go to DeleteDC.
BOOL DeleteObject(HGDIOBJ object) {
  Object* o = ToObject(object, 0);
  if (!o || o->selections > 0) return FALSE;
  if (o->stock) return TRUE;
  Unregister(o);
  delete o;
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ object) {
  if (ToDc(static_cast<HDC>(object))) return OBJ_MEMDC;
  Object* o = ToObject(object, 0);
  return o ? (DWORD)o->type : 0;
}

// Answers for bitmaps alone. A null buffer asks for the size needed; a buffer that is too small
// gets 0 and is not written to.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
  Bitmap* b = static_cast<Bitmap*>(ToObject(object, OBJ_BITMAP));
  if (!b) return 0;
  if (!buffer) return (int)sizeof(BITMAP);
  if (size < (int)sizeof(BITMAP)) return 0;
  // A bottom-up image has a negative stride inside and is reported with a positive one. The
  // pointer is the start of the storage, not b->bits, which for such an image points at the last
  // row in memory.
  BITMAP info = {0,
                 b->width,
                 b->height,
                 b->stride < 0 ? -b->stride : b->stride,
                 1,
                 (WORD)b->bitsPerPixel,
                 b->dibSection ? b->storage.data() : nullptr};
  std::memcpy(buffer, &info, sizeof info);
  return (int)sizeof info;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
  Dc* dc = ToDc(handle);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN:
      return dc->pen;
    case OBJ_BRUSH:
      return dc->brush;
    case OBJ_BITMAP:
      // A surface's bitmap is not registered in Live(), so the other calls would not accept it as
      // a handle.
      return dc->surface ? nullptr : dc->bitmap;
  }
  return nullptr;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32))
    return nullptr;
  // As GDI does, a negative size counts by its magnitude.
  if (width == -2147483647 - 1 || height == -2147483647 - 1) return nullptr;
  // The smallest int was turned away above because its negation does not fit an int.
  width = width < 0 ? -width : width;
  height = height < 0 ? -height : height;
  std::unique_ptr<Bitmap> b = NewBitmap(width, height, (int)bitsPerPixel);
  if (!b) return nullptr;
  if (bits) {
    // The caller's rows are padded to two bytes and the bitmap's own to four, so the copy goes row
    // by row. Twenty monochrome pixels take 3 used bytes in a caller's row of 4.
    const int rowBytes = (int)((width * bitsPerPixel + 15) / 16 * 2);
    const int used = (int)((width * bitsPerPixel + 7) / 8);
    for (int y = 0; y < height; ++y)
      std::memcpy(b->Row(y), static_cast<const std::uint8_t*>(bits) + (size_t)y * rowBytes, used);
  }
  return reinterpret_cast<HBITMAP>(Register(std::move(b)));
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
  Dc* dc = ToDc(handle);
  if (!dc) return nullptr;
  // A fresh memory DC holds the monochrome stock bitmap, so asking with it gives a monochrome
  // bitmap; ask with a surface or a DC that has a colour bitmap to get 32 bits.
  const int bpp = dc->bitmap->bitsPerPixel == 1 && !dc->surface ? 1 : 32;
  return reinterpret_cast<HBITMAP>(Register(NewBitmap(width, height, bpp)));
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
  // Cleared first, so the caller finds null after every failure below.
  if (bits) *bits = nullptr;
  if ((dc && !ToDc(dc)) || !info || usage != DIB_RGB_COLORS) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biCompression != BI_RGB || h.biPlanes != 1 || (h.biBitCount != 24 && h.biBitCount != 32) ||
      h.biHeight == 0 || h.biHeight == -2147483647 - 1)
    return nullptr;
  const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  std::unique_ptr<Bitmap> b = NewBitmap(h.biWidth, height, h.biBitCount);
  if (!b) return nullptr;
  b->dibSection = true;
  if (h.biHeight > 0) {  // bottom-up: the first row in memory is the last on screen
    // Row 0 is placed at the end of the storage and later rows step backwards. With 3 rows of 8
    // bytes, bits starts at offset 16 and row 2 is at offset 0. The offset must be worked out
    // before the stride changes its sign.
    b->bits = b->storage.data() + (size_t)(height - 1) * b->stride;
    b->stride = -b->stride;
  }
  Bitmap* made = Register(std::move(b));
  // The caller gets the lowest address, whichever way the rows run. The bitmap owns this memory,
  // so the pointer ends with DeleteObject.
  if (made && bits) *bits = made->storage.data();
  return reinterpret_cast<HBITMAP>(made);
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL) return nullptr;
  (void)width;  // every pen draws one pixel wide
  auto pen = std::unique_ptr<Pen>(new (std::nothrow) Pen);
  // A failed allocation falls through to Register, which turns it into a null handle.
  if (pen) {
    pen->style = style;
    pen->color = color & 0xFFFFFF;
  }
  return reinterpret_cast<HPEN>(Register(std::move(pen)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto brush = std::unique_ptr<Brush>(new (std::nothrow) Brush);
  if (brush) brush->color = color & 0xFFFFFF;
  return reinterpret_cast<HBRUSH>(Register(std::move(brush)));
}

int SetROP2(HDC handle, int mode) {
  Dc* dc = ToDc(handle);
  if (!dc || mode < R2_BLACK || mode > R2_WHITE) return 0;
  // After the swap, mode holds the previous value, which is what gets returned; the other setters
  // below use the same trick.
  std::swap(dc->rop2, mode);
  return mode;
}

int GetROP2(HDC handle) {
  Dc* dc = ToDc(handle);
  return dc ? dc->rop2 : 0;
}

int SetBkMode(HDC handle, int mode) {
  Dc* dc = ToDc(handle);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  std::swap(dc->bkMode, mode);
  return mode;
}

int GetBkMode(HDC handle) {
  Dc* dc = ToDc(handle);
  return dc ? dc->bkMode : 0;
}

COLORREF SetBkColor(HDC handle, COLORREF color) {
  Dc* dc = ToDc(handle);
  // Failure needs a value of its own here, because 0 is a real colour, black.
  if (!dc) return CLR_INVALID;
  std::swap(dc->bkColor, color);
  return color;
}

COLORREF GetBkColor(HDC handle) {
  Dc* dc = ToDc(handle);
  return dc ? dc->bkColor : CLR_INVALID;
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
  Dc* dc = ToDc(handle);
  if (!dc) return CLR_INVALID;
  std::swap(dc->textColor, color);
  return color;
}

COLORREF GetTextColor(HDC handle) {
  Dc* dc = ToDc(handle);
  return dc ? dc->textColor : CLR_INVALID;
}

namespace {
// The pointer to member picks the window or the viewport origin, so both pairs of calls share one
// body. The old origin is stored before the new one is set, and old may be null.
BOOL SetOrigin(HDC handle, POINT Dc::*which, int x, int y, LPPOINT old) {
  Dc* dc = ToDc(handle);
  if (!dc) return FALSE;
  if (old) *old = dc->*which;
  dc->*which = {x, y};
  return TRUE;
}
BOOL GetOrigin(HDC handle, POINT Dc::*which, LPPOINT origin) {
  Dc* dc = ToDc(handle);
  if (!dc || !origin) return FALSE;
  *origin = dc->*which;
  return TRUE;
}
}  // namespace

BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old) {
  return SetOrigin(dc, &Dc::windowOrg, x, y, old);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin) { return GetOrigin(dc, &Dc::windowOrg, origin); }
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old) {
  return SetOrigin(dc, &Dc::viewportOrg, x, y, old);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin) { return GetOrigin(dc, &Dc::viewportOrg, origin); }

int GetClipBox(HDC handle, LPRECT rect) {
  Dc* dc = ToDc(handle);
  if (!dc || !rect) return ERROR;
  const RECT b = dc->Bounds();
  if (b.left >= b.right || b.top >= b.bottom) {
    *rect = {0, 0, 0, 0};
    return NULLREGION;
  }
  // Turns device coordinates back into logical ones: with a window origin of 10 and a viewport
  // origin of 3, device column 0 is logical column 7.
  const int dx = dc->windowOrg.x - dc->viewportOrg.x, dy = dc->windowOrg.y - dc->viewportOrg.y;
  *rect = {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
  return SIMPLEREGION;
}

BOOL PtVisible(HDC handle, int x, int y) {
  Dc* dc = ToDc(handle);
  if (!dc) return FALSE;
  const RECT b = dc->Bounds();
  const int dx = dc->ToDeviceX(x), dy = dc->ToDeviceY(y);
  return dx >= b.left && dx < b.right && dy >= b.top && dy < b.bottom;
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  Dc* dc = ToDc(handle);
  if (!dc) return ERROR;
  // The corners are sorted, so reversed sides describe the same rectangle. The clip is stored in
  // device pixels, and a later change of origin does not move it.
  RECT r = {dc->ToDeviceX(std::min(left, right)), dc->ToDeviceY(std::min(top, bottom)),
            dc->ToDeviceX(std::max(left, right)), dc->ToDeviceY(std::max(top, bottom))};
  // An existing clip can only shrink here; SelectClipRgn is the way to widen or remove it.
  dc->clip = dc->clipped ? Intersect(dc->clip, r) : r;
  // An empty clip stays in force with clipped set, so nothing is drawn; it must not be confused
  // with having no clip.
  if (dc->clip.left >= dc->clip.right || dc->clip.top >= dc->clip.bottom) dc->clip = {0, 0, 0, 0};
  dc->clipped = true;
  const RECT b = dc->Bounds();
  return b.left < b.right && b.top < b.bottom ? SIMPLEREGION : NULLREGION;
}

int SelectClipRgn(HDC handle, HRGN region) {
  Dc* dc = ToDc(handle);
  if (!dc) return ERROR;
  if (!region) {
    dc->clipped = false;
    return SIMPLEREGION;
  }
  Region* r = static_cast<Region*>(ToObject(region, OBJ_REGION));
  if (!r) return ERROR;
  dc->clipped = true;
  // The box is copied unchanged, as device pixels, and replaces the old clip. The DC keeps no
  // pointer to the region, so the region can be deleted straight afterwards.
  dc->clip = r->box;
  const RECT b = dc->Bounds();
  return b.left < b.right && b.top < b.bottom ? SIMPLEREGION : NULLREGION;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
  Dc* dc = ToDc(handle);
  Brush* brush = static_cast<Brush*>(ToObject(brushHandle, OBJ_BRUSH));
  if (!dc || !rect || !brush) return 0;
  // A hollow brush counts as success although nothing is painted.
  if (brush->hollow) return 1;
  // Reversed sides fill the mirror image: from the second side (excluded)
  // back to the first (included).
  long long left = rect->left, right = rect->right, top = rect->top, bottom = rect->bottom;
  // From 10 back to 4, the swap gives 4 to 10 and the two steps 5 to 11, so columns 5 to 10 are
  // filled. The wider type leaves room for the steps at the largest int.
  if (right < left) std::swap(left, right), ++left, ++right;
  if (bottom < top) std::swap(top, bottom), ++top, ++bottom;
  const RECT r = Intersect(dc->Bounds(), {dc->ToDeviceX(left), dc->ToDeviceY(top),
                                          dc->ToDeviceX(right), dc->ToDeviceY(bottom)});
  for (int y = r.top; y < r.bottom; ++y) MixSpan(*dc, y, r.left, r.right, brush->color, R2_COPYPEN);
  return 1;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  Dc* dc = ToDc(handle);
  // PtVisible keeps Read inside the bitmap, and it also makes a pixel outside the clip unreadable.
  if (!dc || !PtVisible(handle, x, y)) return CLR_INVALID;
  return Swap(Read(*dc->bitmap, dc->ToDeviceX(x), dc->ToDeviceY(y)));
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  Dc* dc = ToDc(handle);
  if (!dc || !PtVisible(handle, x, y)) return CLR_INVALID;
  const int dx = dc->ToDeviceX(x), dy = dc->ToDeviceY(y);
  Write(*dc->bitmap, dx, dy, Native(*dc->bitmap, color));
  // Reads the pixel back, so the caller learns the colour really stored: black or white on a
  // monochrome bitmap.
  return Swap(Read(*dc->bitmap, dx, dy));
}

BOOL BitBlt(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sourceX,
            int sourceY, DWORD rop) {
  Dc* dest = ToDc(destHandle);
  if (!dest) return FALSE;
  const int table = (rop >> 16) & 0xFF;
  // Compares the table's entries for source bit 1 with those for source bit 0; if they agree, the
  // source has no influence and its handle is ignored. 0xF0 gives 0x30 on both sides, while 0xCC
  // gives 0x33 against 0.
  const bool usesSource = ((table >> 2) & 0x33) != (table & 0x33);
  Dc* source = usesSource ? ToDc(sourceHandle) : nullptr;
  if (usesSource && !source) return FALSE;
  // A negative extent counts back from the given corner.
  if (width < 0) {
    if (width == -2147483647 - 1) return FALSE;
    // Both corners move by the same amount, so the picture is not mirrored: x = 10 with width -4
    // becomes x = 6 with width 4.
    x = Dc::Clamp((long long)x + width), sourceX = Dc::Clamp((long long)sourceX + width);
    width = -width;
  }
  if (height < 0) {
    if (height == -2147483647 - 1) return FALSE;
    y = Dc::Clamp((long long)y + height), sourceY = Dc::Clamp((long long)sourceY + height);
    height = -height;
  }
  const Bitmap& db = *dest->bitmap;
  int dx = dest->ToDeviceX(x), dy = dest->ToDeviceY(y);
  RECT r = Intersect(dest->Bounds(),
                     {dx, dy, Dc::Clamp((long long)dx + width), Dc::Clamp((long long)dy + height)});
  int sx0 = 0, sy0 = 0;  // source pixel under the destination's device origin
  if (source) {
    // Adding sx0 to a destination column gives the source column. From source column 5 to
    // destination column 20 it is -15, so pixel 20 reads pixel 5.
    sx0 = Dc::Clamp((long long)source->ToDeviceX(sourceX) - dx);
    sy0 = Dc::Clamp((long long)source->ToDeviceY(sourceY) - dy);
    const Bitmap& sb = *source->bitmap;
    // Destination pixels without a source pixel are left as they are. The limit is the source's
    // bitmap, not its clip: with sx0 = -15 and a width of 8, columns 15 to 22 remain.
    r = Intersect(r, {-sx0, -sy0, Dc::Clamp((long long)sb.width - sx0),
                      Dc::Clamp((long long)sb.height - sy0)});
  }
  if (r.left >= r.right) return TRUE;
  const std::uint32_t pattern = dest->brush->hollow ? 0 : Native(db, dest->brush->color);
  const Bitmap* sb = source ? source->bitmap : nullptr;
  // Monochrome onto colour: 0 bits become the text colour, 1 bits the
  // background colour. Colour onto monochrome: the source's background
  // colour becomes 1, everything else 0.
  const bool expand = sb && sb->bitsPerPixel == 1 && db.bitsPerPixel != 1;
  const bool reduce = sb && sb->bitsPerPixel != 1 && db.bitsPerPixel == 1;
  const std::uint32_t zero = Swap(dest->textColor), one = Swap(dest->bkColor);
  // Brought into pixel order, so that it can be compared directly with what Read returns.
  const std::uint32_t sourceBk = sb ? Swap(source->bkColor) : 0;
  for (int py = r.top; py < r.bottom; ++py) {
    if (expand && db.bitsPerPixel == 32 && (table == 0x66 || table == 0xCC)) {
      // The graph's transfer: one test per pixel, no general mix.
      const std::uint8_t* srow = sb->Row(py + sy0);
      std::uint32_t* drow = reinterpret_cast<std::uint32_t*>(db.Row(py));
      const bool sparse = table == 0x66 && zero == 0;  // unset bits change nothing
      const auto pixel = [&](int px) {
        const int s = px + sx0;
        const std::uint32_t v = (srow[s >> 3] & (0x80 >> (s & 7))) ? one : zero;
        drow[px] = table == 0x66 ? (drow[px] ^ v) & 0xFFFFFF : v;
      };
      for (int px = r.left; px < r.right;) {
        const int s = px + sx0;
        // Whole source bytes are handled only from a byte boundary with eight pixels left; until
        // then, and at the end of the row, pixels go one by one.
        if (sparse && !(s & 7) && px + 8 <= r.right) {
          // Layers are mostly empty: 64 pixels without ink are one test.
          std::uint64_t word;
          // The width test must come first: it ensures that the eight bytes about to be read
          // belong to pixels inside the cut rectangle.
          if (px + 64 <= r.right && (std::memcpy(&word, srow + (s >> 3), 8), word == 0)) {
            px += 64;
            continue;
          }
          if (srow[s >> 3] == 0) {
            px += 8;
            continue;
          }
          // Eight pixels of one byte without a branch per pixel.
          const unsigned byte = srow[s >> 3];
          for (int k = 0; k < 8; ++k) {
            // A set bit becomes a mask of ones and a clear bit 0, so the XOR below either applies
            // the background colour or changes nothing. For byte 0x80 only k = 0 gets ink.
            const std::uint32_t ink = 0u - ((byte >> (7 - k)) & 1u);
            drow[px + k] = (drow[px + k] ^ (one & ink)) & 0xFFFFFF;
          }
          px += 8;
          continue;
        }
        pixel(px++);
      }
      continue;
    }
    // The general way, right for every format and operation; the faster loops must give the same
    // pixels. At most one of expand and reduce is true.
    const auto mixPixel = [&](int px) {
      std::uint32_t s = 0;
      if (sb) {
        s = Read(*sb, px + sx0, py + sy0);
        if (expand) s = s ? one : zero;
        if (reduce) s = s == sourceBk ? 0xFFFFFF : 0;
      }
      Write(db, px, py, Mix3(table, pattern, s, Read(db, px, py)));
    };
    int px = r.left;
    if (sb && sb->bitsPerPixel == 1 && db.bitsPerPixel == 1 && (table == 0x66 || table == 0xCC) &&
        (sx0 & 7) == 0) {
      // Layer onto layer, bytes aligned: 64 and then eight pixels at a time
      // between the partial bytes at either end.
      const std::uint8_t* srow = sb->Row(py + sy0);
      std::uint8_t* drow = db.Row(py);
      // Up to seven single pixels bring px to a byte boundary. As sx0 is a multiple of eight, the
      // source is then on one as well and bytes can be combined without shifting.
      for (; px < r.right && (px & 7); ++px) mixPixel(px);
      for (; px + 64 <= r.right; px += 64) {
        std::uint64_t v, d;
        std::memcpy(&v, srow + ((px + sx0) >> 3), 8);
        std::memcpy(&d, drow + (px >> 3), 8);
        // Copy and XOR treat bits independently, so the byte order inside the 64-bit word does not
        // matter.
        d = table == 0x66 ? d ^ v : v;
        std::memcpy(drow + (px >> 3), &d, 8);
      }
      for (; px + 8 <= r.right; px += 8) {
        const std::uint8_t v = srow[(px + sx0) >> 3];
        drow[px >> 3] = table == 0x66 ? std::uint8_t(drow[px >> 3] ^ v) : v;
      }
    }
    // Finishes the last partial byte, or does the whole row if the byte loops were not entered, as
    // px is then still at r.left.
    for (; px < r.right; ++px) mixPixel(px);
  }
  return TRUE;
}

int StretchDIBits(HDC handle, int destX, int destY, int destWidth, int destHeight, int sourceX,
                  int sourceY, int sourceWidth, int sourceHeight, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop) {
  Dc* dc = ToDc(handle);
  if (!dc || !bits || !info || usage != DIB_RGB_COLORS) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth < 1 ||
      h.biHeight == 0 || h.biHeight == -2147483647 - 1)
    return 0;
  if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return 0;
  const int imageHeight = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  const int bytes = h.biBitCount / 8;
  const long long stride = ((long long)h.biWidth * h.biBitCount + 31) / 32 * 4;
  const auto* base = static_cast<const std::uint8_t*>(bits);
  // The source rectangle counts from the bottom row, for top-down images too.
  const int top = imageHeight - sourceY - sourceHeight;
  const int table = (rop >> 16) & 0xFF;
  const Bitmap& db = *dc->bitmap;
  const std::uint32_t pattern = dc->brush->hollow ? 0 : Native(db, dc->brush->color);
  const int dx = dc->ToDeviceX(destX), dy = dc->ToDeviceY(destY);
  const RECT r = Intersect(dc->Bounds(), {dx, dy, Dc::Clamp((long long)dx + destWidth),
                                          Dc::Clamp((long long)dy + destHeight)});
  // Enlarging takes the source pixel under the destination pixel's centre,
  // a centre on a boundary going to the pixel before it; shrinking (the
  // default BLACKONWHITE mode) ANDs together the source pixels whose centres
  // fall on the destination pixel, by the same rule.
  const auto range = [](int i, int source, int dest, int& from, int& to) {
    if (source > dest) {                     // the source pixels whose centres fall on pixel i
      const auto first = [&](long long k) {  // the first j with (2j + 1) dest > 2 source k
        const long long n = 2LL * source * k - dest;
        return n < 0 ? 0 : (int)(n / (2LL * dest) + 1);
      };
      from = first(i);
      // The end is the next pixel's start, so no source pixel is skipped or used twice: shrinking
      // 4 to 2 gives 0 to 2 and then 2 to 4.
      to = first(i + 1);
    } else {
      const long long n = (2LL * i + 1) * source, d = 2LL * dest;
      from = (int)((n + d - 1) / d) - 1;
      to = from + 1;
    }
  };
  // Here iy counts from the top of the image, so for a bottom-up image it is turned round to find
  // the row in memory.
  const auto pixel = [&](int ix, int iy) -> std::uint32_t {
    const std::uint8_t* p =
        base + (h.biHeight < 0 ? iy : imageHeight - 1 - iy) * stride + (size_t)ix * bytes;
    return p[0] | (p[1] << 8) | (p[2] << 16);
  };
  for (int py = r.top; py < r.bottom; ++py) {
    int y0, y1;
    // Measured from the uncut corner dy, not from r.top, so clipping hides part of the picture
    // without changing its scale.
    range(py - dy, sourceHeight, destHeight, y0, y1);
    for (int px = r.left; px < r.right; ++px) {
      int x0, x1;
      range(px - dx, sourceWidth, destWidth, x0, x1);
      // All ones leave the first pixel unchanged when it is ANDed in.
      std::uint32_t s = 0xFFFFFF;
      bool any = false;
      for (int iy = top + y0; iy < top + y1; ++iy)
        for (int ix = sourceX + x0; ix < sourceX + x1; ++ix)
          if (iy >= 0 && iy < imageHeight && ix >= 0 && ix < h.biWidth)
            s &= pixel(ix, iy), any = true;
      // If the source range lies wholly outside the image, the destination pixel keeps its value.
      if (!any) continue;
      // A monochrome target goes by brightness here, unlike BitBlt, which compares with the
      // source's background colour.
      if (db.bitsPerPixel == 1) s = IsWhite(Swap(s)) ? 0xFFFFFF : 0;
      Write(db, px, py, Mix3(table, pattern, s, Read(db, px, py)));
    }
  }
  // Counts the rows left after clipping, including rows where no pixel had a source, so a fully
  // clipped call returns 0 just like a refused one.
  return r.bottom - r.top;
}
