// KVAIToPath on outside bytes. Beyond what every reader's harness checks:
// whatever is read is unselected and keeps every direction point whose Out
// bit is clear on its anchor, and the library's own text of it reads back to
// the same text.
#include <cstring>
#include <string>

#include "reader_harness.h"

namespace {

std::vector<unsigned char> Text(KVPATH path) {
  int n = 0;
  if (KVPathToAISize(path, 0x7f, &n) != KV_OK) std::abort();
  std::vector<unsigned char> out(static_cast<std::size_t>(n));
  if (KVPathToAI(path, 0x7f, out.data(), n) != KV_OK) std::abort();
  return out;
}

// Path table records: type, then a knot's six doubles and its flags, or a
// curve's or sub-group's flag byte (bit 0 selected).
void CheckRead(KVPATH path) {
  const std::vector<unsigned char> table = harness::Table(path);
  for (std::size_t at = 0; at + 56 <= table.size(); at += 56) {
    const unsigned char* r = &table[at];
    std::int32_t type;
    std::memcpy(&type, r, 4);
    if ((type == 2 || type == 3) && (r[4] & 1)) std::abort();
    if (type != 1) continue;
    std::uint32_t flags;
    std::memcpy(&flags, r + 52, 4);
    if (flags & 1) std::abort();
    // backward at +4, anchor at +20, forward at +36, each two doubles
    if (!(flags & 4) && std::memcmp(r + 36, r + 20, 16) != 0) std::abort();
    if (!(flags & 8) && std::memcmp(r + 4, r + 20, 16) != 0) std::abort();
  }
}

// A number of twelve digits or more before its point: beyond 2^37 the
// flip of y about the box and back can move it by a last place that "%.4f"
// shows.
bool HasHugeNumber(const std::vector<unsigned char>& text) {
  int digits = 0;
  for (unsigned char c : text) {
    if (c >= '0' && c <= '9') {
      if (++digits >= 12) return true;
    } else {
      digits = 0;
    }
  }
  return false;
}

void CheckRewrite(KVPATH path) {
  const std::vector<unsigned char> text = Text(path);
  if (HasHugeNumber(text)) return;
  KVPATH copy = nullptr;
  if (KVPath_Create(&copy) != KV_OK) std::abort();
  if (KVAIToPath(copy, text.data(), int(text.size())) != KV_OK) std::abort();
  if (Text(copy) != text) std::abort();
  KVPath_Destroy(copy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  harness::Run(KVAIToPath, data, size);
  if (size > (1u << 20)) return 0;
  KVPATH path = nullptr;
  if (KVPath_Create(&path) != KV_OK) return 0;
  if (KVAIToPath(path, data, int(size)) == KV_OK) {
    CheckRead(path);
    CheckRewrite(path);
  }
  KVPath_Destroy(path);
  return 0;
}
