#include "clipboard.h"

#include <climits>

#include "base/result.h"
#include "edit/path_copy.h"
#include "formats/illustrator.h"
#include "formats/path_bytes.h"
#include "formats/svg.h"
#include "formats/tagged.h"
#include "model/path.h"
#include "model/path_ops.h"
#include "path_compare.h"

namespace sample {

namespace {

// What the clipboard delivers is always the whole clipboard path.
template <class Writer>
void Render(const kav::Path& clipboardPath, UINT format) {
  const int size = kav::CountBytes<Writer>(clipboardPath, kav::FindAll);
  // Moveable, as the clipboard requires of the blocks handed to it.
  HGlobal block(GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<std::size_t>(size)));
  if (!block.Handle()) return;
  void* bytes = block.Lock();
  if (!bytes) return;
  kav::WriteBytes<Writer>(clipboardPath, kav::FindAll, bytes, size);
  // A block the clipboard refuses is still ours to free.
  HGLOBAL handle = block.Release();
  if (!SetClipboardData(format, handle)) GlobalFree(handle);
}

template <class Reader>
void Read(kav::Path& path, HGLOBAL handle, const void* bytes) {
  // The readers stop at the end of their data: GlobalSize's rounding up
  // adds bytes that are never read.
  const std::size_t size = GlobalSize(handle);
  kav::ReadBytes<Reader>(path, bytes, size > INT_MAX ? INT_MAX : static_cast<int>(size));
}

// XML allows nothing after its root element, and the bytes GlobalSize adds
// are often NULs, as is the terminator some programs write: SVG ends at its
// first NUL.
void ReadSVG(kav::Path& path, HGLOBAL handle, const void* bytes) {
  const std::size_t size = GlobalSize(handle);
  const char* text = static_cast<const char*>(bytes);
  int length = 0;
  while (std::size_t(length) < size && length < INT_MAX && text[length] != 0) ++length;
  kav::ReadBytes<kav::SVGReader>(path, bytes, length);
}

// Data the clipboard owns, locked while this lives.
class Locked {
 public:
  explicit Locked(HGLOBAL handle)
      : handle_(handle), bytes_(handle ? GlobalLock(handle) : nullptr) {}
  ~Locked() {
    if (bytes_) GlobalUnlock(handle_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  const void* Bytes() const { return bytes_; }

 private:
  HGLOBAL handle_;
  void* bytes_;
};

}  // namespace

HGlobal::~HGlobal() {
  if (!handle_) return;
  while (locks_ > 0) Unlock();
  GlobalFree(handle_);
}

void* HGlobal::Lock() {
  void* bytes = GlobalLock(handle_);
  if (bytes) ++locks_;
  return bytes;
}

void HGlobal::Unlock() {
  if (locks_ == 0) return;
  GlobalUnlock(handle_);
  --locks_;
}

HGLOBAL HGlobal::Release() {
  while (locks_ > 0) Unlock();
  HGLOBAL handle = handle_;
  handle_ = nullptr;
  return handle;
}

UINT LibraryFormat() { return RegisterClipboardFormatA("Kavrel Library"); }

UINT SVGFormat() { return RegisterClipboardFormatA("image/svg+xml"); }

UINT IllustratorFormat() { return RegisterClipboardFormatA("ADOBE AI3"); }

bool CanPaste() {
  return IsClipboardFormatAvailable(LibraryFormat()) || IsClipboardFormatAvailable(SVGFormat()) ||
         IsClipboardFormatAvailable(IllustratorFormat());
}

bool CopyToClipboard(HWND owner, kav::Path& clipboardPath, const kav::Path& path, bool byKnots) {
  Clipboard clipboard(owner);
  if (!clipboard.IsOpen()) return false;
  EmptyClipboard();
  kav::Copy(clipboardPath, path, byKnots);
  SetClipboardData(LibraryFormat(), nullptr);
  SetClipboardData(SVGFormat(), nullptr);
  SetClipboardData(IllustratorFormat(), nullptr);
  return true;
}

void RenderFormat(const kav::Path& clipboardPath, UINT format) {
  if (format == LibraryFormat())
    Render<kav::TagWriter>(clipboardPath, format);
  else if (format == SVGFormat())
    Render<kav::SVGWriter>(clipboardPath, format);
  else if (format == IllustratorFormat())
    Render<kav::AIWriter>(clipboardPath, format);
}

void RenderAllFormats(const kav::Path& clipboardPath) {
  for (const UINT format : {LibraryFormat(), SVGFormat(), IllustratorFormat()})
    kav::RunForCode([&] { RenderFormat(clipboardPath, format); });
}

bool PasteFromClipboard(HWND owner, kav::Path& path, int width, int height) {
  kav::Path pasted;
  {
    Clipboard clipboard(owner);
    if (!clipboard.IsOpen()) return false;
    UINT format = 0;
    for (const UINT offered : {LibraryFormat(), SVGFormat(), IllustratorFormat()}) {
      if (IsClipboardFormatAvailable(offered)) {
        format = offered;
        break;
      }
    }
    if (format == 0) return false;
    const HGLOBAL handle = GetClipboardData(format);
    const Locked data(handle);
    if (!data.Bytes()) return false;
    if (format == LibraryFormat())
      Read<kav::TagReader>(pasted, handle, data.Bytes());
    else if (format == SVGFormat())
      ReadSVG(pasted, handle, data.Bytes());
    else
      Read<kav::AIReader>(pasted, handle, data.Bytes());
  }
  OffsetOffItself(path, pasted);
  kav::Paste(path, pasted, width, height);
  return true;
}

}  // namespace sample
