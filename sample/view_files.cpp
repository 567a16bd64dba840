// The drawing view's files: the document saved and opened in the library's
// tagged form (.kvl), Illustrator text imported and exported, the window
// title with the file's name and a mark for unsaved changes, and the
// question before changes would be lost.
#include <memory>
#include <string>
#include <vector>

#include "files.h"
#include "formats/path_bytes.h"
#include "formats/tagged.h"
#include "framework/application.h"
#include "framework/file_dialog.h"
#include "framework/frame.h"
#include "framework/language.h"
#include "model/path_ops.h"
#include "resources/ids.h"
#include "view_commands.h"

namespace sample {

namespace {

using WideString = std::basic_string<WCHAR>;

WideString Widen(const char* text) {
  WideString wide;
  for (const char* c = text; *c; ++c) wide.push_back(static_cast<WCHAR>(*c));
  return wide;
}

// A name typed without an extension gets the document's own.
WideString WithExtension(const WCHAR* name) {
  WideString file(name);
  const std::size_t dot = file.find_last_of('.');
  const std::size_t slash = file.find_last_of(Widen("\\/"));
  if (dot == WideString::npos || (slash != WideString::npos && dot < slash)) file += Widen(".kvl");
  return file;
}

}  // namespace

// Without memory for the text the title stays as it was.
void SampleView::UpdateTitle() {
  kav::RunForCode([&] {
    const SampleDocument& document = DrawingDocument();
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, ":%d (%d%%)", ViewNumber(), zoom_);
    const WideString title =
        document.DisplayName() + Widen(document.IsModified() ? "*" : "") + Widen(numbers);
    if (Frame* frame = GetFrame())
      SendMessageW(frame->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
  });
}

void SampleView::UpdateAllTitles() {
  for (Frame* frame : Frames().Snapshot()) {
    auto* view = static_cast<SampleView*>(frame->GetView());
    if (view && view->Handle() && view->GetDocument() == GetDocument()) view->UpdateTitle();
  }
}

// The whole drawing with every flag, so that the selection comes back too.
bool SampleView::Save(bool choose) {
  SampleDocument& document = DrawingDocument();
  WideString name;
  UINT message = 0;
  bool chosen = true;
  const int code = kav::RunForCode([&] {
    name = document.FileName();
    if (choose || name.empty()) {
      FileDialog dialog(hwnd_, IDS_SAVE_TITLE, IDS_DOCUMENT_FILTER);
      chosen = dialog.Save();
      if (!chosen) return;
      name = WithExtension(dialog.FileName());
    }
    const kav::Path& path = GetPath();
    const int size = kav::CountBytes<kav::TagWriter>(path, kav::FindAll);
    std::vector<char> bytes(static_cast<std::size_t>(size));
    kav::WriteBytes<kav::TagWriter>(path, kav::FindAll, bytes.data(), size);
    message = WriteWholeFile(name.c_str(), bytes.data(), DWORD(size));
    if (!message) document.SetFileName(name.c_str());
  });
  if (code) ShowError(code);
  if (message) ShowMessage(message);
  if (code || message || !chosen) return false;
  document.SetModified(false);
  UpdateAllTitles();
  return true;
}

// Read whole before anything changes: a file that cannot be read or is not
// a drawing is reported and the document stays as it was. Opening is one
// undo step, so the drawing it replaces is not lost either.
void SampleView::Open() {
  if (member_->tools.IsOperating() || !QueryClose(true)) return;
  FileDialog dialog(hwnd_, IDS_OPEN_TITLE, IDS_DOCUMENT_FILTER);
  if (!dialog.Open()) return;
  const WideString name = dialog.FileName();
  std::vector<char> bytes;
  if (const UINT message = ReadWholeFile(name.c_str(), bytes)) {
    ShowMessage(message);
    return;
  }
  kav::Path opened;
  const int code = kav::RunForCode([&] {
    kav::ReadBytes<kav::TagReader>(opened, bytes.data(), static_cast<int>(bytes.size()));
  });
  if (code) {
    ShowError(code);
    return;
  }
  bool done = false;
  EditCommand(false, [&] {
    kav::Path& path = GetPath();
    path.CopyAll(opened);
    path.SetBounds(kav::Rect{0, 0, SampleDocument::PageWidth, SampleDocument::PageHeight});
    done = true;
  });
  if (!done) return;
  SampleDocument& document = DrawingDocument();
  document.SetFileName(name.c_str());
  document.SetModified(false);
  UpdateAllTitles();
}

bool SampleView::QueryClose(bool lastOfAll) {
  const SampleDocument& document = DrawingDocument();
  if (!document.IsModified()) return true;
  if (!lastOfAll && document.References() > 1) return true;  // another view keeps it
  WCHAR format[256] = {0};
  WCHAR caption[100] = {0};
  LoadText(IDS_SAVE_CHANGES, format, 255);
  LoadText(IDS_CAPTION, caption, 99);
  WideString text(format);
  const std::size_t at = text.find(Widen("%s"));
  if (at != WideString::npos) text.replace(at, 2, document.DisplayName());
  switch (MessageBoxW(hwnd_, text.c_str(), caption, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return Save(false);
    case IDNO:
      return true;
    default:
      return false;
  }
}

// The file is chosen and read before the edit begins: the other views keep
// showing the drawing while the dialog is open, and a file that cannot be
// read, or holds no path, changes nothing and says so.
void SampleView::Import() {
  std::unique_ptr<kav::Path> imported;
  PlainCommand([&] {
    FileDialog dialog(hwnd_, IDS_IMPORT_TITLE, IDS_IMPORT_FILTER);
    if (!dialog.Open()) return;
    std::vector<char> bytes;
    if (const UINT message = ReadWholeFile(dialog.FileName(), bytes)) {
      ShowMessage(message);
      return;
    }
    auto read = std::make_unique<kav::Path>();
    ReadDrawing(dialog.FileName(), bytes, *read);
    // A file that looks like a drawing but holds nothing usable reads as
    // empty.
    if (read->IsEmpty())
      ShowMessage(IDS_NO_PATHS);
    else
      imported = std::move(read);
  });
  if (!imported) return;
  EditCommand(false, [&] {
    kav::Paste(GetPath(), *imported, SampleDocument::PageWidth, SampleDocument::PageHeight);
  });
}

// The whole drawing as SVG for a name ending in ".svg", else as Illustrator
// text, lines ended by CR and no NUL after them; a name typed without an
// extension is kept as typed.
void SampleView::Export() {
  PlainCommand([&] {
    FileDialog dialog(hwnd_, IDS_EXPORT_TITLE, IDS_EXPORT_FILTER);
    if (!dialog.Save()) return;
    const std::vector<char> text = DrawingBytes(dialog.FileName(), GetPath());
    if (const UINT message = WriteWholeFile(dialog.FileName(), text.data(), DWORD(text.size())))
      ShowMessage(message);
  });
}

}  // namespace sample
