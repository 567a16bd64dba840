// The editor's shell through the headless window system: start-up, the
// loop, document windows, status texts, command states and accelerators.
#include "shell.h"

#include <cstring>

namespace {

using shelltest::Choose;
using shelltest::FrameAt;
using shelltest::Log;
using shelltest::RunScript;
using shelltest::StatusText;
using shelltest::WindowText;

// The step runs once the message queue is empty, so the messages of start-up have been handled
// before anything is checked.
TEST(StartUp, BuildsFrameViewToolbarAndStatusBar) {
  RunScript({[] {
    ASSERT_EQ(sample::Frames().Size(), 1u);
    sample::Frame* frame = FrameAt(0);
    HWND hwnd = frame->Handle();
    ASSERT_TRUE(IsWindowVisible(hwnd));
    // WS_OVERLAPPEDWINDOW is several style bits together; comparing the masked value with the
    // whole constant demands all of them, where a plain test for nonzero would accept one.
    EXPECT_EQ(GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    ASSERT_NE(GetMenu(hwnd), nullptr);
    EXPECT_EQ(GetMenuItemCount(GetMenu(hwnd)), 8);

    sample::View* view = frame->GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GetParent(view->Handle()), hwnd);
    EXPECT_EQ(view->ViewNumber(), 1);
    const LONG_PTR viewStyle = GetWindowLongPtrA(view->Handle(), GWL_STYLE);
    EXPECT_EQ(viewStyle & (WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL),
              WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL);

    HWND toolbar = frame->Toolbar();
    HWND status = frame->StatusBar();
    EXPECT_EQ(GetDlgCtrlID(toolbar), sample::kToolbarId);
    EXPECT_EQ(GetDlgCtrlID(status), sample::kStatusBarId);
    EXPECT_EQ(StatusText(), "");

    // The view fills the client area between toolbar and status bar.
    RECT client, bar, line, place;
    // GetClientRect counts from the window's own corner, so client.right is a width. GetWindowRect
    // gives screen coordinates, so those three rectangles compare edge to edge with one another,
    // but with the client area just by their widths.
    GetClientRect(hwnd, &client);
    GetWindowRect(toolbar, &bar);
    GetWindowRect(status, &line);
    GetWindowRect(view->Handle(), &place);
    EXPECT_EQ(place.top, bar.bottom);
    EXPECT_EQ(place.bottom, line.top);
    EXPECT_EQ(place.right - place.left, client.right);
    EXPECT_GT(bar.bottom - bar.top, 0);
    EXPECT_GT(line.bottom - line.top, 0);
    sample::ExitApplication();
  }});
}

// The expected state of one toolbar position right after start-up. The bitmap is a resource id,
// not the button's image index; for a separator, the style alone is compared.
struct ButtonRow {
  int command;  // 0: separator
  int bitmap;
  BYTE style;
  bool checked;
};

// The toolbar, position by position: the tools first, the painting
// commands last.
const ButtonRow kButtons[] = {
    {ID_TOOL_MOVE, 211, TBSTYLE_CHECKGROUP, false},
    {ID_TOOL_PEN, 210, TBSTYLE_GROUP, true},
    {ID_TOOL_ADD_POINT, 212, TBSTYLE_GROUP, false},
    {ID_TOOL_DELETE_POINT, 213, TBSTYLE_GROUP, false},
    {ID_TOOL_CONVERT, 214, TBSTYLE_GROUP, false},
    {ID_TOOL_CUT, 215, TBSTYLE_GROUP, false},
    {ID_TOOL_RECTANGLE, 216, TBSTYLE_GROUP, false},
    {ID_TOOL_ELLIPSE, 217, TBSTYLE_GROUP, false},
    {ID_TOOL_SELECT_POINTS, 218, TBSTYLE_GROUP, false},
    {0, 0, TBSTYLE_SEP, false},
    {ID_PATH_GROUP, 230, TBSTYLE_BUTTON, false},
    {ID_PATH_UNGROUP, 231, TBSTYLE_BUTTON, false},
    {0, 0, TBSTYLE_SEP, false},
    {ID_DRAW_LINES, 232, TBSTYLE_BUTTON, false},
    {ID_DRAW_FILL, 233, TBSTYLE_BUTTON, false},
};

// Reads the buttons back from the control by position, so a swapped, missing or extra button fails
// as well as a wrong one.
TEST(StartUp, ToolbarButtonsInOrderWithTheirOwnBitmaps) {
  RunScript({[] {
    HWND toolbar = FrameAt(0)->Toolbar();
    // Stops here on a wrong count, since the loop below uses the same index for the control and
    // the table.
    ASSERT_EQ(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0),
              static_cast<LRESULT>(std::size(kButtons)));
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
      SCOPED_TRACE(i);
      TBBUTTON button{};
      ASSERT_TRUE(SendMessageA(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)));
      EXPECT_EQ(button.fsStyle, kButtons[i].style);
      // A separator has no command or picture; its iBitmap holds a width, which must not be looked
      // up as an image.
      if (!kButtons[i].command) continue;
      EXPECT_EQ(button.idCommand, kButtons[i].command);
      // iBitmap is an index into the toolbar's images, so it is turned into the resource id before
      // it is compared.
      EXPECT_EQ(headless::ToolbarBitmapId(toolbar, button.iBitmap), kButtons[i].bitmap);
      EXPECT_TRUE(button.fsState & TBSTATE_ENABLED);
      // The pen is the checked tool because RunScript resets the flags to ID_TOOL_PEN and the
      // view's UpdateCommand checks the button that matches them.
      EXPECT_EQ((button.fsState & TBSTATE_CHECKED) != 0, kButtons[i].checked);
    }
    sample::ExitApplication();
  }});
}

