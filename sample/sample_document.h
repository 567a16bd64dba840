// The drawing document: one path on a fixed 600 x 400 page and the undo
// history of that path, shared by every view of the document.
#pragma once

#include <memory>

#include "framework/document.h"
#include "history/history.h"
#include "model/path.h"

namespace sample {

struct SampleDocMember {
  kav::Path path;
  history::History history;
};

class SampleDocument : public Document {
 public:
  static constexpr int PageWidth = 600;
  static constexpr int PageHeight = 400;

  SampleDocument();
  ~SampleDocument() override;
  // Gives the path its page.
  bool Initialize() override;

  kav::Path& GetPath() { return member_->path; }
  history::History& GetHistory() { return member_->history; }

 private:
  std::unique_ptr<SampleDocMember> member_;
};

}  // namespace sample
