// Message boxes and file dialogs: headless, whoever drives the window system
// answers them.
#include <functional>

#include "platform/native/headless.h"
#include "platform/native/user_internal.h"

namespace {

// Turns message box and file dialog calls into calls of two replaceable handlers, held here for
// the whole process. The wide message box converts its strings and goes through the narrow one,
// and both file dialogs share one routine that copies the handler's answer into the caller's
// record. Without a handler, a message box gives a default answer and a file dialog counts as
// cancelled.
std::function<int(const headless::MessageBoxCall&)> messageBoxHandler;
std::function<std::string(const OPENFILENAMEW&, bool)> fileDialogHandler;

// Writes to the record only after the checks have passed, so a cancelled or oversized answer
// leaves the caller's buffer and offsets as they were.
BOOL FileDialog(LPOPENFILENAMEW record, bool save) {
  if (!record || !record->lpstrFile || record->nMaxFile == 0) return FALSE;
  const std::string chosen = fileDialogHandler ? fileDialogHandler(*record, save) : std::string();
  if (chosen.empty()) return FALSE;
  const std::u16string wide = headless::ToUtf16(chosen.c_str());
  if (wide.size() + 1 > record->nMaxFile) return FALSE;  // the buffer is too small
  std::copy(wide.begin(), wide.end(), record->lpstrFile);
  record->lpstrFile[wide.size()] = 0;
  const std::size_t slash = wide.find_last_of(u"/\\");
  // For "/a/b.txt" the last slash is at 2 and the dot at 4, so the name starts at 3 and the
  // extension at 5.
  record->nFileOffset = static_cast<WORD>(slash == std::u16string::npos ? 0 : slash + 1);
  const std::size_t dot = wide.find_last_of(u'.');
  // A dot before the file name belongs to a folder, as in "/a.b/c", and gives 0.
  record->nFileExtension =
      static_cast<WORD>(dot == std::u16string::npos || dot < record->nFileOffset ? 0 : dot + 1);
  return TRUE;
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const headless::MessageBoxCall call{owner, text ? text : "", caption ? caption : "", type};
  // Nobody to ask: the first button, as a user who must press one would.
  if (!messageBoxHandler) return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
  return messageBoxHandler(call);
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  const std::string narrowText = headless::ToUtf8(text);
  const std::string narrowCaption = headless::ToUtf8(caption);
  return MessageBoxA(owner, narrowText.c_str(), narrowCaption.c_str(), type);
}

BOOL GetOpenFileNameW(LPOPENFILENAMEW record) { return FileDialog(record, false); }
BOOL GetSaveFileNameW(LPOPENFILENAMEW record) { return FileDialog(record, true); }

namespace headless {

void SetMessageBoxHandler(std::function<int(const MessageBoxCall&)> handler) {
  messageBoxHandler = std::move(handler);
}

void SetFileDialogHandler(std::function<std::string(const OPENFILENAMEW&, bool)> handler) {
  fileDialogHandler = std::move(handler);
}

}  // namespace headless
