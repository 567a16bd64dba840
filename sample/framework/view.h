// A child window that shows a document inside a frame, with scroll bars over
// content of a given size.
#pragma once

#include "framework/command.h"
#include "framework/window.h"

namespace sample {

class Document;
class Frame;

class View : public Window {
 public:
  View() = default;
  ~View() override;  // releases the document
  bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual void OnInitialUpdate();
  virtual void UpdateCommand(UINT id, Command& command);
  // Keeps the scroll positions inside the content for the new client size.
  virtual void OnSize(UINT type, int width, int height);
  // Opens a second window on the document (ID_WINDOW_NEW); other commands are the
  // drawing view's.
  virtual void OnCommand(WPARAM wParam, LPARAM lParam);

  // The status text the view shows when nothing else speaks (after a menu
  // closes); the base shows none.
  virtual void ShowIdleStatus();
  // Whether the window may close; lastOfAll: every view of the document goes
  // (exit), not just this one. The base always agrees.
  virtual bool QueryClose(bool lastOfAll);

  // Takes a reference on the document and keeps the view's number.
  void AttachDocument(Document* document);
  Document* GetDocument() const { return document_; }
  int ViewNumber() const { return number_; }
  void SetFrame(Frame* frame) { frame_ = frame; }
  Frame* GetFrame() const { return frame_; }

  void SetScrollSizes(int width, int height);
  // Moves a bar (SB_HORZ, SB_VERT) to the position, kept inside its range,
  // and the contents with it.
  void ScrollTo(int bar, int position);
  // Where the client area's origin lies in view coordinates.
  POINT GetScrollPosition() const;
  int ContentWidth() const { return contentWidth_; }
  int ContentHeight() const { return contentHeight_; }

  // The status bar of the view's frame shows the string's text (up to its
  // line feed); the same id twice in a row changes nothing.
  void ShowStatusText(UINT stringId);
  // An error box owned by the view, its caption and text from the string table.
  void ShowMessage(UINT stringId);

  static constexpr int kScrollLine = 16;

 private:
  void OnScroll(int bar, int request, int thumb);

  Document* document_ = nullptr;
  Frame* frame_ = nullptr;
  int number_ = 0;
  int contentWidth_ = 0;
  int contentHeight_ = 0;
};

}  // namespace sample
