// The drawing view's event routing: window messages to the tool holder and
// the view's handlers, and the cursor, hint and capture that follow the tool.
#include "base/result.h"
#include "framework/messages.h"
#include "history/history.h"
#include "sample_document.h"
#include "sample_view.h"
#include "tools/events.h"
#include "view_commands.h"

namespace sample {

// A failing tool event has no caller to report to: it is shown as the plain
// commands show theirs, and the view goes on with what the tool left.
void SampleView::OnEvent(int event, int x, int y, int key) {
  kav::ToolHolder& tools = member_->tools;
  pointer_ = POINT{x, y};
  pointerInside_ = true;
  if (event == kav::EventPress && !operating_) {
    SendToEveryView(UM_EDITBEGIN, reinterpret_cast<WPARAM>(hwnd_),
                    reinterpret_cast<LPARAM>(GetDocument()));
    operating_ = true;
  }
  kav::Path& path = GetPath();
  bool recorded = false;
  const int code = kav::RunForCode([&] {
    RedrawAround([&] { tools.Entry(event, &path, &member_->graph, x, y, key); });
    if (tools.CanStop() && tools.DidModify()) {
      tools.ClearModifiedFlag();
      RecordStep(false);
      recorded = true;
    }
  });
  if (code) {
    DrawingDocument().GetHistory().Abort();
    // A last state left half copied would spoil the next step.
    if (recorded) kav::RunForCode([&] { member_->lastState.Take(path); });
    ShowError(code);
    Invalidate(nullptr);
  }
  AfterEvent();
}

// The cursor, the hint and the capture follow the tool; the other views
// get the document back once the tool's operation is over.
void SampleView::AfterEvent() {
  kav::ToolHolder& tools = member_->tools;
  SetCursorForCondition();
  ShowStatusText(HintText(tools.GetCondition(), tools));
  if (tools.IsCapturing()) {
    if (GetCapture() != hwnd_) Capture();
  } else if (GetCapture() == hwnd_) {
    ReleaseCapture();
  }
  if (operating_ && !tools.IsOperating()) {
    operating_ = false;
    SendEditEnd();
  }
  UpdateHover();
}

bool SampleView::SetCursorForCondition() {
  bool system = false;
  const int id = CursorId(member_->tools.GetCondition(), &system);
  if (!id) return false;
  HCURSOR cursor = system ? LoadCursorA(nullptr, MAKEINTRESOURCEA(id))
                          : LoadCursorA(Instance(), MAKEINTRESOURCEA(id));
  if (!cursor) return false;
  SetCursor(cursor);
  return true;
}

void SampleView::SetActive(bool active) {
  if (active == active_) return;
  if (!active) HideHover();
  const int code = kav::RunForCode([&] { RedrawAround([&] { active_ = active; }); });
  if (code) {
    active_ = active;
    Invalidate(nullptr);
  }
}

// A tool the library cannot make (24) leaves the holder's tool current and
// is reported like any failed command. Selecting cancels an operating tool,
// so an edit this view announced ends here too, or the other views would
// keep hiding the path until its next pointer event.
void SampleView::SelectToolCommand(UINT command, bool report) {
  const int entry = ToolEntry(command);
  if (!entry) return;
  kav::ToolHolder& tools = member_->tools;
  const int code = kav::RunForCode([&] {
    RedrawAround([&] {
      if (entry != tools.GetCurrentIndex()) tools.SelectTool(entry, &GetPath(), &member_->graph);
    });
  });
  if (GetCapture() == hwnd_ && !tools.IsCapturing()) ReleaseCapture();
  if (operating_ && !tools.IsOperating()) {
    operating_ = false;
    SendEditEnd();
  }
  if (code) {
    if (report) ShowError(code);
    Invalidate(nullptr);
    return;
  }
  currentTool_ = command;
  // The new tool's hint, not the one the last tool left.
  ShowIdleStatus();
  UpdateHover();
}

POINT SampleView::PointerPosition() const {
  POINT point{0, 0};
  GetCursorPos(&point);
  ToClient(point);
  const POINT scroll = GetScrollPosition();
  return POINT{point.x + scroll.x, point.y + scroll.y};
}

bool SampleView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Pointer events carry view coordinates: client ones plus the scroll.
  const auto at = [&](int event) {
    const POINT scroll = GetScrollPosition();
    OnEvent(event, static_cast<short>(LOWORD(lParam)) + scroll.x,
            static_cast<short>(HIWORD(lParam)) + scroll.y, 0);
  };
  switch (message) {
    case WM_PAINT:
      Paint();
      return true;
    case WM_ERASEBKGND:
      EraseSurroundings(reinterpret_cast<HDC>(wParam));
      return true;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      OnWheel(wParam, lParam, message == WM_MOUSEHWHEEL);
      return true;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == hwnd_ && LOWORD(lParam) == HTCLIENT)
        return SetCursorForCondition();
      return false;
    case WM_MOUSEMOVE:
      at(kav::EventMove);
      return true;
    case WM_LBUTTONDOWN: {
      at(kav::EventPress);
      POINT screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ToScreen(screen);
      at(Drag(screen) ? kav::EventDragStart : kav::EventRelease);
      return true;
    }
    case WM_LBUTTONUP:
      at(kav::EventRelease);
      return true;
    case WM_RBUTTONDOWN:
      at(kav::EventRightPress);
      return true;
    case WM_KEYDOWN:
    case WM_KEYUP: {
      // The arrows nudge the selection while no tool operates.
      if (message == WM_KEYDOWN && OnNudgeKey(static_cast<int>(wParam))) return true;
      const DWORD position = GetMessagePos();
      POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
      ToClient(point);
      const POINT scroll = GetScrollPosition();
      OnEvent(message == WM_KEYDOWN ? kav::EventKeyDown : kav::EventKeyUp, point.x + scroll.x,
              point.y + scroll.y, static_cast<int>(wParam));
      return true;
    }
    case UM_EDITBEGIN:
    case UM_EDITEND:
      if (reinterpret_cast<HWND>(wParam) != hwnd_ &&
          reinterpret_cast<sample::Document*>(lParam) == GetDocument())
        SetActive(message == UM_EDITEND);
      return true;
    case WM_RENDERFORMAT:
    case WM_RENDERALLFORMATS:
    case WM_DESTROYCLIPBOARD:
      OnClipboardMessage(message, wParam);
      return true;
    case UM_SELECTTOOL:
      SelectToolCommand(static_cast<UINT>(wParam), true);
      return true;
    case UM_INVALIDATE:
      if (reinterpret_cast<sample::Document*>(wParam) == GetDocument() && lParam) {
        RECT area = PageRect(*reinterpret_cast<const RECT*>(lParam));
        const POINT scroll = GetScrollPosition();
        area.left -= scroll.x;
        area.right -= scroll.x;
        area.top -= scroll.y;
        area.bottom -= scroll.y;
        Invalidate(&area);
      }
      return true;
    default:
      return View::WindowProc(message, wParam, lParam);
  }
}

}  // namespace sample
