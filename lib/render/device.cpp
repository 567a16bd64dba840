/*
 * Links device contexts and GDI objects in both directions, so that whichever goes first undoes
 * the selection. Select notes the replaced handle in the kind's slot and points the object back at
 * its context; Deselect clears both ends and puts the old handle back.
 */
#include "render/device.h"

#include "base/exception.h"
#include "kavrel.h"

namespace kav {

void GdiDC::AttachOwned(HDC dc) {
  Release();
  hdc_ = dc;
  owned_ = true;
}

void GdiDC::AttachBorrowed(HDC dc) {
  Release();
  hdc_ = dc;
  owned_ = false;
}

GdiDC::Slot* GdiDC::SlotOf(int kind) {
  switch (kind) {
    case OBJ_PEN:
      return &pen_;
    case OBJ_BRUSH:
      return &brush_;
    case OBJ_BITMAP:
      return &bitmap_;
  }
  return nullptr;
}

void GdiDC::Select(GdiObject& object) {
  // Emptying the slot first means the handle saved below is the one the context came with, not an
  // earlier object of ours that may be gone by restore time.
  Deselect(object.kind_);
  HGDIOBJ old = SelectObject(hdc_, object.handle_);
  if (!old) Fail(KV_ERROR_SELECT_OBJECT);
  if (Slot* slot = SlotOf(object.kind_)) {
    slot->object = &object;
    slot->old = old;
    object.dc_ = this;
  }
}

void GdiDC::Deselect(int kind) {
  Slot* slot = SlotOf(kind);
  if (!slot || !slot->object) return;
  GdiObject* object = slot->object;
  HGDIOBJ old = slot->old;
  *slot = Slot();
  object->dc_ = nullptr;
  SelectObject(hdc_, old);
}

void GdiDC::Release() noexcept {
  Deselect(OBJ_PEN);
  Deselect(OBJ_BRUSH);
  Deselect(OBJ_BITMAP);
  if (hdc_ && owned_) DeleteDC(hdc_);
  hdc_ = nullptr;
  owned_ = false;
}

GdiObject::GdiObject(GdiObject&& other) noexcept : handle_(other.handle_), kind_(other.kind_) {
  // Only unselected objects move (the factory functions return them fresh).
  other.handle_ = nullptr;
}

void GdiObject::SetStock(int kind, int index) { SetHandle(kind, GetStockObject(index)); }

void GdiObject::SetHandle(int kind, HGDIOBJ handle) {
  Release();
  kind_ = kind;
  handle_ = handle;
}

void GdiObject::Release() noexcept {
  // GDI does not delete a pen or brush that is still selected, so the context must let go first.
  if (dc_) dc_->Deselect(kind_);
  dc_ = nullptr;
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
}

}  // namespace kav
