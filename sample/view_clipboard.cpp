// The drawing view's clipboard: copy, cut and paste as edits, and the
// formats it renders for other windows while it owns the clipboard.
#include "base/result.h"
#include "clipboard.h"
#include "edit/path_copy.h"
#include "resources/ids.h"
#include "sample_document.h"
#include "sample_view.h"
#include "view_commands.h"

namespace sample {

void SampleView::ClipboardCommand(UINT id) {
  kav::Path& path = GetPath();
  switch (id) {
    case ID_EDIT_COPY:
      EditCommand(false,
                  [&] { CopyToClipboard(hwnd_, member_->clipboardPath, path, cutAtSeams_); });
      return;
    case ID_EDIT_CUT:
      // Only what reached the clipboard leaves the path: a cut without it
      // would throw the selection away.
      EditCommand(false, [&] {
        if (CopyToClipboard(hwnd_, member_->clipboardPath, path, cutAtSeams_))
          kav::Cut(path, path, cutAtSeams_);
      });
      return;
    case ID_EDIT_PASTE:
      EditCommand(false, [&] {
        PasteFromClipboard(hwnd_, path, SampleDocument::PageWidth, SampleDocument::PageHeight);
      });
      return;
    default:
      return;
  }
}

void SampleView::OnClipboardMessage(UINT message, WPARAM wParam) {
  switch (message) {
    // Rendering answers another window: a failure leaves the format
    // without data, which the asker sees as nothing to paste.
    case WM_RENDERFORMAT:
      kav::RunForCode([&] { RenderFormat(member_->clipboardPath, static_cast<UINT>(wParam)); });
      return;
    case WM_RENDERALLFORMATS: {
      // Opened if it can be: some systems refuse data set while it is
      // closed. Only the owner hears this message, as its window goes.
      const Clipboard clipboard(hwnd_);
      RenderAllFormats(member_->clipboardPath);
      return;
    }
    case WM_DESTROYCLIPBOARD:
      member_->clipboardPath.Clear();
      return;
    default:
      return;
  }
}

}  // namespace sample
