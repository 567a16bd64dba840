// Whole files in and out, for import and export: each answers 0 or the
// string id of the message that tells the user what went wrong. A drawing
// file is SVG when its name ends in ".svg" (in any case) and Illustrator
// text otherwise.
#pragma once

#include <vector>

#include "platform/win32api.h"

namespace kav {
class Path;
}

namespace sample {

// IDS_FILE_CANNOT_OPEN when the file cannot be opened, IDS_ERROR_NO_MEMORY when there is no memory
// for its bytes, IDS_FILE_CANNOT_READ when fewer bytes could be read than it holds.
UINT ReadWholeFile(const WCHAR* name, std::vector<char>& bytes);

// Creates or replaces the file: IDS_FILE_CANNOT_CREATE when it cannot be created,
// IDS_FILE_CANNOT_WRITE when fewer bytes could be written than given.
UINT WriteWholeFile(const WCHAR* name, const void* bytes, DWORD size);

// Whether the name asks for SVG by its extension.
bool IsSVGName(const WCHAR* name);

// The drawing of a file's bytes, read into path in the form its name asks
// for; throws the reader's failure.
void ReadDrawing(const WCHAR* name, const std::vector<char>& bytes, kav::Path& path);

// The whole path in the form the name asks for.
std::vector<char> DrawingBytes(const WCHAR* name, const kav::Path& path);

}  // namespace sample
