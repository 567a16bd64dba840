// The parts of the headless window system that the editor's clipboard,
// files and dialogs rest on, and the shell's file dialog and error box.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "framework/file_dialog.h"
#include "shell.h"

namespace {

using shelltest::FrameAt;

// A window that renders a promised clipboard format on request.
struct ClipboardLog {
  // Single-format requests and render-everything requests are counted apart, so the test can tell
  // a reader's demand from the rendering done while the owner is destroyed.
  int renders = 0, renderAll = 0, destroys = 0;
  // ClipboardOwner renders under this format and does not read wParam, so it must be set before a
  // promise is made.
  UINT format = 0;
};
ClipboardLog clipboardLog;

// MakeWindow gives this procedure to the reader, drag and key windows too, so a clipboard message
// reaching any of them would change the same counters.
LRESULT CALLBACK ClipboardOwner(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_RENDERFORMAT:
    case WM_RENDERALLFORMATS: {
      (message == WM_RENDERFORMAT ? clipboardLog.renders : clipboardLog.renderAll)++;
      // Five bytes hold "path" and its terminator. The block size is rounded up to 8, which is
      // what the reader later gets from GlobalSize.
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 5);
      auto* bytes = static_cast<char*>(GlobalLock(block));
      std::memcpy(bytes, "path", 5);
      GlobalUnlock(block);
      // A successful call hands the block to the clipboard, so it must not be freed here. That is
      // also why the data can outlive this window.
      SetClipboardData(clipboardLog.format, block);
      return 0;
    }
    case WM_DESTROYCLIPBOARD:
      ++clipboardLog.destroys;
      return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND MakeWindow(const char* className) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = ClipboardOwner;
  windowClass.lpszClassName = className;
  RegisterClassA(&windowClass);
  return CreateWindowExA(0, className, "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                         nullptr);
}

TEST(Clipboard, PromisedFormatsAreRenderedOnRequest) {
  clipboardLog = ClipboardLog{};
  HWND owner = MakeWindow("ClipboardOwner");
  HWND reader = MakeWindow("ClipboardReader");
  const UINT format = RegisterClipboardFormatA("Kavrel Library");
  EXPECT_EQ(RegisterClipboardFormatA("kavrel library"), format);  // names ignore case
  EXPECT_NE(RegisterClipboardFormatA("ADOBE AI3"), format);
  clipboardLog.format = format;

  ASSERT_TRUE(OpenClipboard(owner));
  EXPECT_FALSE(OpenClipboard(reader));  // one at a time
  // Emptying makes the window that opened the clipboard its owner, and the owner is who gets asked
  // to render. The promise therefore has to come after this call.
  EmptyClipboard();
  EXPECT_NE(SetClipboardData(format, nullptr), nullptr);  // promised
  CloseClipboard();
  EXPECT_TRUE(IsClipboardFormatAvailable(format));
  // Asking whether the format is available must not trigger rendering; a promise counts as
  // available.
  EXPECT_EQ(clipboardLog.renders, 0);

  ASSERT_TRUE(OpenClipboard(reader));
  // The owner is asked during this call, while the reader still holds the clipboard open, so the
  // count is already 1 when it returns.
  HANDLE data = GetClipboardData(format);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(clipboardLog.renders, 1);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "path");
  EXPECT_EQ(GlobalSize(data), 8u);  // blocks come in steps of 8 bytes
  GlobalUnlock(data);
  EXPECT_EQ(GetClipboardData(format), data);  // rendered once
  EXPECT_EQ(clipboardLog.renders, 1);
  // Another program empties it: the owner hears that its data is gone.
  EmptyClipboard();
  // Exactly 1 also shows that the owner's own EmptyClipboard at the start sent it no such message.
  EXPECT_EQ(clipboardLog.destroys, 1);
  EXPECT_FALSE(IsClipboardFormatAvailable(format));
  CloseClipboard();

  // An owner going away renders what it only promised.
  OpenClipboard(owner);
  EmptyClipboard();
  SetClipboardData(format, nullptr);
  CloseClipboard();
  // The promise must still be open and the clipboard closed at this point; destroying the window
  // is the last chance for its procedure to supply the data.
  DestroyWindow(owner);
  EXPECT_EQ(clipboardLog.renderAll, 1);
  OpenClipboard(reader);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(GetClipboardData(format))), "path");
  GlobalUnlock(GetClipboardData(format));
  // Leaves nothing on the shared clipboard for tests that run later.
  EmptyClipboard();
  CloseClipboard();
  DestroyWindow(reader);
}

