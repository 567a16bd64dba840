// A path table from a short text, so that a small path reads as one line:
//
//   "page 0 0 600 400 / curve selected closed / corner 0 0 / corner 10 0 smooth"
//
// Items are separated by '/':
//   page L T R B                  the page rectangle (first)
//   curve [selected] [closed]     a curve; its knots follow
//   corner X Y [flags]            a knot without direction points
//   knot BX BY AX AY FX FY [flags] a knot: backward point, anchor, forward point
//   group [selected]              a sub-group begins
//   end                           the sub-group begun last ends
// Knot flags are words (selected, smooth, forward, backward; none for no
// bit) or one number; without any a knot is selected and smooth. The
// table's end record follows the last item. PathTextOf writes a table back
// in this form, so that a failing test shows its paths as they are written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/path_table.h"

namespace kavtest {

namespace path_text {

inline double Number(const std::string& word, const std::string& item) {
  char* end = nullptr;
  const double v = std::strtod(word.c_str(), &end);
  if (word.empty() || *end != '\0') throw std::invalid_argument("not a number in: " + item);
  return v;
}

// Flag words, or one number, from words[from] on.
inline std::uint32_t Flags(const std::vector<std::string>& words, std::size_t from,
                           const std::string& item) {
  if (from == words.size()) return 0x3;
  std::uint32_t flags = 0;
  for (std::size_t i = from; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "selected") {
      flags |= 0x1;
    } else if (w == "smooth") {
      flags |= 0x2;
    } else if (w == "forward") {
      flags |= 0x4;
    } else if (w == "backward") {
      flags |= 0x8;
    } else if (w != "none") {
      char* end = nullptr;
      const unsigned long v = std::strtoul(w.c_str(), &end, 0);
      if (*end != '\0' || words.size() != from + 1)
        throw std::invalid_argument("bad knot flags in: " + item);
      return std::uint32_t(v);
    }
  }
  return flags;
}

// True when the words after the first are only those allowed, each once at most.
inline bool Has(const std::vector<std::string>& words, const char* word, const std::string& item,
                const std::vector<std::string>& allowed) {
  bool found = false;
  for (std::size_t i = 1; i < words.size(); ++i) {
    bool known = false;
    for (const std::string& a : allowed) known = known || words[i] == a;
    if (!known) throw std::invalid_argument("unknown word '" + words[i] + "' in: " + item);
    found = found || words[i] == word;
  }
  return found;
}

}  // namespace path_text

inline Table PathText(const std::string& text) {
  Table t;
  std::istringstream items(text);
  std::string item;
  while (std::getline(items, item, '/')) {
    std::istringstream in(item);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    if (w.empty()) continue;
    const auto number = [&](std::size_t i) {
      if (i >= w.size()) throw std::invalid_argument("too few numbers in: " + item);
      return path_text::Number(w[i], item);
    };
    if (w[0] == "page" && w.size() == 5) {
      t.Begin(std::int32_t(number(1)), std::int32_t(number(2)), std::int32_t(number(3)),
              std::int32_t(number(4)));
    } else if (w[0] == "curve") {
      t.Curve(path_text::Has(w, "selected", item, {"selected", "closed"}),
              path_text::Has(w, "closed", item, {"selected", "closed"}));
    } else if (w[0] == "corner") {
      t.Corner(number(1), number(2), path_text::Flags(w, 3, item));
    } else if (w[0] == "knot") {
      t.Knot(number(1), number(2), number(3), number(4), number(5), number(6),
             path_text::Flags(w, 7, item));
    } else if (w[0] == "group") {
      t.Group(path_text::Has(w, "selected", item, {"selected"}));
    } else if (w[0] == "end" && w.size() == 1) {
      t.GroupEnd();
    } else {
      throw std::invalid_argument("unknown item: " + item);
    }
  }
  t.End();
  return t;
}

// The text of a table. A record of an unknown type, or an end record before
// the last, appears as "?N" with its type.
inline std::string PathTextOf(const Bytes& table) {
  std::string s;
  char buf[256];
  const auto field = [&](std::size_t at, auto value) {
    std::memcpy(&value, &table[at], sizeof value);
    return value;
  };
  for (std::size_t at = 0; at + 56 <= table.size(); at += 56) {
    const std::int32_t type = field(at, std::int32_t());
    const unsigned bits = table[at + 4];
    buf[0] = '\0';
    if (type == 0) {
      std::snprintf(buf, sizeof buf, "page %d %d %d %d", field(at + 4, std::int32_t()),
                    field(at + 8, std::int32_t()), field(at + 12, std::int32_t()),
                    field(at + 16, std::int32_t()));
    } else if (type == 1) {
      double p[6];
      for (int i = 0; i < 6; ++i) p[i] = field(at + 4 + 8 * std::size_t(i), 0.0);
      const std::uint32_t flags = field(at + 52, std::uint32_t());
      std::string words;
      if (flags > 0xf) {
        std::snprintf(buf, sizeof buf, " 0x%x", unsigned(flags));
        words = buf;
      } else if (flags == 0) {
        words = " none";
      } else {
        const char* names[] = {" selected", " smooth", " forward", " backward"};
        for (int i = 0; i < 4; ++i)
          if (flags & (1u << i)) words += names[i];
      }
      // Bit for bit, so that -0 and NaNs stay told apart.
      if (std::memcmp(p, p + 2, 16) == 0 && std::memcmp(p + 4, p + 2, 16) == 0)
        std::snprintf(buf, sizeof buf, "corner %.17g %.17g%s", p[2], p[3], words.c_str());
      else
        std::snprintf(buf, sizeof buf, "knot %.17g %.17g %.17g %.17g %.17g %.17g%s", p[0], p[1],
                      p[2], p[3], p[4], p[5], words.c_str());
    } else if (type == 2) {
      std::snprintf(buf, sizeof buf, "curve%s%s", bits & 1 ? " selected" : "",
                    bits & 2 ? " closed" : "");
    } else if (type == 3) {
      std::snprintf(buf, sizeof buf, "group%s", bits & 1 ? " selected" : "");
    } else if (type == 4) {
      std::snprintf(buf, sizeof buf, "end");
    } else if (type != 5 || at + 112 <= table.size()) {  // the end record, when last, goes unsaid
      std::snprintf(buf, sizeof buf, "?%d", int(type));
    }
    if (buf[0] == '\0') continue;
    if (!s.empty()) s += " / ";
    s += buf;
  }
  return s;
}

}  // namespace kavtest
