// Whole files in and out, for import and export: each answers 0 or the
// string id of the message that tells the user what went wrong.
#pragma once

#include <vector>

#include "platform/win32api.h"

namespace sample {

// 60050 when the file cannot be opened, 60021 when there is no memory for
// its bytes, 60052 when fewer bytes could be read than it holds.
UINT ReadWholeFile(const WCHAR* name, std::vector<char>& bytes);

// Creates or replaces the file: 60051 when it cannot be created, 60053 when
// fewer bytes could be written than given.
UINT WriteWholeFile(const WCHAR* name, const void* bytes, DWORD size);

}  // namespace sample
