// The software GDI's handles: the registry and its quota, stock objects,
// device contexts, selecting, deleting and describing objects, pens and
// brushes.
#include "platform/native/gdi_objects.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <unordered_set>

namespace gdi {
namespace {

// Handles are the objects' own addresses, and this set says which of them are live. A lookup
// compares the address without reading through it, so a stale or made-up handle can be tested and
// refused. The stock constructor calls this function, so the set is complete before the stock
// objects are and outlives them at exit.
std::unordered_set<const void*>& Live() {
  static std::unordered_set<const void*> live;
  return live;
}

// Kept apart from Live because a Dc does not derive from Object: a DC's address found there would
// be cast to the wrong type.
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
  Stock() {
    const COLORREF colours[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000, 0};
    for (int i = 0; i < 6; ++i) {
      brushes[i].color = colours[i];
      // The loop index is the stock index itself, which GetStockObject relies on when it returns
      // brushes[index].
      brushes[i].hollow = i == NULL_BRUSH;
    }
    pens[0].color = 0xFFFFFF;
    pens[1].color = 0;
    pens[2].style = PS_NULL;
    monochrome.width = monochrome.height = 1;
    monochrome.stride = 4;
    monochrome.bits = monochromeBits;
    for (Object* o : All()) {
      // The flag keeps Select and Deselected from counting selections, so a stock object can sit
      // in several DCs at once and its count stays 0.
      o->stock = true;
      Live().insert(o);
    }
  }
  // One of these objects, or null: stock objects live for ever, so the
  // lookups that drawing makes call after call need no registry.
  Object* Find(const void* handle) {
    const auto at = reinterpret_cast<std::uintptr_t>(handle);
    if (Brush* b = Element(brushes, at)) return b;
    if (Pen* p = Element(pens, at)) return p;
    return at == reinterpret_cast<std::uintptr_t>(&monochrome) ? &monochrome : nullptr;
  }
  template <class T, std::size_t N>
  static T* Element(T (&array)[N], std::uintptr_t at) {
    // The subtraction is unsigned, so an address below the array wraps to a huge offset and one
    // comparison rejects both sides. The remainder rejects addresses inside an element: were T 32
    // bytes, offset 64 would give element 2 and offset 40 null.
    const std::uintptr_t offset = at - reinterpret_cast<std::uintptr_t>(array);
    return offset < sizeof array && offset % sizeof(T) == 0 ? &array[offset / sizeof(T)] : nullptr;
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

// Makes a new object or DC live, counted against the quota.
template <class T>
T* Admit(std::unique_ptr<T> object) {
  // A null object is accepted, so creators can pass on a failed allocation unchecked. On each
  // failure path the unique_ptr still owns the object and frees it.
  if (!object || liveCount >= GdiHandleQuota) return nullptr;
  Stocks();
  try {
    (std::is_same<T, Dc>::value ? LiveDcs() : Live()).insert(object.get());
  } catch (const std::bad_alloc&) {
    return nullptr;  // the object goes with its owner
  }
  // Counted and released after the insert has succeeded, so a throw leaves the count as it was.
  ++liveCount;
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
  // ToDc trusts lastDc without asking the registry, so a deleted DC left here would still pass as
  // live.
  if (lastDc == dc) lastDc = nullptr;
  LiveDcs().erase(dc);
  --liveCount;
}

void Deselected(Object* o) {
  if (o && !o->stock) --o->selections;
}

template <class T>
T* Select(T*& slot, T* object) {
  T* old = slot;
  slot = object;
  // Counting the new object before releasing the old makes reselecting the same one come out even:
  // 1, 2, then 1 again.
  if (!object->stock) ++object->selections;
  Deselected(old);
  return old;
}

}  // namespace

Object* RegisterObject(std::unique_ptr<Object> object) { return Admit(std::move(object)); }

Region* RegisterRegion(std::unique_ptr<Region> region) { return Register(std::move(region)); }

Dc* ToDc(HDC handle) {
  if (!handle) return nullptr;
  if (handle != lastDc) {
    if (!LiveDcs().count(handle)) return nullptr;
    lastDc = handle;
  }
  return reinterpret_cast<Dc*>(handle);
}

// Type 0 accepts any kind. With another type the check is what makes the callers' static_cast to
// Pen, Brush, Bitmap or Region valid.
Object* ToObject(HGDIOBJ handle, int type) {
  Object* o = Stocks().Find(handle);
  if (!o) {
    if (!handle || !Live().count(handle)) return nullptr;
    o = static_cast<Object*>(handle);
  }
  return type == 0 || o->type == type ? o : nullptr;
}

}  // namespace gdi

using namespace gdi;

HDC CreateCompatibleDC(HDC dc) {
  // The given DC is just checked for being live; none of its settings are copied.
  if (dc && !ToDc(dc)) return nullptr;
  Stock& stock = Stocks();
  Dc* made = Admit(std::unique_ptr<Dc>(new (std::nothrow) Dc));
  if (!made) return nullptr;
  made->bitmap = &stock.monochrome;
  made->pen = &stock.pens[BLACK_PEN - WHITE_PEN];
  made->brush = &stock.brushes[WHITE_BRUSH];
  return reinterpret_cast<HDC>(made);
}

HDC CreateSurfaceDC(void* pixels, int width, int height, int strideBytes) {
  // Pixels take 4 bytes, so a width of 100 needs a stride of 400: 399 / 4 is 99 and fails. A
  // negative stride fails here too.
  if (!pixels || width < 1 || height < 1 || strideBytes / 4 < width) return nullptr;
  HDC handle = CreateCompatibleDC(nullptr);
  Dc* dc = ToDc(handle);
  if (!dc) return nullptr;
  dc->surfaceBitmap.reset(new (std::nothrow) Bitmap);
  if (!dc->surfaceBitmap) {
    DeleteDC(handle);
    return nullptr;
  }
  Bitmap& b = *dc->surfaceBitmap;
  b.width = width;
  b.height = height;
  b.bitsPerPixel = 32;
  b.stride = strideBytes;
  // The pixels stay the caller's: storage is left empty, nothing here frees them, and they must
  // outlast the drawing.
  b.bits = static_cast<std::uint8_t*>(pixels);
  b.stock = true;  // neither counted nor selectable elsewhere
  dc->bitmap = &b;
  dc->surface = true;
  return handle;
}

BOOL DeleteDC(HDC handle) {
  Dc* dc = ToDc(handle);
  if (!dc) return FALSE;
  // Giving up the selections lets DeleteObject free these objects later. They are still alive
  // here, since it refuses any that are selected.
  Deselected(dc->pen);
  Deselected(dc->brush);
  Deselected(dc->bitmap);
  Unregister(dc);
  delete dc;
  return TRUE;
}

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
      // A bitmap belongs to one DC at a time, and a surface DC keeps its own. The stock bitmap's
      // count stays 0, so it passes for any number of memory DCs.
      if (dc->surface || (b->selections > 0 && dc->bitmap != b)) return nullptr;
      if (dc->bitmap == b) return b;
      dc->clipped = false;  // a new bitmap brings its own bounds
      return Select(dc->bitmap, b);
    }
    case OBJ_REGION:
      // For a region the result is SelectClipRgn's number cast to a handle, not a previous object
      // to select back.
      return reinterpret_cast<HGDIOBJ>((std::intptr_t)SelectClipRgn(handle, (HRGN)o));
  }
  return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
  Object* o = ToObject(object, 0);
  // A selected object stays live and untouched, because a DC still points at it.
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

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
  Bitmap* b = static_cast<Bitmap*>(ToObject(object, OBJ_BITMAP));
  if (!b) return 0;
  // A null buffer asks for the size needed, whatever size says.
  if (!buffer) return (int)sizeof(BITMAP);
  if (size < (int)sizeof(BITMAP)) return 0;
  // The stride is reported without its sign, -400 as 400, and the pixel pointer is given for DIB
  // sections alone.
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
      // A surface's bitmap is not in the registry, so its address would be no valid handle.
      return dc->surface ? nullptr : dc->bitmap;
  }
  return nullptr;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL) return nullptr;
  (void)width;  // every pen draws one pixel wide
  auto pen = std::unique_ptr<Pen>(new (std::nothrow) Pen);
  if (pen) {
    pen->style = style;
    // The top byte is dropped: 0x02123456 is kept as 0x123456.
    pen->color = color & 0xFFFFFF;
  }
  return reinterpret_cast<HPEN>(Register(std::move(pen)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto brush = std::unique_ptr<Brush>(new (std::nothrow) Brush);
  if (brush) brush->color = color & 0xFFFFFF;
  // If the allocation failed, the null brush goes through Register and comes back as a null
  // handle.
  return reinterpret_cast<HBRUSH>(Register(std::move(brush)));
}
