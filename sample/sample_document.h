// The drawing document: one path on a fixed 600 x 400 page and the undo
// history of that path, shared by every view of the document.
#pragma once

#include <memory>
#include <string>

#include "framework/document.h"
#include "history/history.h"
#include "image.h"
#include "model/path.h"
#include "paint.h"

namespace sample {

struct SampleDocMember {
  kav::Path path;
  history::History history;
  Image image;                        // the picture behind the path, in path units
  RandomColours colours;              // one sequence for all views of the document
  std::basic_string<WCHAR> fileName;  // where it was saved or opened from; empty: never
  bool modified = false;              // the path changed since then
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

  // Changes to the drawing since it was last saved or opened: a mark in the
  // title and a question before they are lost. Selection alone is no change.
  bool IsModified() const { return member_->modified; }
  void SetModified(bool modified) { member_->modified = modified; }
  const std::basic_string<WCHAR>& FileName() const { return member_->fileName; }
  void SetFileName(const WCHAR* name) { member_->fileName = name; }
  // The file's name without its folders, or the document's title.
  std::basic_string<WCHAR> DisplayName() const;

 private:
  std::unique_ptr<SampleDocMember> member_;
};

}  // namespace sample
