// The drawing document: one path on a fixed 600 x 400 page and the undo
// history of that path, shared by every view of the document.
#pragma once

#include <memory>

#include "framework/document.h"
#include "history/history.h"
#include "image.h"
#include "model/path.h"
#include "paint.h"

namespace sample {

struct SampleDocMember {
  kav::Path path;
  history::History history;
  Image image;            // the picture behind the path, in path units
  RandomColours colours;  // one sequence for all views of the document
};

class SampleDocument : public Document {
 public:
  static constexpr int PageWidth = 600;
  static constexpr int PageHeight = 400;

  SampleDocument();
  ~SampleDocument() override;
  // Gives the path its page and makes the white image behind it; false when
  // the image cannot be made.
  bool Initialize() override;

  kav::Path& GetPath() { return member_->path; }
  history::History& GetHistory() { return member_->history; }
  Image& GetImage() { return member_->image; }
  RandomColours& GetColours() { return member_->colours; }

 private:
  std::unique_ptr<SampleDocMember> member_;
};

}  // namespace sample
