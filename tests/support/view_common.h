// What both kinds of view share once they can read a pixel; included by the
// one source of each kind.
#pragma once

#include "support/view.h"

namespace kavtest {

std::vector<COLORREF> View::Pixels() const {
  std::vector<COLORREF> all;
  all.reserve(size_t(width_) * height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) all.push_back(At(x, y));
  return all;
}

std::vector<std::string> View::Ink(COLORREF paper) const {
  std::vector<std::string> rows;
  for (int y = 0; y < height_; ++y) {
    std::string row;
    for (int x = 0; x < width_; ++x) row += At(x, y) == paper ? '.' : '#';
    rows.push_back(row);
  }
  return rows;
}

}  // namespace kavtest