// Covers two ways out of the loop: closing the last frame gives 0, while a posted quit hands back
// its own code with the frame still open.
TEST(Loop, ClosingTheLastFrameEndsWithTheQuitCode) {
  EXPECT_EQ(RunScript({[] { EXPECT_TRUE(Choose(ID_FILE_CLOSE)); }}), 0);
  // WM_QUIT's own code comes back from the loop, which ends at once.
  HWND left = nullptr;
  // The handle is captured by reference because it is needed after the run. The loop must not ask
  // for input again after the quit: with the script used up and a frame open, RunScript's input
  // source would add a failure.
  EXPECT_EQ(RunScript({[&] {
              left = FrameAt(0)->Handle();
              PostQuitMessage(7);
            }}),
            7);
  EXPECT_TRUE(IsWindow(left));
  DestroyWindow(left);  // its WM_NCDESTROY posts another quit: take it away
  MSG message;
  // Empties the queue. A WM_QUIT left in it would end the loop of the next test before its script
  // had run.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

// The frame from start-up, one on a new document and one more window make three. Exit is chosen
// from the second, to show that it reaches beyond the frame whose menu was used. No
// ExitApplication call is needed here, as the command under test does that work.
TEST(Loop, ExitClosesEveryFrame) {
  RunScript({[] { Choose(ID_FILE_NEW); }, [] { Choose(ID_WINDOW_NEW); },
             [] {
               ASSERT_EQ(sample::Frames().Size(), 3u);
               EXPECT_TRUE(Choose(ID_APP_EXIT, 1));
             }});
  EXPECT_TRUE(sample::Frames().Empty());
}

TEST(DocumentWindows, NewMakesAFrameOnANewDocument) {
  RunScript({[] { Choose(ID_FILE_NEW); },
             [] {
               ASSERT_EQ(sample::Frames().Size(), 2u);
               sample::Document* first = FrameAt(0)->GetView()->GetDocument();
               sample::Document* second = FrameAt(1)->GetView()->GetDocument();
               EXPECT_NE(first, second);
               int a = 0, b = 0;
               // Takes the number out of the title, so that the check can be relative: title4 must
               // be followed by title5. The starting number is not fixed, since other tests in the
               // same process may have made documents before.
               ASSERT_EQ(std::sscanf(first->Title(), "title%d", &a), 1);
               ASSERT_EQ(std::sscanf(second->Title(), "title%d", &b), 1);
               EXPECT_EQ(b, a + 1);  // one application-wide counter
               EXPECT_TRUE(IsWindowVisible(FrameAt(1)->Handle()));
               // The ":1" is the view number, which TestView::OnInitialUpdate appends to the
               // title. It starts again at 1 because the document is new.
               EXPECT_EQ(WindowText(FrameAt(1)->Handle()), std::string(second->Title()) + ":1");
               sample::ExitApplication();
             }});
}

// Follows one document through its reference count: 2 with both windows open, 1 after the first
// closes, with the document still usable through the other view.
TEST(DocumentWindows, SecondWindowSharesTheDocumentAndOutlivesTheFirst) {
  RunScript({[] { EXPECT_TRUE(Choose(ID_WINDOW_NEW)); },
             [] {
               ASSERT_EQ(sample::Frames().Size(), 2u);
               sample::Document* document = FrameAt(0)->GetView()->GetDocument();
               EXPECT_EQ(FrameAt(1)->GetView()->GetDocument(), document);
               EXPECT_EQ(FrameAt(1)->GetView()->ViewNumber(), 2);
               EXPECT_EQ(document->References(), 2);
               EXPECT_EQ(WindowText(FrameAt(1)->Handle()), std::string(document->Title()) + ":2");
               // Closes the window that opened the document, so the check is that the document
               // does not belong to its first view.
               EXPECT_TRUE(Choose(ID_FILE_CLOSE, 0));
             },
             [] {
               ASSERT_EQ(sample::Frames().Size(), 1u);
               // Index 0 is now the former second frame, since the list closed up when the first
               // one went. Its view keeps number 2.
               sample::Document* document = FrameAt(0)->GetView()->GetDocument();
               EXPECT_EQ(document->References(), 1);
               EXPECT_EQ(FrameAt(0)->GetView()->ViewNumber(), 2);
               // A third window on it counts on from the view counter.
               EXPECT_TRUE(Choose(ID_WINDOW_NEW));
             },
             [] {
               // Numbers are not reused: two windows are open, yet the new view is 3, so no two
               // views of the document share a title.
               EXPECT_EQ(FrameAt(1)->GetView()->ViewNumber(), 3);
               sample::ExitApplication();
             }});
}

TEST(Frame, ForwardsKeysAndOtherCommandsToTheView) {
  RunScript({[] {
               // Sent to the frame's window, not the view's, and straight to its window procedure,
               // so the loop's accelerator translation plays no part.
               SendMessageA(FrameAt(0)->Handle(), WM_KEYDOWN, VK_LEFT, 0);
               SendMessageA(FrameAt(0)->Handle(), WM_COMMAND, ID_PATH_GROUP, 0);
             },
             [] {
               // Comparing whole vectors also catches a message that is delivered twice.
               EXPECT_EQ(Log().keys, std::vector<UINT>{VK_LEFT});
               EXPECT_EQ(Log().commands, std::vector<UINT>{ID_PATH_GROUP});
               sample::ExitApplication();
             }});
}

// Each accelerator of table 128 as the loop translates it, pressed with Ctrl.
struct AcceleratorRow {
  // A virtual key code; for letters it equals the capital's character code, so 'A' works directly.
  int key;
  UINT command;
};
// Ctrl+N is not listed because its command does not reach the view's log; it has a test of its own
// below.
const AcceleratorRow kAccelerators[] = {
    {'A', ID_EDIT_SELECT_ALL}, {'C', ID_EDIT_COPY},  // copies, as the menu says
    {'X', ID_EDIT_CUT},                              // cuts, as the menu says
    {'O', ID_FILE_IMPORT},                           // opens a file: import
    {'V', ID_EDIT_PASTE},      {'Y', ID_EDIT_REDO}, {'Z', ID_EDIT_UNDO},
};

// A fresh run for each row gives it an empty log, so the one expected command is all that may be
// there.
TEST(Accelerators, ReachTheViewThroughTheLoop) {
  for (const AcceleratorRow& row : kAccelerators) {
    SCOPED_TRACE(static_cast<char>(row.key));
    // Undo must be enabled or its accelerator sends nothing. This has to happen inside the script,
    // because RunScript resets the flags when it starts.
    RunScript({[] { shelltest::CurrentFlags().canUndo = true; },
               [&] {
                 // Ctrl goes down first and comes up last, since an accelerator matches on the
                 // state of Ctrl at the moment the letter is pressed. The loop handles these keys
                 // before the next step runs.
                 headless::Key(VK_CONTROL, true);
                 headless::Key(row.key, true);
                 headless::Key(row.key, false);
                 headless::Key(VK_CONTROL, false);
               },
               [&] {
                 EXPECT_EQ(sample::Frames().Size(), 1u);  // Ctrl+O closes nothing
                 EXPECT_EQ(Log().commands, std::vector<UINT>{row.command});
                 sample::ExitApplication();
               }});
  }
}

// The first half shows that a bare N opens nothing, the second that Ctrl+N does.
TEST(Accelerators, NewAndWithoutControlNothing) {
  RunScript({[] {
               headless::Key('N', true);  // no Ctrl: no command
               headless::Key('N', false);
             },
             [] {
               // Checked before Ctrl+N is pressed; afterwards a second frame would no longer tell
               // which key had made it.
               EXPECT_EQ(sample::Frames().Size(), 1u);
               headless::Key(VK_CONTROL, true);
               headless::Key('N', true);
               headless::Key('N', false);
               headless::Key(VK_CONTROL, false);
             },
             [] {
               EXPECT_EQ(sample::Frames().Size(), 2u);
               // The new frame shows that the command was carried out, and the empty log that it
               // was handled before reaching the view.
               EXPECT_TRUE(Log().commands.empty());
               sample::ExitApplication();
             }});
}

TEST(Accelerators, DisabledMenuItemSendsNothing) {
  RunScript({[] {
               headless::Key(VK_CONTROL, true);
               // canUndo is false after RunScript's reset. Z is not released here; the next
               // RunScript clears the keyboard state, so it does not stay down for later tests.
               headless::Key('Z', true);  // undo is grayed: the view says so
               headless::Key(VK_CONTROL, false);
             },
             [] {
               EXPECT_TRUE(Log().commands.empty());
               sample::ExitApplication();
             }});
}

// While the menu is open: its items' texts; once it closes, the view's own
// (none for the stand-in view), never the last item's.
TEST(StatusText, MenuItemsShowTheirTextUpToTheLineFeed) {
  RunScript({[] {
    HWND hwnd = FrameAt(0)->Handle();
    HMENU menu = GetMenu(hwnd);
    // Packs WM_MENUSELECT as Windows sends it: item in the low word, flags in the high word, menu
    // handle in lParam. With MF_POPUP the low word is a position in the menu, not a command id, so
    // the 3 below must not be looked up as a text.
    const auto select = [&](UINT id, UINT flags, HMENU from) {
      SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(from));
    };
    select(ID_TOOL_PEN, MF_HILITE, menu);
    EXPECT_EQ(StatusText(), u8"ペンツール");
    // Opening popups (the Draw menu) leaves the text as it was.
    select(3, MF_POPUP | MF_HILITE, menu);
    EXPECT_EQ(StatusText(), u8"ペンツール");
    select(ID_DRAW_FILL, MF_HILITE, menu);
    EXPECT_EQ(StatusText(), u8"塗りつぶし");
    // An item without a string empties it.
    select(ID_FILE_NEW, MF_HILITE, menu);
    EXPECT_EQ(StatusText(), "");
    // Puts a text back first, so that the empty status after closing is a change and not left over
    // from the item before.
    select(ID_DRAW_FILL, MF_HILITE, menu);
    // Flags of 0xFFFF with a null menu are how Windows reports that a menu has closed.
    select(0, 0xFFFF, nullptr);  // the menu closes
    EXPECT_EQ(StatusText(), "");
    // The same through the menu itself: the last argument is false, so the pen item is reached but
    // not chosen, and its text must be gone afterwards.
    headless::Menu(hwnd, shelltest::MenuPath(menu, ID_TOOL_PEN), false);
    EXPECT_EQ(StatusText(), "");
    sample::ExitApplication();
  }});
}

