// UTF-8, the code page of the "A" functions here, and UTF-16 of the "W" ones.
#include <cstring>

#include "platform/native/headless.h"
#include "platform/native/user_internal.h"

namespace native {

// Joins a surrogate pair into one code point, then writes it in one to four bytes by its size. A
// surrogate without its partner becomes U+FFFD, so the result is valid UTF-8 for any input.
std::string Utf8(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      // The ++i also steps over the low half of the pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200
      // = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;  // a lone surrogate
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string Utf16(const std::string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte tell how many bytes follow: E3 >> 4 is 14, so two. A stray
    // continuation byte gets -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    std::uint32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 7);
    // A sequence cut off by the end of the text is invalid; a single byte passes.
    bool valid = extra >= 0 && i + extra < text.size() + (extra ? 0 : 1);
    for (int k = 1; valid && k <= extra; ++k) {
      if (i + k >= text.size()) {
        valid = false;
        break;
      }
      const unsigned char n = static_cast<unsigned char>(text[i + k]);
      if ((n & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (n & 0x3F);
    }
    // Just one byte is skipped, as the next may start a character: E3 41 gives U+FFFD and then A.
    if (!valid) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    i += 1 + extra;
    if (c >= 0x10000) {
      // The remaining 20 bits are split in two halves of ten: 0xF600 gives D83D and DE00.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

}  // namespace native

namespace headless {

std::string ToUtf8(const WCHAR* text) {
  std::u16string wide;
  for (; text && *text; ++text) wide.push_back(*text);
  return native::Utf8(wide);
}

std::u16string ToUtf16(const char* text) { return native::Utf16(text ? text : ""); }

}  // namespace headless

// Converts to UTF-8 whatever code page or flags are passed. A negative length reads up to the
// terminating zero, which then counts in the result: a text of one two-byte character returns 3.
// Size 0 only measures.
int WideCharToMultiByte(UINT, DWORD, LPCWSTR wide, int length, LPSTR narrow, int size, LPCSTR,
                        BOOL* usedDefault) {
  if (usedDefault) *usedDefault = FALSE;
  if (!wide) return 0;
  std::u16string text = length < 0 ? std::u16string(wide) : std::u16string(wide, wide + length);
  std::string bytes = native::Utf8(text);
  if (length < 0) bytes.push_back('\0');
  const int n = static_cast<int>(bytes.size());
  if (size == 0) return n;
  // A buffer that is too small gets nothing at all, not a shortened text.
  if (!narrow || size < n) return 0;
  std::memcpy(narrow, bytes.data(), bytes.size());
  return n;
}
