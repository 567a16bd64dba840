// The system clipboard as the drawing views use it: the selection offered in
// the editor's tagged form, as SVG ("image/svg+xml", which other vector
// editors speak) and as Illustrator text, each rendered only when someone
// asks, and pasted from the first of them that is there.
#pragma once

#include "platform/win32api.h"

namespace kav {
class Path;
}

namespace sample {

// The clipboard opened for a window while this lives.
class Clipboard {
 public:
  explicit Clipboard(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~Clipboard() { Close(); }
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;

  bool IsOpen() const { return open_; }
  void Close() {
    if (open_) CloseClipboard();
    open_ = false;
  }

 private:
  bool open_;
};

// A global memory block with its locks: unlocked and freed at the end of its
// scope unless handed out first.
class HGlobal {
 public:
  explicit HGlobal(HGLOBAL handle) : handle_(handle) {}
  ~HGlobal();
  HGlobal(const HGlobal&) = delete;
  HGlobal& operator=(const HGlobal&) = delete;

  void* Lock();
  void Unlock();
  // Unlocks it fully and hands it to the caller, who then owns it.
  HGLOBAL Release();
  HGLOBAL Handle() const { return handle_; }

 private:
  HGLOBAL handle_;
  int locks_ = 0;
};

// The three formats, registered anew each time (registering again gives the
// same number).
UINT LibraryFormat();
UINT SVGFormat();
UINT IllustratorFormat();

// Whether the clipboard holds something a paste can read.
bool CanPaste();

// Copy: the selection of path (by knots when byKnots) into clipboardPath,
// every format promised to the clipboard. False, with nothing changed, when
// the clipboard could not be opened.
bool CopyToClipboard(HWND owner, kav::Path& clipboardPath, const kav::Path& path, bool byKnots);

// Renders one of the formats from clipboardPath while the window owns the
// clipboard; other formats are not ours and are left alone.
void RenderFormat(const kav::Path& clipboardPath, UINT format);

// Every format, as the owner's window goes; one that fails is left without
// data and the others are still rendered.
void RenderAllFormats(const kav::Path& clipboardPath);

// Reads the clipboard's drawing, the editor's own form preferred, then SVG,
// then Illustrator text, and pastes it into path within a page of width x
// height. False when the clipboard could not be opened or offers none of
// them.
bool PasteFromClipboard(HWND owner, kav::Path& path, int width, int height);

}  // namespace sample
