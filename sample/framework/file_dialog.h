// The system's open and save dialogs for one kind of file, with title and
// filter from the string table.
#pragma once

#include "platform/win32api.h"

namespace sample {

class FileDialog {
 public:
  // Title and filter are string ids; a filter string holds its pairs
  // separated by NULs ("Illustrator(*.ai)", NUL, "*.ai").
  FileDialog(HWND owner, UINT titleId, UINT filterId);
  FileDialog(const FileDialog&) = delete;
  FileDialog& operator=(const FileDialog&) = delete;

  // Returns whether a name was chosen; FileName() then holds it.
  bool Open();
  bool Save();
  // Wide, so that names and titles in any script come through whole.
  const WCHAR* FileName() const { return fileName_; }

  static constexpr DWORD kOpenFlags =
      OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  static constexpr DWORD kSaveFlags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;

 private:
  OPENFILENAMEW record_;
  WCHAR fileName_[260];
  WCHAR title_[256];
  WCHAR filter_[258];  // two more NULs than the longest string ends the list
};

}  // namespace sample
