// The toolbar and status-bar controls: each sizes itself to its parent,
// keeps its own state and answers the messages the editor sends.
#include <algorithm>
#include <cstring>

#include "platform/native/headless.h"
#include "platform/native/user_internal.h"

namespace {

constexpr int kButtonWidth = 23;  // a 16 x 16 image and its border
constexpr int kButtonHeight = 22;
constexpr int kSeparatorWidth = 8;
// 28 in all: buttons begin 2 pixels down and end at 24, which leaves 4 below.
constexpr int kToolbarHeight = kButtonHeight + 6;
constexpr int kStatusHeight = 20;

struct Button {
  TBBUTTON info;
};

struct Toolbar {
  std::vector<Button> buttons;
  // An image index from the host is an index into this list, so every image of a strip needs its
  // own element.
  std::vector<int> bitmaps;  // resource id of each image
  // The host's spacing between button records, which may differ from sizeof(TBBUTTON).
  std::size_t structSize = sizeof(TBBUTTON);
};

// Null until WM_NCCREATE has attached the state. The cast is unchecked, so a window holding
// another kind of control state must not be passed.
Toolbar* ToolbarOf(HWND hwnd) { return static_cast<Toolbar*>(hwnd->control); }

// Looks up by command id, not position. Separators are skipped, and the first match wins if an id
// occurs twice.
int IndexOf(const Toolbar& toolbar, WPARAM id) {
  for (std::size_t i = 0; i < toolbar.buttons.size(); ++i)
    if (!(toolbar.buttons[i].info.fsStyle & TBSTYLE_SEP) &&
        toolbar.buttons[i].info.idCommand == static_cast<int>(id))
      return static_cast<int>(i);
  return -1;
}

// A group is a run of adjacent buttons with the group style.
void UncheckGroup(Toolbar& toolbar, int index) {
  auto inGroup = [&](int i) {
    return i >= 0 && i < static_cast<int>(toolbar.buttons.size()) &&
           (toolbar.buttons[i].info.fsStyle & TBSTYLE_GROUP) &&
           !(toolbar.buttons[i].info.fsStyle & TBSTYLE_SEP);
  };
  // Each walk stops at a separator, a button without the group style or the end of the bar. The
  // button at index is left alone, for the caller to set.
  for (int i = index - 1; inGroup(i); --i) toolbar.buttons[i].info.fsState &= ~TBSTATE_CHECKED;
  for (int i = index + 1; inGroup(i); ++i) toolbar.buttons[i].info.fsState &= ~TBSTATE_CHECKED;
}

void FitToParent(HWND hwnd, int height, bool bottom) {
  RECT parent{0, 0, 0, 0};
  GetClientRect(GetParent(hwnd), &parent);
  SetWindowPos(hwnd, nullptr, 0, bottom ? parent.bottom - height : 0, parent.right, height,
               SWP_NOZORDER);
}

RECT ButtonRect(const Toolbar& toolbar, int index) {
  // Widths are summed from the left: after one button and one separator the next button starts at
  // 23 + 8 = 31 and ends at 54. The index must be valid.
  int x = 0;
  for (int i = 0; i < index; ++i)
    x += toolbar.buttons[i].info.fsStyle & TBSTYLE_SEP ? kSeparatorWidth : kButtonWidth;
  const int width =
      toolbar.buttons[index].info.fsStyle & TBSTYLE_SEP ? kSeparatorWidth : kButtonWidth;
  return RECT{x, 2, x + width, 2 + kButtonHeight};
}

LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Toolbar* toolbar = ToolbarOf(hwnd);
  if (!toolbar) return DefWindowProcA(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_SIZE:
    case TB_AUTOSIZE: {
      RECT now;
      GetWindowRect(hwnd, &now);
      RECT parent{0, 0, 0, 0};
      GetClientRect(GetParent(hwnd), &parent);
      // Resizing may bring another WM_SIZE back here, so nothing is done once the size already
      // fits.
      if (now.right - now.left != parent.right || now.bottom - now.top != kToolbarHeight)
        FitToParent(hwnd, kToolbarHeight, false);
      return 0;
    }
    case TB_BUTTONSTRUCTSIZE:
      toolbar->structSize = wParam;
      return 0;
    case TB_ADDBITMAP: {
      const auto* add = reinterpret_cast<const TBADDBITMAP*>(lParam);
      if (!add || wParam < 1) return -1;
      const native::Bytes bytes = native::FindResourceBytes(RT_BITMAP, MAKEINTRESOURCEA(add->nID));
      if (!bytes.data) return -1;
      const int first = static_cast<int>(toolbar->bitmaps.size());
      // A 16-pixel-wide strip holds one image per 16 pixels of width.
      const int width = bytes.size >= 8 ? static_cast<int>(native::Dword(bytes.data + 4)) : 16;
      // The larger of the host's count and the strip's own count is used: a count of 10 with a
      // 240-pixel strip adds 15 elements. The width is read from offset 4, hence the check for 8
      // bytes.
      const int images = std::max<int>(static_cast<int>(wParam), width / 16);
      for (int i = 0; i < images; ++i) toolbar->bitmaps.push_back(static_cast<int>(add->nID));
      return first;
    }
    case TB_ADDBUTTONSA: {
      const auto* buttons = reinterpret_cast<const BYTE*>(lParam);
      if (!buttons) return FALSE;
      for (WPARAM i = 0; i < wParam; ++i) {
        Button button{};
        // Records are stepped by the host's size but no more than a TBBUTTON is copied; fields a
        // shorter record lacks stay zero. With a size of 20, the third record is read at offset
        // 40.
        std::memcpy(&button.info, buttons + i * toolbar->structSize,
                    std::min(toolbar->structSize, sizeof(TBBUTTON)));
        toolbar->buttons.push_back(button);
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TB_BUTTONCOUNT:
      return static_cast<LRESULT>(toolbar->buttons.size());
    case TB_GETBUTTON: {
      auto* out = reinterpret_cast<TBBUTTON*>(lParam);
      // The index is unsigned, so a negative one arrives as a huge value and is refused as well.
      if (!out || wParam >= toolbar->buttons.size()) return FALSE;
      *out = toolbar->buttons[wParam].info;
      return TRUE;
    }
    case TB_COMMANDTOINDEX:
      return IndexOf(*toolbar, wParam);
    case TB_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out || wParam >= toolbar->buttons.size()) return FALSE;
      *out = ButtonRect(*toolbar, static_cast<int>(wParam));
      return TRUE;
    }
    case TB_CHECKBUTTON:
    case TB_ENABLEBUTTON:
    case TB_PRESSBUTTON:
    case TB_SETSTATE: {
      const int index = IndexOf(*toolbar, wParam);
      if (index < 0) return FALSE;
      BYTE& state = toolbar->buttons[index].info.fsState;
      const BYTE old = state;
      const bool on = LOWORD(lParam) != 0;
      if (message == TB_SETSTATE) {
        // Replaces the whole state byte; unlike TB_CHECKBUTTON, this leaves the rest of a group
        // unchanged.
        state = static_cast<BYTE>(LOWORD(lParam));
      } else {
        const BYTE bit = message == TB_CHECKBUTTON    ? TBSTATE_CHECKED
                         : message == TB_ENABLEBUTTON ? TBSTATE_ENABLED
                                                      : TBSTATE_PRESSED;
        // Only checking clears the neighbours. Unchecking a group button this way can leave its
        // group with none checked.
        if (message == TB_CHECKBUTTON && on &&
            (toolbar->buttons[index].info.fsStyle & TBSTYLE_GROUP))
          UncheckGroup(*toolbar, index);
        state = static_cast<BYTE>(on ? state | bit : state & ~bit);
      }
      if (state != old) InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TB_GETSTATE: {
      const int index = IndexOf(*toolbar, wParam);
      // Minus one marks an unknown id, because 0 is a valid state.
      return index < 0 ? -1 : toolbar->buttons[index].info.fsState;
    }
    case TB_ISBUTTONCHECKED:
    case TB_ISBUTTONENABLED: {
      const int index = IndexOf(*toolbar, wParam);
      if (index < 0) return -1;
      const BYTE bit = message == TB_ISBUTTONCHECKED ? TBSTATE_CHECKED : TBSTATE_ENABLED;
      return (toolbar->buttons[index].info.fsState & bit) ? TRUE : FALSE;
    }
    case WM_LBUTTONUP: {
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      for (std::size_t i = 0; i < toolbar->buttons.size(); ++i) {
        const RECT r = ButtonRect(*toolbar, static_cast<int>(i));
        // Right and bottom edges are exclusive, so x = 23 belongs to the second item and not to
        // the first.
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) {
          TBBUTTON& button = toolbar->buttons[i].info;
          // A click on a separator or a disabled button is swallowed: no state changes and no
          // command is sent.
          if ((button.fsStyle & TBSTYLE_SEP) || !(button.fsState & TBSTATE_ENABLED)) return 0;
          if (button.fsStyle & TBSTYLE_CHECK) {
            // Clicking a group button always leaves it checked, while a plain check button
            // toggles.
            if (button.fsStyle & TBSTYLE_GROUP) {
              UncheckGroup(*toolbar, static_cast<int>(i));
              button.fsState |= TBSTATE_CHECKED;
            } else {
              button.fsState ^= TBSTATE_CHECKED;
            }
          }
          // Sent after the state change, so a parent that queries the button sees its new state.
          // The handler may also alter the button list, so nothing here touches the button
          // afterwards.
          SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(button.idCommand, 0),
                       reinterpret_cast<LPARAM>(hwnd));
          return 0;
        }
      }
      return 0;
    }
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK StatusProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      RECT now;
      GetWindowRect(hwnd, &now);
      RECT parent{0, 0, 0, 0};
      GetClientRect(GetParent(hwnd), &parent);
      POINT origin{now.left, now.top};
      // The window rectangle is in screen coordinates; its top must be in the parent's client
      // coordinates to compare with the bottom edge.
      ScreenToClient(GetParent(hwnd), &origin);
      // The position is checked too, since a change in the parent's height moves the bar without
      // changing its size.
      if (now.right - now.left != parent.right || now.bottom - now.top != kStatusHeight ||
          origin.y != parent.bottom - kStatusHeight)
        FitToParent(hwnd, kStatusHeight, true);
      return 0;
    }
    case WM_SETTEXT:
      InvalidateRect(hwnd, nullptr, TRUE);
      // Leaves the switch so that DefWindowProcA still handles the text.
      break;
    case SB_SETTEXTA:
      if ((wParam & 0xFF) != 0) return FALSE;  // one part only
      return DefWindowProcA(hwnd, WM_SETTEXT, 0, lParam);
    case SB_GETTEXTA:
      if ((wParam & 0xFF) != 0) return 0;
      // The message carries no buffer size, so the largest positive count is passed and the caller
      // must provide room for the whole text.
      return DefWindowProcA(hwnd, WM_GETTEXT, static_cast<WPARAM>(-1) >> 1, lParam);
    case SB_GETTEXTLENGTHA:
      return DefWindowProcA(hwnd, WM_GETTEXTLENGTH, 0, 0);
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool initialised = false;

