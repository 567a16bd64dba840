// Two small owners on which the layers and every drawing routine rest: a
// device context with what is selected into it, and one GDI object.
#pragma once

#include "platform/win32gdi.h"

namespace kav {

class GdiObject;

// A device context. Each kind (pen, brush, bitmap) has one slot holding the
// object selected and the handle it replaced, which deselection puts back.
class GdiDC {
 public:
  GdiDC() = default;
  ~GdiDC() { Release(); }
  GdiDC(const GdiDC&) = delete;
  GdiDC& operator=(const GdiDC&) = delete;

  void AttachOwned(HDC dc);     // released with DeleteDC
  void AttachBorrowed(HDC dc);  // the host's: never deleted
  // Throws 26 when SelectObject fails; the object's kind names its slot.
  void Select(GdiObject& object);
  void Deselect(int kind);
  // Deselects everything, deletes the DC if owned, and forgets it.
  void Release() noexcept;

  HDC hdc() const { return hdc_; }

 private:
  struct Slot {
    GdiObject* object = nullptr;
    HGDIOBJ old = nullptr;
  };
  Slot* SlotOf(int kind);

  HDC hdc_ = nullptr;
  Slot pen_, brush_, bitmap_;
  bool owned_ = false;
};

// One GDI object of kind OBJ_PEN, OBJ_BRUSH, OBJ_BITMAP or OBJ_REGION.
class GdiObject {
 public:
  GdiObject() = default;
  GdiObject(int kind, HGDIOBJ handle) : handle_(handle), kind_(kind) {}
  static GdiObject Stock(int kind, int index) { return GdiObject(kind, GetStockObject(index)); }
  ~GdiObject() { Release(); }
  GdiObject(GdiObject&& other) noexcept;
  GdiObject& operator=(const GdiObject&) = delete;

  void SetStock(int kind, int index);
  void SetHandle(int kind, HGDIOBJ handle);
  // Deselects it from its DC, then deletes it (stock objects too, which
  // the system ignores).
  void Release() noexcept;

  HGDIOBJ handle() const { return handle_; }
  int kind() const { return kind_; }

 private:
  friend class GdiDC;
  GdiDC* dc_ = nullptr;
  HGDIOBJ handle_ = nullptr;
  int kind_ = 0;
};

}  // namespace kav