TEST(GlobalMemory, FixedHandlesAreAddressesAndMoveableOnesLock) {
  HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 3);
  ASSERT_NE(fixed, nullptr);
  // A fixed block's handle is its address, so locking gives back the same value.
  EXPECT_EQ(GlobalLock(fixed), fixed);
  EXPECT_EQ(GlobalFree(fixed), nullptr);

  HGLOBAL moveable = GlobalAlloc(GMEM_MOVEABLE, 16);
  void* first = GlobalLock(moveable);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, moveable);
  // The second lock raises the count to 2 without moving the block. The unlocks below take it to 1
  // (true), then 0 (false), and then find nothing to release (false).
  EXPECT_EQ(GlobalLock(moveable), first);
  EXPECT_TRUE(GlobalUnlock(moveable));   // still locked once
  EXPECT_FALSE(GlobalUnlock(moveable));  // now unlocked
  EXPECT_FALSE(GlobalUnlock(moveable));  // not locked at all
  EXPECT_EQ(GlobalFree(moveable), nullptr);
  EXPECT_EQ(GlobalFree(moveable), moveable);  // already freed: handed back
  // This is the largest size_t. Rounding it up to a multiple of 8 would wrap to 0, so the call has
  // to fail instead of returning a tiny block.
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, static_cast<std::size_t>(-1)), nullptr);
}

TEST(Files, WriteReadBackAndFail) {
  // A writable array, because mkstemp replaces the X characters in place.
  char name[] = "/tmp/kavrel-file-XXXXXX";
  // mkstemp creates the file, so CREATE_ALWAYS below opens over an existing empty one.
  const int descriptor = mkstemp(name);
  ASSERT_GE(descriptor, 0);
  close(descriptor);
  HANDLE file =
      CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, "%!PS\r", 5, &written, nullptr));
  EXPECT_EQ(written, 5u);
  CloseHandle(file);

  const std::u16string wide = headless::ToUtf16(name);
  file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileSize(file, nullptr), 5u);
  // Eight zeroed bytes with five read leave a terminator in place, which the string comparison
  // needs.
  char bytes[8] = {};
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(file, bytes, 8, &read, nullptr));
  // Asking for 8 bytes of a 5-byte file succeeds with the shorter count.
  EXPECT_EQ(read, 5u);
  EXPECT_STREQ(bytes, "%!PS\r");
  EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr));  // opened for reading
  // The variable still held 5 from the first write, so the failed call must have reset it.
  EXPECT_EQ(written, 0u);
  CloseHandle(file);
  EXPECT_FALSE(CloseHandle(file));
  std::remove(name);
  EXPECT_EQ(CreateFileA(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
}

TEST(Mouse, DragDetectReadsTheQueuedMouse) {
  HWND hwnd = MakeWindow("DragWindow");
  POINT start{10, 10};
  // DragDetect takes its start point in screen coordinates, while the queued mouse events are
  // given in client coordinates.
  ClientToScreen(hwnd, &start);
  struct Row {
    const char* name;
    int moveX;  // client x of a move before the release, or 0 for none
    bool drag;
  };
  // The start is x = 10 and y does not change: 12 is 2 pixels away and stays inside, 13 is 3 away
  // and counts as a drag.
  const Row rows[] = {{"release without moving", 0, false},
                      {"move within the square", 12, false},
                      {"move out of the square", 13, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.moveX) headless::Mouse(hwnd, WM_MOUSEMOVE, row.moveX, 10);
    // The release is queued before DragDetect runs, so its wait always finds an end, even in the
    // rows without a drag.
    headless::Mouse(hwnd, WM_LBUTTONUP, row.moveX ? row.moveX : 10, 10);
    EXPECT_EQ(DragDetect(hwnd, start) != FALSE, row.drag);
    EXPECT_EQ(GetCapture(), nullptr);
    MSG message;
    // A release ends the watch and is taken with it; after a drag it waits.
    EXPECT_EQ(PeekMessageA(&message, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE) != FALSE,
              row.drag);
  }
  DestroyWindow(hwnd);
}

// Who receives the mouse, where, and what the cursor hears.
std::vector<std::pair<HWND, UINT>> heard;

LRESULT CALLBACK Listener(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The test reads moves with PeekMessageA but does not dispatch them, so what lands in the list
  // was sent straight to the window procedure.
  if (message == WM_SETCURSOR || message == WM_MOUSEMOVE || message == WM_CAPTURECHANGED)
    heard.emplace_back(hwnd, message);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(Mouse, CaptureTakesTheMouseAndMessagesKeepTheirPosition) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = Listener;
  windowClass.lpszClassName = "Listener";
  RegisterClassA(&windowClass);
  HWND a = CreateWindowExA(0, "Listener", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                           nullptr);
  // A popup has no frame, so b's client point (5, 6) is screen (205, 56). Window a sits at the
  // screen origin, so its client coordinates equal screen coordinates.
  HWND b = CreateWindowExA(0, "Listener", "", WS_POPUP, 200, 50, 100, 100, nullptr, nullptr,
                           nullptr, nullptr);
  heard.clear();
  MSG message;
  headless::Mouse(b, WM_MOUSEMOVE, 5, 6);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.hwnd, b);
  // The window under the pointer is asked for the cursor as the move is read.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], std::make_pair(b, static_cast<UINT>(WM_SETCURSOR)));
  const DWORD position = GetMessagePos();
  EXPECT_EQ(GET_X_LPARAM(position), 205);
  EXPECT_EQ(GET_Y_LPARAM(position), 56);

  SetCapture(a);
  heard.clear();
  // The event is still aimed at b; the capture alone redirects it to a.
  headless::Mouse(b, WM_MOUSEMOVE, 5, 6);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.hwnd, a);  // in a's coordinates
  EXPECT_EQ(GET_X_LPARAM(message.lParam), 205);
  EXPECT_EQ(GET_Y_LPARAM(message.lParam), 56);
  EXPECT_TRUE(heard.empty());  // no cursor question under capture
  SetCapture(b);
  // Only the window losing the capture is told; b, which gains it, hears nothing.
  EXPECT_EQ(heard, (std::vector<std::pair<HWND, UINT>>{{a, WM_CAPTURECHANGED}}));
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST(Keys, StateFollowsTheMessageBeingRead) {
  BYTE none[256] = {};
  // Clears key states that earlier tests may have left down.
  SetKeyboardState(none);
  HWND hwnd = MakeWindow("KeyWindow");
  SetFocus(hwnd);
  headless::Key(VK_SHIFT, true);
  headless::Key(VK_SHIFT, false);
  // GetKeyState reports a held key in the sign bit, so a negative value means down. Both events
  // are queued, yet the state stays up until the first is read.
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);  // nothing read yet
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  DestroyWindow(hwnd);
}

