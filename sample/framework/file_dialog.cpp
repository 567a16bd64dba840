/*
 * Fills one OPENFILENAMEW record that either system dialog then runs on. The record points into
 * the object's own arrays, so a copy would still refer to the first object's buffers.
 */
#include "framework/file_dialog.h"

#include "framework/application.h"
#include "framework/language.h"

namespace sample {

FileDialog::FileDialog(HWND owner, UINT titleId, UINT filterId)
    : record_{}, fileName_{}, title_{}, filter_{} {
  LoadText(titleId, title_, 255);
  LoadText(filterId, filter_, 255);
  record_.lStructSize = OPENFILENAME_SIZE_VERSION_400W;  // 76 bytes on 32-bit Windows
  record_.hwndOwner = owner;
  record_.hInstance = Instance();
  record_.lpstrFilter = filter_;
  record_.nFilterIndex = 1;
  record_.lpstrFile = fileName_;
  // Counted in characters, 260, not in bytes.
  record_.nMaxFile = sizeof fileName_ / sizeof fileName_[0];
  record_.lpstrTitle = title_;
}

bool FileDialog::Open() {
  record_.Flags = kOpenFlags;
  return GetOpenFileNameW(&record_) != FALSE;
}

bool FileDialog::Save() {
  record_.Flags = kSaveFlags;
  return GetSaveFileNameW(&record_) != FALSE;
}

}  // namespace sample
