// Files over the host's file system, and global memory blocks with lock
// counts. A GMEM_FIXED handle is the block's address, as on Windows.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <new>

#include "platform/native/headless.h"
#include "platform/native/user_internal.h"

namespace {

struct File {
  int descriptor;
};

// Keyed by handle in blocks. A fixed block's handle equals data; a moveable one's is a separate
// address, and only moveable blocks count locks. The size is the rounded one.
struct Block {
  void* data;
  std::size_t size;
  int locks;
  bool fixed;
};

// Each call looks its handle up here before following the pointer, so an unknown or already closed
// handle fails without being dereferenced.
std::map<void*, File*> files;
std::map<void*, Block> blocks;  // by handle

}  // namespace

// Share mode, security, attributes and template are ignored; only access and disposition shape the
// open. Access with neither read nor write opens for reading.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition,
                   DWORD, HANDLE) {
  if (!name) return INVALID_HANDLE_VALUE;
  int flags = (access & GENERIC_READ) && (access & GENERIC_WRITE) ? O_RDWR
              : (access & GENERIC_WRITE)                          ? O_WRONLY
                                                                  : O_RDONLY;
  switch (disposition) {
    case CREATE_NEW:
      // O_EXCL makes the open fail when the name already exists, which is what separates
      // CREATE_NEW from OPEN_ALWAYS.
      flags |= O_CREAT | O_EXCL;
      break;
    case CREATE_ALWAYS:
      flags |= O_CREAT | O_TRUNC;
      break;
    case OPEN_EXISTING:
      break;
    case OPEN_ALWAYS:
      flags |= O_CREAT;
      break;
    default:
      return INVALID_HANDLE_VALUE;
  }
  const int descriptor = open(name, flags | O_CLOEXEC, 0644);
  if (descriptor < 0) return INVALID_HANDLE_VALUE;
  struct stat info;
  // POSIX lets a directory be opened for reading, so the kind is checked on the open descriptor
  // and a directory is refused.
  if (fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(descriptor);
    return INVALID_HANDLE_VALUE;
  }
  // Like every call of the system, this fails rather than throws when it
  // has no memory for the handle.
  File* file = new (std::nothrow) File{descriptor};
  try {
    // The map insertion can throw too; the handle is then dropped, and the check below closes the
    // descriptor for both kinds of failure.
    if (file) files[file] = file;
  } catch (const std::bad_alloc&) {
    delete file;
    file = nullptr;
  }
  if (!file) {
    close(descriptor);
    return INVALID_HANDLE_VALUE;
  }
  return file;
}

HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                   DWORD disposition, DWORD attributes, HANDLE templateFile) {
  if (!name) return INVALID_HANDLE_VALUE;
  std::string narrow;
  try {
    narrow = headless::ToUtf8(name);
  } catch (const std::bad_alloc&) {
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileA(narrow.c_str(), access, share, security, disposition, attributes,
                     templateFile);
}

// Loops because one read may return fewer bytes than asked. Reaching the end of the file is
// success with a smaller count, 0 when already there; an error returns FALSE and leaves the count
// at 0 even if earlier rounds read something.
BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED) {
  auto it = files.find(handle);
  if (read) *read = 0;
  if (it == files.end() || (!buffer && size)) return FALSE;
  DWORD total = 0;
  while (total < size) {
    const ssize_t n =
        ::read(it->second->descriptor, static_cast<char*>(buffer) + total, size - total);
    if (n < 0) return FALSE;
    if (n == 0) break;
    total += static_cast<DWORD>(n);
  }
  if (read) *read = total;
  return TRUE;
}

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD size, LPDWORD written, LPOVERLAPPED) {
  auto it = files.find(handle);
  if (written) *written = 0;
  if (it == files.end() || (!buffer && size)) return FALSE;
  DWORD total = 0;
  while (total < size) {
    const ssize_t n =
        ::write(it->second->descriptor, static_cast<const char*>(buffer) + total, size - total);
    // A write that makes no progress counts as failure, since the loop would otherwise spin.
    if (n <= 0) return FALSE;
    total += static_cast<DWORD>(n);
  }
  if (written) *written = total;
  return TRUE;
}

DWORD GetFileSize(HANDLE handle, LPDWORD high) {
  auto it = files.find(handle);
  struct stat info;
  if (it == files.end() || fstat(it->second->descriptor, &info) != 0) return INVALID_FILE_SIZE;
  // The size is split into halves: 5 GiB is 0x140000000, so high gets 1 and 0x40000000 is
  // returned.
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (high) *high = static_cast<DWORD>(size >> 32);
  return static_cast<DWORD>(size);
}

BOOL CloseHandle(HANDLE handle) {
  auto it = files.find(handle);
  if (it == files.end()) return FALSE;
  close(it->second->descriptor);
  delete it->second;
  files.erase(it);
  return TRUE;
}

HGLOBAL GlobalAlloc(UINT flags, std::size_t size) {
  // Windows hands out blocks in steps of 8 bytes; GlobalSize tells the step.
  const std::size_t rounded = (size + 7) & ~std::size_t{7};
  // A size within 7 of the maximum wraps to a small number when rounded. In the normal case 13
  // becomes 20 and masks down to 16.
  if (rounded < size) return nullptr;
  // Zero bytes still allocate 8, so the block has an address of its own, though GlobalSize reports
  // 0. Memory comes zeroed whether or not GMEM_ZEROINIT is given.
  void* data = std::calloc(rounded ? rounded : 8, 1);
  if (!data) return nullptr;
  const bool fixed = !(flags & GMEM_MOVEABLE);
  void* handle = data;
  if (!fixed) {
    // This one byte only lends its unique address as the handle; the data is reached through
    // GlobalLock.
    handle = new (std::nothrow) char;
    if (!handle) {
      std::free(data);
      return nullptr;
    }
  }
  // Running out of memory is a null handle here, never an exception.
  try {
    blocks[handle] = Block{data, rounded, 0, fixed};
  } catch (const std::bad_alloc&) {
    if (!fixed) delete static_cast<char*>(handle);
    std::free(data);
    return nullptr;
  }
  return handle;
}

LPVOID GlobalLock(HGLOBAL memory) {
  auto it = blocks.find(memory);
  if (it == blocks.end()) return nullptr;
  if (!it->second.fixed) ++it->second.locks;
  return it->second.data;
}

// TRUE means the block is still locked. After two locks the first unlock returns TRUE and the
// second FALSE, the same answer a fixed or unknown block gives.
BOOL GlobalUnlock(HGLOBAL memory) {
  auto it = blocks.find(memory);
  if (it == blocks.end() || it->second.locks == 0) return FALSE;
  return --it->second.locks > 0 ? TRUE : FALSE;
}

std::size_t GlobalSize(HGLOBAL memory) {
  auto it = blocks.find(memory);
  return it == blocks.end() ? 0 : it->second.size;
}

// Frees the block whatever its lock count, so pointers from GlobalLock end here.
HGLOBAL GlobalFree(HGLOBAL memory) {
  auto it = blocks.find(memory);
  if (it == blocks.end()) return memory;  // failure hands the handle back
  std::free(it->second.data);
  if (!it->second.fixed) delete static_cast<char*>(memory);
  blocks.erase(it);
  return nullptr;
}
