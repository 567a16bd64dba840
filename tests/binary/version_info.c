/* Reads the version resource of each file given and checks that it states
 * the version given, in numbers and in text, and the file's own name.
 * usage: version_info MAJOR.MINOR.PATCH FILE... */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

// Hands back 1 so that a caller can report and record a failure in one step. Check returns that
// value and main ors it into the exit code.
static int Fail(const char* file, const char* what) {
  printf("FAIL %s: %s\n", file, what);
  return 1;
}

// Both separators count, so "out/bin\a.dll" gives "a.dll", and a path with neither comes back
// whole. The result points into path and is not to be freed.
static const char* BaseName(const char* path) {
  const char* base = path;
  for (const char* c = path; *c; ++c)
    if (*c == '/' || *c == '\\') base = c + 1;
  return base;
}

// The text of entry name in the block of US English and Unicode.
static int TextIs(void* data, const char* name, const char* expected) {
  // The fixed part of the key takes 25 characters, which leaves 70 for name.
  char key[96];
  char* text = NULL;
  UINT length = 0;
  snprintf(key, sizeof key, "\\StringFileInfo\\040904B0\\%s", name);
  // text points into data, so it must be compared before data is freed. It is read only if the
  // query succeeds, and case is ignored.
  return VerQueryValueA(data, key, (void**)&text, &length) && _stricmp(text, expected) == 0;
}

static int Check(const char* file, const char* version, unsigned major, unsigned minor,
                 unsigned patch) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file, &ignored);
  if (size == 0) return Fail(file, "no version resource");
  void* data = malloc(size);
  if (!data || !GetFileVersionInfoA(file, 0, size, data)) return Fail(file, "unreadable");
  VS_FIXEDFILEINFO* fixed = NULL;
  UINT length = 0;
  int failed = 0;
  // length is tested before the signature is read. For 1.2.3 the high word pair must be 0x00010002
  // and the low one 0x00030000, so a fourth number other than 0 fails.
  if (!VerQueryValueA(data, "\\", (void**)&fixed, &length) || length < sizeof *fixed ||
      fixed->dwSignature != 0xFEEF04BD) {
    failed = Fail(file, "no fixed file information");
  } else if (fixed->dwFileVersionMS != ((major << 16) | minor) ||
             fixed->dwFileVersionLS != (patch << 16) ||
             fixed->dwProductVersionMS != fixed->dwFileVersionMS ||
             fixed->dwProductVersionLS != fixed->dwFileVersionLS) {
    failed = Fail(file, "the numbers of the file or product version differ");
  }
  // The texts are checked even if the numbers failed, so one run reports every mismatch.
  if (!TextIs(data, "FileVersion", version)) failed = Fail(file, "FileVersion");
  if (!TextIs(data, "ProductVersion", version)) failed = Fail(file, "ProductVersion");
  if (!TextIs(data, "OriginalFilename", BaseName(file))) failed = Fail(file, "OriginalFilename");
  free(data);
  if (!failed) printf("ok   %s: %s\n", BaseName(file), version);
  return failed;
}

int main(int argc, char** argv) {
  unsigned major, minor, patch;
  if (argc < 3 || sscanf(argv[1], "%u.%u.%u", &major, &minor, &patch) != 3) {
    fprintf(stderr, "usage: version_info MAJOR.MINOR.PATCH FILE...\n");
    return 2;
  }
  int failed = 0;
  for (int i = 2; i < argc; ++i) failed |= Check(argv[i], argv[1], major, minor, patch);
  return failed;
}