void DeleteToolbar(void* state) { delete static_cast<Toolbar*>(state); }

LRESULT CALLBACK ToolbarCreateProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The state is attached and later messages are directed to ToolbarProc before this one is
  // forwarded, so ToolbarProc already finds its state. Anything earlier gets default handling.
  if (message == WM_NCCREATE && !hwnd->control) {
    hwnd->control = new Toolbar;
    hwnd->destroyControl = DeleteToolbar;
    hwnd->proc = ToolbarProc;
  }
  return ToolbarProc(hwnd, message, wParam, lParam);
}

}  // namespace

void InitCommonControls() {
  // Registers the classes once; CreateStatusWindowA relies on this to call it every time.
  if (initialised) return;
  initialised = true;
  native::RegisterSystemClass(TOOLBARCLASSNAMEA, ToolbarCreateProc);
  native::RegisterSystemClass(STATUSCLASSNAMEA, StatusProc);
}

HWND CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id) {
  InitCommonControls();
  // Created with no size, because StatusProc fits the bar to its parent on WM_SIZE. For a child
  // window the menu argument carries the id.
  return CreateWindowExA(0, STATUSCLASSNAMEA, text, static_cast<DWORD>(style) | WS_CHILD, 0, 0, 0,
                         0, parent, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)),
                         nullptr, nullptr);
}

