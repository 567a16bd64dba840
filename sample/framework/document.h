// What the views of one window show; shared by its views, counted by them.
#pragma once

namespace sample {

class Document {
 public:
  Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  virtual ~Document() = default;
  // Called once after the document is made; the base has nothing to set up.
  virtual bool Initialize();

  // Takes a reference for a new view and returns the view's number (1, 2...).
  int AddView();
  // Drops a view's reference; the last one deletes the document.
  void RemoveView();

  const char* Title() const { return title_; }
  int References() const { return references_; }

 private:
  char title_[255];
  int references_ = 0;
  int viewCounter_ = 0;
};

}  // namespace sample