TEST(Dialogs, FileDialogAsksWithItsStringsAndFlags) {
  shelltest::RunScript({[] {
    HWND owner = FrameAt(0)->Handle();
    std::string title, filter;
    DWORD flags = 0;
    DWORD size = 0;
    headless::SetFileDialogHandler([&](const OPENFILENAMEW& record, bool save) {
      title = headless::ToUtf8(record.lpstrTitle);
      filter = headless::ToUtf8(record.lpstrFilter);
      // The filter is a name and a pattern, each ending in a null. Skipping the name's length plus
      // 1 reaches the pattern, giving "SVG(*.svg)|*.svg".
      filter += '|' + headless::ToUtf8(record.lpstrFilter +
                                       std::char_traits<char16_t>::length(record.lpstrFilter) + 1);
      flags = record.Flags;
      size = record.lStructSize;
      // An empty path stands for cancelling, so the one handler makes Open fail and Save succeed.
      return save ? std::string(u8"/tmp/書き出し.ai") : std::string();
    });
    sample::FileDialog open(owner, IDS_IMPORT_TITLE, IDS_IMPORT_FILTER);
    EXPECT_FALSE(open.Open());  // cancelled
    EXPECT_EQ(title, u8"パスの読み込み");
    EXPECT_EQ(filter, "SVG(*.svg)|*.svg");
    EXPECT_EQ(flags, 0x81804u);
    EXPECT_EQ(size, OPENFILENAME_SIZE_VERSION_400W);
    EXPECT_EQ(open.FileName()[0], 0);

    sample::FileDialog save(owner, IDS_EXPORT_TITLE, IDS_EXPORT_FILTER);
    EXPECT_TRUE(save.Save());
    EXPECT_EQ(title, u8"パスの書き出し");
    EXPECT_EQ(flags, 0x80006u);
    EXPECT_EQ(headless::ToUtf8(save.FileName()), u8"/tmp/書き出し.ai");
    // The handler holds references to this lambda's locals, so it must be removed before they go
    // out of scope.
    headless::SetFileDialogHandler(nullptr);
    sample::ExitApplication();
  }});
}

TEST(Dialogs, ErrorBoxHasTheCaptionAndIsOwnedByTheView) {
  shelltest::RunScript({[] {
    sample::View* view = FrameAt(0)->GetView();
    headless::MessageBoxCall asked{};
    headless::SetMessageBoxHandler([&](const headless::MessageBoxCall& call) {
      // The call is copied so that its fields can be checked after ShowMessage returns.
      asked = call;
      return IDOK;
    });
    view->ShowMessage(IDS_ERROR_BAD_FORMAT);
    headless::SetMessageBoxHandler(nullptr);
    EXPECT_EQ(asked.owner, view->Handle());
    EXPECT_EQ(asked.caption, "KAVREL Sample");
    EXPECT_EQ(asked.text, u8"データ―形式が間違っています｡");
    // MB_OK is 0, so equality with the icon flag alone also means a single OK button.
    EXPECT_EQ(asked.type, static_cast<UINT>(MB_ICONERROR));
    sample::ExitApplication();
  }});
}

}  // namespace