HWND CreateStatusWindowW(LONG style, LPCWSTR text, HWND parent, UINT id) {
  const std::string narrow = headless::ToUtf8(text);
  return CreateStatusWindowA(style, narrow.c_str(), parent, id);
}

namespace headless {

bool ClickToolbarButton(HWND toolbar, int id) {
  if (!IsWindow(toolbar) || !ToolbarOf(toolbar)) return false;
  const int index = IndexOf(*ToolbarOf(toolbar), static_cast<WPARAM>(id));
  if (index < 0) return false;
  // Read before the click, because the command handler may disable the button or destroy the
  // toolbar. A disabled button is still clicked, but the result is false.
  const bool enabled = ToolbarOf(toolbar)->buttons[index].info.fsState & TBSTATE_ENABLED;
  const RECT r = ButtonRect(*ToolbarOf(toolbar), index);
  // Four pixels in from the corner lies inside a 23 by 22 button; ToolbarProc acts on the release.
  Mouse(toolbar, WM_LBUTTONDOWN, r.left + 4, r.top + 4);
  Mouse(toolbar, WM_LBUTTONUP, r.left + 4, r.top + 4);
  return enabled;
}

std::string ToolbarTooltip(HWND toolbar, int id) {
  if (!IsWindow(toolbar) || !ToolbarOf(toolbar)) return {};
  if (!(GetWindowLongPtrA(toolbar, GWL_STYLE) & TBSTYLE_TOOLTIPS)) return {};
  NMTTDISPINFOW info{};
  info.hdr.hwndFrom = toolbar;
  info.hdr.idFrom = static_cast<UINT_PTR>(id);
  info.hdr.code = TTN_GETDISPINFOW;
  // The parent supplies the text, so the toolbar itself stores none.
  SendMessageW(GetParent(toolbar), WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(toolbar)),
               reinterpret_cast<LPARAM>(&info));
  // The parent may fill szText or point lpszText at its own string. With no answer both are still
  // zero, which gives an empty result.
  if (!info.lpszText) return ToUtf8(info.szText);
  return ToUtf8(info.lpszText);
}

int ToolbarBitmapId(HWND toolbar, int image) {
  if (!IsWindow(toolbar) || !ToolbarOf(toolbar)) return 0;
  const std::vector<int>& bitmaps = ToolbarOf(toolbar)->bitmaps;
  return image >= 0 && image < static_cast<int>(bitmaps.size()) ? bitmaps[image] : 0;
}

}  // namespace headless
