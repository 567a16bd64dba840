// The drawing view: the document's page scaled by the zoom with the path
// drawn over it, every mouse and key event passed to the view's tool
// holder, the Edit, Path, Tool and View menu commands, the tool's hint and
// cursor, and the other views of the document kept consistent while this
// one edits.
#pragma once

#include <memory>

#include "framework/view.h"
#include "history/path_steps.h"
#include "model/path.h"
#include "render/graph.h"
#include "tools/tool_holder.h"

namespace sample {

class SampleDocument;

struct SampleMember {
  kav::Path clipboardPath;  // the view's private clipboard
  kav::Graph graph;
  history::PathRecorder lastState;  // the document's path when the last undo step was recorded
  kav::ToolHolder tools;
};

class SampleView : public View {
 public:
  SampleView();
  ~SampleView() override;

  bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitialUpdate() override;
  void UpdateCommand(UINT id, Command& command) override;
  void OnSize(UINT type, int width, int height) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  SampleDocument& DrawingDocument() const;
  kav::Path& GetPath() const;
  SampleMember& Member() { return *member_; }

  // Page units to view coordinates at the current zoom and client size.
  RECT PageRect(const RECT& page) const;
  RECT PageRect() const;
  SIZE ContentSize() const;

  int Zoom() const { return zoom_; }
  int ViewOptions() const { return viewOptions_; }
  bool IsActive() const { return active_; }
  bool CutAtSeams() const { return cutAtSeams_; }
  bool IsOperatingEdit() const { return operating_; }

  // The string id of the message box that reports a failure code.
  static UINT ErrorText(int code);
  // The hint of a tool condition (0: none), read with the holder's options.
  static UINT HintText(int condition, const kav::ToolHolder& tools);
  // The cursor of a tool condition: a resource id of the editor, an IDC_
  // number of a system cursor, or 0 for none.
  static int CursorId(int condition, bool* system);
  // The tool-table entry of a tool command, or 0.
  static int ToolEntry(UINT command);

 private:
  template <typename Change>
  void RedrawAround(Change change);
  void Paint();
  void OnEvent(int event, int x, int y, int key);
  void AfterEvent();
  bool SetCursorForCondition();
  void SetActive(bool active);
  void SelectToolCommand(UINT command, bool report);
  void SetZoom(int zoom);
  void UpdateTitle();
  template <typename Command>
  void EditCommand(bool undoKind, Command command);
  template <typename Command>
  void PlainCommand(Command command);
  void ShowError(int code);
  void Import();
  void Export();
  POINT PointerPosition() const;
  void SendEditEnd();

  std::unique_ptr<SampleMember> member_;
  int zoom_ = 100;
  int marginX_ = 30;
  int marginY_ = 40;
  bool active_ = true;
  int viewOptions_ = 0;
  bool cutAtSeams_ = false;
  bool operating_ = false;
};

// The drawing document and view as the program's kind of document.
void UseDrawingDocuments();

}  // namespace sample
