#include "sample_document.h"

namespace sample {

SampleDocument::SampleDocument() : member_(std::make_unique<SampleDocMember>()) {}

SampleDocument::~SampleDocument() = default;

bool SampleDocument::Initialize() {
  member_->path.SetBounds(kav::Rect{0, 0, PageWidth, PageHeight});
  return member_->image.Create(PageWidth, PageHeight);
}

}  // namespace sample