TEST(StatusText, TheIdShownLastChangesNothing) {
  RunScript({[] {
    HWND status = FrameAt(0)->StatusBar();
    sample::ShowStatusText(status, ID_TOOL_MOVE);
    EXPECT_EQ(StatusText(), u8"移動ツール");
    // Changes the text behind ShowStatusText's back. If the same id wrote its text again, "other"
    // would be lost; that it stays shows the repeat was skipped.
    SetWindowTextA(status, "other");
    sample::ShowStatusText(status, ID_TOOL_MOVE);
    EXPECT_EQ(StatusText(), "other");
    // Id 0 differs from the one shown last, so it is acted on, and it clears the text.
    sample::ShowStatusText(status, 0);
    EXPECT_EQ(StatusText(), "");
    sample::ExitApplication();
  }});
}

TEST(CommandStates, MenuItemsFollowTheViewWhenTheirPopupOpens) {
  RunScript({[] {
    HWND hwnd = FrameAt(0)->Handle();
    HMENU menu = GetMenu(hwnd);
    HMENU edit = GetSubMenu(menu, 1);
    // Opening the popup is what asks the view for the states, so it is opened again after canUndo
    // changes; the flag alone does not alter the menu.
    headless::Menu(hwnd, {1}, false);
    EXPECT_TRUE(GetMenuState(edit, ID_EDIT_UNDO, MF_BYCOMMAND) & MF_GRAYED);
    shelltest::CurrentFlags().canUndo = true;
    headless::Menu(hwnd, {1}, false);
    // An enabled item has no bit of its own, as MF_ENABLED is 0, so the test is for MF_GRAYED
    // being absent.
    EXPECT_FALSE(GetMenuState(edit, ID_EDIT_UNDO, MF_BYCOMMAND) & MF_GRAYED);
    // Items the view leaves alone keep their state.
    EXPECT_FALSE(GetMenuState(edit, ID_EDIT_PASTE, MF_BYCOMMAND) & MF_GRAYED);

    HMENU tools = GetSubMenu(menu, 4);
    headless::Menu(hwnd, {4}, false);
    EXPECT_TRUE(GetMenuState(tools, ID_TOOL_PEN, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(tools, ID_TOOL_MOVE, MF_BYCOMMAND) & MF_CHECKED);
    // A grayed item cannot be chosen.
    shelltest::CurrentFlags().canUndo = false;
    // Undo was enabled when its popup last opened, so this fails to choose just if the way to the
    // item asks the view again.
    EXPECT_FALSE(Choose(ID_EDIT_UNDO));
    sample::ExitApplication();
  }});
}

// The command goes round in a circle: OnCommand sends UM_SELECTTOOL to the views, that sets the
// tool in the flags, and UpdateCommand then checks the button that matches. The buttons are looked
// at one step later, because they are updated when the loop is idle.
TEST(CommandStates, ToolButtonIsPressedWhileItsToolIsCurrent) {
  RunScript({[] {
               HWND toolbar = FrameAt(0)->Toolbar();
               EXPECT_TRUE(headless::ClickToolbarButton(toolbar, ID_TOOL_ELLIPSE));
             },
             [] {
               HWND toolbar = FrameAt(0)->Toolbar();
               // The click reached the view, and the idle update followed it.
               EXPECT_EQ(shelltest::CurrentFlags().tool, ID_TOOL_ELLIPSE);
               EXPECT_TRUE(SendMessageA(toolbar, TB_ISBUTTONCHECKED, ID_TOOL_ELLIPSE, 0));
               EXPECT_FALSE(SendMessageA(toolbar, TB_ISBUTTONCHECKED, ID_TOOL_PEN, 0));
               // Menus choose tools as well; every window follows.
               EXPECT_TRUE(Choose(ID_WINDOW_NEW));
             },
             [] { EXPECT_TRUE(Choose(ID_TOOL_MOVE, 1)); },
             [] {
               // The tool was chosen in the second window. The flags are shared by all views, so
               // what is tested here is that both toolbars were brought up to date, the first one
               // included.
               for (std::size_t i = 0; i < 2; ++i) {
                 HWND toolbar = FrameAt(i)->Toolbar();
                 EXPECT_TRUE(SendMessageA(toolbar, TB_ISBUTTONCHECKED, ID_TOOL_MOVE, 0));
                 EXPECT_FALSE(SendMessageA(toolbar, TB_ISBUTTONCHECKED, ID_TOOL_ELLIPSE, 0));
               }
               sample::ExitApplication();
             }});
}

}  // namespace
