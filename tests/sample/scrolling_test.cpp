// Scrolling of a view over content larger than its client area.
#include <algorithm>

#include "shell.h"

namespace {

using shelltest::FrameAt;
using shelltest::RunScript;

// Reads the position held by the scroll bar itself, as opposed to the view's GetScrollPosition(),
// so the tests can check that the two agree. Under SIF_POS just nPos is filled in, and as the
// struct starts zeroed, a failed call reads as position 0.
int Position(HWND hwnd, int bar) {
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd, bar, &info);
  return info.nPos;
}

// Stands in the table for a value known once a window exists. Negative, so it cannot be mistaken
// for a real position, which starts at 0.
constexpr int kLast = -1;  // the last position: content minus client extent

// One scroll request: request and thumb become the low and high word of the message's wParam. The
// thumb counts just for the two SB_THUMB codes; the row with code 9 passes 500 to show that it is
// ignored there.
struct ScrollRow {
  const char* name;
  int start;
  int request;
  int thumb;
  int expected;
};

// Negated, it means a page up. That makes 2 a marker as well, so no row can expect the plain
// position 2.
constexpr int kPage = -2;  // a page: the client extent

// Page rows are given from their start, in pages.
const ScrollRow kVertical[] = {
    {"line down", 0, SB_LINEDOWN, 0, 16},
    {"line up", 100, SB_LINEUP, 0, 84},
    {"line up at the top stays", 0, SB_LINEUP, 0, 0},
    {"page down", 100, SB_PAGEDOWN, 0, kPage},
    {"page up", 100, SB_PAGEUP, 0, -kPage},
    {"page up clamps to 0", 30, SB_PAGEUP, 0, 0},
    {"top", 300, SB_TOP, 0, 0},
    {"bottom", 0, SB_BOTTOM, 0, kLast},
    {"line down at the bottom stays", kLast, SB_LINEDOWN, 0, kLast},
    {"thumb track", 0, SB_THUMBTRACK, 250, 250},
    {"thumb position", 0, SB_THUMBPOSITION, 400, 400},
    {"thumb beyond the end clamps", 0, SB_THUMBPOSITION, 30000, kLast},
    {"end scroll does nothing", 120, SB_ENDSCROLL, 0, 120},
    {"codes above 7 do nothing", 120, 9, 500, 120},
};

TEST(Scrolling, RequestsMoveThePositionWithinTheContent) {
  RunScript({[] {
    sample::View* view = FrameAt(0)->GetView();
    HWND hwnd = view->Handle();
    view->SetScrollSizes(3000, 2000);
    RECT client;
    GetClientRect(hwnd, &client);
    const int last = 2000 - client.bottom;
    // The fixed positions in the table, up to 400, must lie inside the range. With a client height
    // of 500, last is 1500. A failed ASSERT leaves just this step; RunScript then reports the open
    // frame and closes it.
    ASSERT_GT(last, 600);
    for (const ScrollRow& row : kVertical) {
      SCOPED_TRACE(row.name);
      const int start = row.start == kLast ? last : row.start;
      // Puts the view at the row's start, so no row depends on where the one before it ended.
      SendMessageA(hwnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, start), 0);
      ASSERT_EQ(Position(hwnd, SB_VERT), start);
      SendMessageA(hwnd, WM_VSCROLL, MAKEWPARAM(row.request, row.thumb), 0);
      // With a client height of 500, page down from 100 gives 600, and page up from 100 gives
      // max(-400, 0) = 0.
      const int expected = row.expected == kLast    ? last
                           : row.expected == kPage  ? start + client.bottom
                           : row.expected == -kPage ? std::max(start - client.bottom, 0)
                                                    : row.expected;
      EXPECT_EQ(Position(hwnd, SB_VERT), expected);
      EXPECT_EQ(view->GetScrollPosition().y, expected);
      EXPECT_EQ(Position(hwnd, SB_HORZ), 0);  // the other bar stays
    }
    // The horizontal bar likewise.
    SendMessageA(hwnd, WM_HSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    EXPECT_EQ(view->GetScrollPosition().x, 3000 - client.right);
    sample::ExitApplication();
  }});
}

// The thumb is to the bar as the client extent to the content.
TEST(Scrolling, SettingSizesStartsAtTheOriginWithThePageTheVisiblePart) {
  RunScript({[] {
    sample::View* view = FrameAt(0)->GetView();
    HWND hwnd = view->Handle();
    view->SetScrollSizes(3000, 2000);
    // Moves away from 0 first; otherwise the check for 0 below would pass even if setting the
    // sizes left the position alone.
    SendMessageA(hwnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 500), 0);
    view->SetScrollSizes(3000, 2500);
    EXPECT_EQ(Position(hwnd, SB_VERT), 0);
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, SB_VERT, &info);
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(info.nPage, static_cast<UINT>(client.bottom));
    EXPECT_EQ(info.nMin, 0);
    // nMax is inclusive, hence the 1. With a client height of 500, the furthest position is 2499 -
    // 500 + 1 = 1999 + 1 = 2000, which is 2500 - 500.
    EXPECT_EQ(info.nMax, 2500 - 1);
    // The range lets the position reach content minus client.
    EXPECT_EQ(info.nMax - static_cast<int>(info.nPage) + 1, 2500 - client.bottom);
    sample::ExitApplication();
  }});
}

TEST(Scrolling, ContentThatFitsDoesNotScroll) {
  RunScript({[] {
    sample::View* view = FrameAt(0)->GetView();
    HWND hwnd = view->Handle();
    view->SetScrollSizes(100, 100);
    // Content minus client is negative here, such as 100 - 500 = -400, so the end of the range has
    // to be held at 0.
    SendMessageA(hwnd, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    SendMessageA(hwnd, WM_HSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(view->GetScrollPosition().x, 0);
    EXPECT_EQ(view->GetScrollPosition().y, 0);
    SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, SB_VERT, &info);
    EXPECT_EQ(info.nMax, 0);
    sample::ExitApplication();
  }});
}

TEST(Scrolling, GrowingTheWindowPullsThePositionBack) {
  RunScript({[] {
    sample::Frame* frame = FrameAt(0);
    sample::View* view = frame->GetView();
    HWND hwnd = view->Handle();
    view->SetScrollSizes(3000, 2000);
    SendMessageA(hwnd, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    RECT place;
    GetWindowRect(frame->Handle(), &place);
    // Adds 300 to the height and keeps the width. At a client height of 500 the bottom was 1500;
    // at 800 it is 1200, so the old position would show space past the content. The checks follow
    // in the same step, so the view must have adjusted by the time SetWindowPos returns.
    SetWindowPos(frame->Handle(), nullptr, 0, 0, place.right - place.left,
                 place.bottom - place.top + 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(view->GetScrollPosition().y, 2000 - client.bottom);
    // Large enough for all of the content: no scrolling at all.
    SetWindowPos(frame->Handle(), nullptr, 0, 0, 3100, 2200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(view->GetScrollPosition().y, 0);
    EXPECT_EQ(Position(hwnd, SB_VERT), 0);
    sample::ExitApplication();
  }});
}

}  // namespace
