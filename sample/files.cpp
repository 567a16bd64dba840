/*
 * Moves whole files between disk and byte vectors, and turns those bytes into a path and back.
 * Loading runs ReadWholeFile, then ReadDrawing; saving runs DrawingBytes, then WriteWholeFile.
 * Only the vector links the two steps, and IsSVGName picks the format in both directions, so a
 * name reads back in the form it was written.
 */
#include "files.h"

#include <climits>
#include <new>

#include "formats/illustrator.h"
#include "formats/path_bytes.h"
#include "formats/svg.h"
#include "model/path.h"
#include "resources/ids.h"

namespace sample {

namespace {

// Owns the handle. CreateFileW reports failure as INVALID_HANDLE_VALUE, not null, so that value
// marks a closed file and makes a second Close harmless.
class File {
 public:
  explicit File(HANDLE handle) : handle_(handle) {}
  ~File() { Close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Handle() const { return handle_; }
  void Close() {
    if (IsOpen()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

template <class Writer>
std::vector<char> Bytes(const kav::Path& path) {
  // The counting pass must use the same writer and selection as the writing pass, since it alone
  // sizes the buffer.
  std::vector<char> bytes(std::size_t(kav::CountBytes<Writer>(path, kav::FindAll)));
  kav::WriteBytes<Writer>(path, kav::FindAll, bytes.data(), int(bytes.size()));
  return bytes;
}

}  // namespace

bool IsSVGName(const WCHAR* name) {
  std::size_t n = 0;
  while (name[n] != 0) ++n;
  // Keeps end from pointing before the name: "a.SVG" has n = 5, so end is name + 1.
  if (n < 4) return false;
  const WCHAR* end = name + n - 4;
  const auto lower = [](WCHAR c) { return c >= 'A' && c <= 'Z' ? WCHAR(c - 'A' + 'a') : c; };
  return end[0] == '.' && lower(end[1]) == 's' && lower(end[2]) == 'v' && lower(end[3]) == 'g';
}

void ReadDrawing(const WCHAR* name, const std::vector<char>& bytes, kav::Path& path) {
  if (IsSVGName(name))
    kav::ReadBytes<kav::SVGReader>(path, bytes.data(), static_cast<int>(bytes.size()));
  else
    kav::ReadBytes<kav::AIReader>(path, bytes.data(), static_cast<int>(bytes.size()));
}

std::vector<char> DrawingBytes(const WCHAR* name, const kav::Path& path) {
  return IsSVGName(name) ? Bytes<kav::SVGWriter>(path) : Bytes<kav::AIWriter>(path);
}

UINT ReadWholeFile(const WCHAR* name, std::vector<char>& bytes) {
  File file(CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) return IDS_FILE_CANNOT_OPEN;
  DWORD high = 0;
  const DWORD size = GetFileSize(file.Handle(), &high);
  // The readers take an int's worth of bytes: a larger file could not be
  // held for them anyway. (A failed GetFileSize looks larger too.)
  if (high != 0 || size > INT_MAX) return IDS_ERROR_NO_MEMORY;
  try {
    bytes.assign(size, 0);
  } catch (const std::bad_alloc&) {
    return IDS_ERROR_NO_MEMORY;
  }
  DWORD read = 0;
  // A failed read counts as 0 bytes. After a short read the vector keeps its full size, with zeros
  // in the unread tail.
  if (!ReadFile(file.Handle(), bytes.data(), size, &read, nullptr)) read = 0;
  file.Close();
  return read < size ? IDS_FILE_CANNOT_READ : 0;
}

UINT WriteWholeFile(const WCHAR* name, const void* bytes, DWORD size) {
  // CREATE_ALWAYS empties an existing file at once, before any byte is written.
  File file(
      CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) return IDS_FILE_CANNOT_CREATE;
  DWORD written = 0;
  if (!WriteFile(file.Handle(), bytes, size, &written, nullptr)) written = 0;
  file.Close();
  return written < size ? IDS_FILE_CANNOT_WRITE : 0;
}

}  // namespace sample
