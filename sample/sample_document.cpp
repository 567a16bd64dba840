/*
 * Sets up the state a drawing's views share and derives the name shown for it; the image has no
 * pixels until Initialize succeeds.
 */
#include "sample_document.h"

namespace sample {

SampleDocument::SampleDocument() : member_(std::make_unique<SampleDocMember>()) {}

SampleDocument::~SampleDocument() = default;

bool SampleDocument::Initialize() {
  member_->path.SetBounds(kav::Rect{0, 0, PageWidth, PageHeight});
  return member_->image.Create(PageWidth, PageHeight);
}

std::basic_string<WCHAR> SampleDocument::DisplayName() const {
  const std::basic_string<WCHAR>& name = member_->fileName;
  if (name.empty()) {
    std::basic_string<WCHAR> title;
    for (const char* c = Title(); *c; ++c) title.push_back(static_cast<WCHAR>(*c));
    return title;
  }
  const WCHAR separators[] = {'\\', '/', 0};
  // The last separator of either kind counts: a\b/c.txt gives c.txt, and a name with neither is
  // returned whole.
  const std::size_t slash = name.find_last_of(separators);
  return slash == std::basic_string<WCHAR>::npos ? name : name.substr(slash + 1);
}

}  // namespace sample
