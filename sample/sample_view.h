// The drawing view: the document's page scaled by the zoom with the path
// drawn over it, every mouse and key event passed to the view's tool
// holder, the Edit, Path, Tool and View menu commands, the tool's hint and
// cursor, and the other views of the document kept consistent while this
// one edits.
#pragma once

#include <memory>
#include <vector>

#include "framework/view.h"
#include "history/path_steps.h"
#include "model/path.h"
#include "render/graph.h"
#include "tools/tool_holder.h"

namespace kav {
class Redraw;
}

namespace sample {

class SampleDocument;

struct SampleMember {
  kav::Path clipboardPath;  // the view's private clipboard
  kav::Graph graph;
  history::PathRecorder lastState;  // the document's path when the last undo step was recorded
  kav::ToolHolder tools;
};

// What a click at the pointer would take, shown before the click: a point
// (an anchor or a direction point), a curve or a sub-group's box, in view
// coordinates.
struct Hover {
  enum Kind { None, Point, Curve, Box };
  Kind kind = None;
  std::vector<POINT> points;  // the point, the curve's Bezier points, two corners
  bool operator==(const Hover& other) const;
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
  void ShowIdleStatus() override;
  bool QueryClose(bool lastOfAll) override;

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
  // The zoom steps of zooming in and out, and their bounds.
  static int NextZoom(int zoom, int direction);
  static constexpr int kMinZoom = 25;
  static constexpr int kMaxZoom = 400;
  // The colour around the page: light, so that every mark, drawn by
  // exclusive-or with white, comes out dark there (0x3F3F3F), as on the
  // white page.
  static constexpr COLORREF kSurroundings = 0xC0C0C0;
  // The hover mark's pen: by exclusive-or it turns white paper blue, the
  // grey round the page dark blue, and black lines yellow.
  static constexpr COLORREF kHoverPen = RGB(255, 255, 0);

 private:
  template <typename Change>
  void RedrawAround(Change change);
  void PrepareRedraw(HDC dc, kav::Redraw& redraw);
  void Paint();
  void OnEvent(int event, int x, int y, int key);
  void AfterEvent();
  bool SetCursorForCondition();
  void SetActive(bool active);
  void SelectToolCommand(UINT command, bool report);
  void SetZoom(int zoom);
  // Zooms so that the page point under the client point stays under it.
  void ZoomAbout(int zoom, POINT client);
  int FitZoom() const;
  void OnWheel(WPARAM wParam, LPARAM lParam, bool sideways);
  void EraseSurroundings(HDC dc);
  // The hover mark: drawn by exclusive-or over everything else, so that the
  // redraws of the path, which are exclusive-or too, leave it standing.
  Hover FindHover() const;
  void DrawHover(HDC dc, const Hover& hover) const;
  void UpdateHover();
  void HideHover();
  // Coordinates change (zoom, size): the whole view is painted afresh
  // without the mark.
  void ForgetHover() { hoverShown_ = false; }
  // Arrow keys while no tool operates; true when the key was one.
  bool OnNudgeKey(int key);
  // Copy, cut and paste; the clipboard's messages to its owner.
  void ClipboardCommand(UINT id);
  void OnClipboardMessage(UINT message, WPARAM wParam);
  void DeleteSelection();
  void ClearPicture();
  // Save (choose: always ask for a name) and open of the document's file;
  // Save returns whether the drawing is now in a file.
  bool Save(bool choose);
  void Open();
  void Import();
  void Export();
  // After an edit of the path: records the step (one that only selects when
  // selectionSteps) and marks the document changed unless only the
  // selection differs from the last recorded state.
  bool RecordStep(bool selectionSteps);
  void MarkModified();
  void UpdateTitle();
  void UpdateAllTitles();
  template <typename Command>
  void EditCommand(bool undoKind, Command command);
  template <typename Command>
  void PlainCommand(Command command);
  void ShowError(int code);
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
  Hover hover_;
  bool hoverShown_ = false;
  POINT pointer_{-1, -1};  // view coordinates of the last pointer event
  bool pointerInside_ = false;
  // The tool command every view uses: a new view starts with it.
  static UINT currentTool_;
};

// The drawing document and view as the program's kind of document.
void UseDrawingDocuments();

}  // namespace sample
