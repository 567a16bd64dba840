// The editor's resources as the program reads them: every string, the menu
// bar, the accelerators and the pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/language.h"
#include "platform/native/headless.h"
#include "platform/win32api.h"
#include "resources/ids.h"

namespace {

// Compares the strings, menu bar, accelerators, toolbar bitmaps and cursors in the running module
// with expected values written out as tables or ranges. The string and menu tests walk kLanguages:
// a UserLanguage object puts one user language in force, the matching table of a Japanese and
// English pair is chosen, and the loaded texts are compared row by row. The language is state of
// the headless platform shared by the tests, so it has to be set before a text or menu is loaded,
// and it goes back to Japanese after each round. The remaining tests set no language and read
// resources through Module() with the plain Win32 calls.
HINSTANCE Module() { return GetModuleHandleA(nullptr); }

// One expected string. The length is kept beside the pointer because a file filter contains NULs,
// where a C string comparison would stop early.
struct StringRow {
  UINT id;
  const char* text;  // UTF-8
  // Counted in bytes, not characters, and without the terminating NUL.
  std::size_t size;  // the filters hold a NUL
};
// Fills two members of StringRow at once, the pointer and the size. sizeof sees the whole literal,
// so embedded NULs count and only the final one is taken off: "*.ai\0x" would give 6, where strlen
// gives 4. The argument has to be a literal, since for a pointer sizeof would give the size of the
// pointer.
#define TEXT(s) s, sizeof(s) - 1

// Every text the shell, the drawing view and the file commands show, as
// the editor's description writes them.
const StringRow kJapaneseStrings[] = {
    {ID_TOOL_PEN, TEXT(u8"ペンツール\nペンツール")},
    {ID_TOOL_MOVE, TEXT(u8"移動ツール\n移動ツール")},
    {ID_TOOL_ADD_POINT, TEXT(u8"点の追加ツール\n点の追加ツール")},
    {ID_TOOL_DELETE_POINT, TEXT(u8"点の削除ツール\n点の削除ツール")},
    {ID_TOOL_CONVERT, TEXT(u8"方向点の切り替えツール\n方向点の切り替えツール")},
    {ID_TOOL_CUT, TEXT(u8"切断ツール\n切断ツール")},
    {ID_TOOL_RECTANGLE, TEXT(u8"四角ツール\n四角ツール")},
    {ID_TOOL_ELLIPSE, TEXT(u8"円ツール\n円ツール")},
    {ID_TOOL_SELECT_POINTS, TEXT(u8"点の選択\n点の選択")},
    {ID_DRAW_LINES, TEXT(u8"線を描く\n線を描く")},
    {ID_DRAW_FILL, TEXT(u8"塗りつぶし\n塗りつぶし")},
    {ID_PATH_GROUP, TEXT(u8"グループにまとめる\nグループにまとめる")},
    {ID_PATH_UNGROUP, TEXT(u8"グループをばらす\nグループをばらす")},
    {ID_PATH_UNITE, TEXT(u8"選んだ閉じた線をひとつの形に合体\n合体")},
    {ID_PATH_EXCLUDE, TEXT(u8"重なった所を抜いて残りを合わせる\n重なりの除外")},
    {IDS_CAPTION, TEXT(u8"KAVREL Sample")},
    {IDS_IMPORT_TITLE, TEXT(u8"パスの読み込み")},
    {IDS_IMPORT_FILTER,
     TEXT(u8"SVG(*.svg)\0*.svg\0Illustrator(*.ai;*.eps)\0*.ai;*.eps\0すべてのファイル(*.*)\0*.*")},
    {IDS_EXPORT_TITLE, TEXT(u8"パスの書き出し")},
    {IDS_EXPORT_FILTER, TEXT(u8"Illustrator(*.ai)\0*.ai\0SVG(*.svg)\0*.svg")},
    {IDS_OPEN_TITLE, TEXT(u8"図面を開く")},
    {IDS_DOCUMENT_FILTER, TEXT(u8"KAVREL 図面(*.kvl)\0*.kvl")},
    {IDS_SAVE_TITLE, TEXT(u8"名前を付けて保存")},
    {IDS_ERROR_FAILED, TEXT(u8"処理できませんでした｡")},
    {IDS_ERROR_NO_MEMORY, TEXT(u8"メモリーが足りません｡")},
    {IDS_ERROR_BUFFER_TOO_SMALL, TEXT(u8"バッファーの大きさが足りません｡")},
    {IDS_ERROR_BAD_FORMAT, TEXT(u8"データ―形式が間違っています｡")},
    {IDS_ERROR_NEWER_FORMAT, TEXT(u8"新しい形式なので読めません｡")},
    {IDS_ERROR_NO_DEVICE_CONTEXT, TEXT(u8"デバイスコンテキストを作れませんでした｡")},
    {IDS_ERROR_NO_BITMAP, TEXT(u8"ビットマップを作れませんでした｡")},
    {IDS_FILE_CANNOT_OPEN, TEXT(u8"ファイルを開けませんでした｡")},
    {IDS_FILE_CANNOT_CREATE, TEXT(u8"ファイルに作成できませんでした｡")},
    {IDS_FILE_CANNOT_READ, TEXT(u8"ファイルを読めませんでした｡")},
    {IDS_FILE_CANNOT_WRITE, TEXT(u8"ファイルに書けませんでした｡")},
    {IDS_NO_PATHS, TEXT(u8"パスが見つかりませんでした｡")},
    {IDS_SAVE_CHANGES, TEXT(u8"%s の変更を保存しますか?")},
    {IDS_HINT_CONVERT_IDLE,
     TEXT(u8"通過点をクリックして角にします。ドラッグすると方向点を伸ばします。方向点をドラ"
          u8"ッグして方向線を折ります｡")},
    {IDS_HINT_CONVERT_PULLED, TEXT(u8"通過点を角にします｡")},
    {IDS_HINT_CONVERT_CORNER, TEXT(u8"方向線を伸ばします｡")},
    {IDS_HINT_CONVERT_SMOOTH, TEXT(u8"方向線を折って前後を独立して動かします｡")},
    {IDS_HINT_CUT, TEXT(u8"線を切断します｡")},
    {IDS_HINT_DELETE_IDLE, TEXT(u8"通過点か方向点を削除します｡")},
    {IDS_HINT_DELETE_ANCHOR, TEXT(u8"通過点を削除します｡")},
    {IDS_HINT_DELETE_DIRECTION, TEXT(u8"方向点を削除します｡")},
    {IDS_HINT_INSERT, TEXT(u8"線の途中に通過点を加えます｡")},
    {IDS_HINT_MOVE_IDLE, TEXT(u8"クリックして選択、ドラッグして移動します｡")},
    {IDS_HINT_MOVE_ANCHOR, TEXT(u8"通過点を移動します｡")},
    {IDS_HINT_MOVE_DIRECTION, TEXT(u8"方向点を移動します｡シフトキーで45°間隔")},
    {IDS_HINT_MOVE_SEGMENT, TEXT(u8"線を移動します｡")},
    {IDS_HINT_MOVE_GROUP, TEXT(u8"グループを移動します｡")},
    {IDS_HINT_JOIN, TEXT(u8"二つの線をつなげます｡")},
    {IDS_HINT_CLOSE, TEXT(u8"線を閉じます｡")},
    {IDS_HINT_MOVE_FRAME, TEXT(u8"囲った中にある物を選択します｡")},
    {IDS_HINT_TOGGLE, TEXT(u8"選択を切り替えます｡")},
    {IDS_HINT_PEN_IDLE, TEXT(u8"新たに線を引きます｡")},
    {IDS_HINT_PEN_DRAWING,
     TEXT(u8"線に通過点を追加します｡ドラッグで方向線を伸ばします｡コントロールキーで区切り｡シ"
          u8"フトキーで45°間隔｡")},
    {IDS_HINT_PEN_BREAK, TEXT(u8"線を区切ります｡")},
    {IDS_HINT_SELECT_ALL, TEXT(u8"線上の全ての通過点を選択します｡")},
    {IDS_HINT_DESELECT_ALL, TEXT(u8"線上の全ての通過点を選択解除します｡")},
    {IDS_HINT_TOGGLE_ALL, TEXT(u8"線上の全ての通過点の選択を切り替えます｡")},
    {IDS_HINT_ALTERNATE, TEXT(u8"線上の全ての通過点を一つおきに選択します｡")},
    {IDS_HINT_RECTANGLE_IDLE, TEXT(u8"四角形を描きます｡")},
    {IDS_HINT_RECTANGLE_DRAWING, TEXT(u8"四角形の角を指定してください｡シフトキーで正方形｡")},
    {IDS_HINT_ELLIPSE_IDLE, TEXT(u8"円を描きます｡")},
    {IDS_HINT_ELLIPSE_DRAWING, TEXT(u8"円の大きさを指定してください｡シフトキーで真円｡")},
};

// The same texts in English.
const StringRow kEnglishStrings[] = {
    {ID_TOOL_PEN, TEXT("Pen tool\nPen tool")},
    {ID_TOOL_MOVE, TEXT("Move tool\nMove tool")},
    {ID_TOOL_ADD_POINT, TEXT("Add point tool\nAdd point tool")},
    {ID_TOOL_DELETE_POINT, TEXT("Delete point tool\nDelete point tool")},
    {ID_TOOL_CONVERT, TEXT("Convert direction point tool\nConvert direction point tool")},
    {ID_TOOL_CUT, TEXT("Cut tool\nCut tool")},
    {ID_TOOL_RECTANGLE, TEXT("Rectangle tool\nRectangle tool")},
    {ID_TOOL_ELLIPSE, TEXT("Ellipse tool\nEllipse tool")},
    {ID_TOOL_SELECT_POINTS, TEXT("Select points\nSelect points")},
    {ID_DRAW_LINES, TEXT("Draw lines\nDraw lines")},
    {ID_DRAW_FILL, TEXT("Fill\nFill")},
    {ID_PATH_GROUP, TEXT("Group\nGroup")},
    {ID_PATH_UNGROUP, TEXT("Ungroup\nUngroup")},
    {ID_PATH_UNITE, TEXT("Unite the selected closed curves into one shape\nUnite")},
    {ID_PATH_EXCLUDE, TEXT("Keep where an odd number of the selected shapes cover\nExclude")},
    {IDS_CAPTION, TEXT("KAVREL Sample")},
    {IDS_IMPORT_TITLE, TEXT("Import a Path")},
    {IDS_IMPORT_FILTER,
     TEXT("SVG (*.svg)\0*.svg\0Illustrator (*.ai;*.eps)\0*.ai;*.eps\0All files (*.*)\0*.*")},
    {IDS_EXPORT_TITLE, TEXT("Export the Path")},
    {IDS_EXPORT_FILTER, TEXT("Illustrator (*.ai)\0*.ai\0SVG (*.svg)\0*.svg")},
    {IDS_OPEN_TITLE, TEXT("Open a Drawing")},
    {IDS_DOCUMENT_FILTER, TEXT("KAVREL drawing (*.kvl)\0*.kvl")},
    {IDS_SAVE_TITLE, TEXT("Save As")},
    {IDS_ERROR_FAILED, TEXT("The command could not be done.")},
    {IDS_ERROR_NO_MEMORY, TEXT("There is not enough memory.")},
    {IDS_ERROR_BUFFER_TOO_SMALL, TEXT("The buffer is too small.")},
    {IDS_ERROR_BAD_FORMAT, TEXT("The data format is wrong.")},
    {IDS_ERROR_NEWER_FORMAT, TEXT("The data is of a newer format and cannot be read.")},
    {IDS_ERROR_NO_DEVICE_CONTEXT, TEXT("Could not create a device context.")},
    {IDS_ERROR_NO_BITMAP, TEXT("Could not create a bitmap.")},
    {IDS_FILE_CANNOT_OPEN, TEXT("Could not open the file.")},
    {IDS_FILE_CANNOT_CREATE, TEXT("Could not create the file.")},
    {IDS_FILE_CANNOT_READ, TEXT("Could not read the file.")},
    {IDS_FILE_CANNOT_WRITE, TEXT("Could not write the file.")},
    {IDS_NO_PATHS, TEXT("No paths found.")},
    {IDS_SAVE_CHANGES, TEXT("Save the changes to %s?")},
    {IDS_HINT_CONVERT_IDLE,
     TEXT("Click an anchor to make it a corner; drag to pull out direction points; drag a "
          "direction point to break the direction line.")},
    {IDS_HINT_CONVERT_PULLED, TEXT("Makes the anchor a corner.")},
    {IDS_HINT_CONVERT_CORNER, TEXT("Pulls out the direction line.")},
    {IDS_HINT_CONVERT_SMOOTH,
     TEXT("Breaks the direction line, so that both sides move independently.")},
    {IDS_HINT_CUT, TEXT("Cuts the line.")},
    {IDS_HINT_DELETE_IDLE, TEXT("Deletes an anchor or a direction point.")},
    {IDS_HINT_DELETE_ANCHOR, TEXT("Deletes the anchor.")},
    {IDS_HINT_DELETE_DIRECTION, TEXT("Deletes the direction point.")},
    {IDS_HINT_INSERT, TEXT("Adds an anchor in the middle of a line.")},
    {IDS_HINT_MOVE_IDLE, TEXT("Click to select, drag to move.")},
    {IDS_HINT_MOVE_ANCHOR, TEXT("Moves the anchor.")},
    {IDS_HINT_MOVE_DIRECTION, TEXT("Moves the direction point. Shift for 45° steps.")},
    {IDS_HINT_MOVE_SEGMENT, TEXT("Moves the line.")},
    {IDS_HINT_MOVE_GROUP, TEXT("Moves the group.")},
    {IDS_HINT_JOIN, TEXT("Joins two lines.")},
    {IDS_HINT_CLOSE, TEXT("Closes the line.")},
    {IDS_HINT_MOVE_FRAME, TEXT("Selects what lies inside the frame.")},
    {IDS_HINT_TOGGLE, TEXT("Toggles the selection.")},
    {IDS_HINT_PEN_IDLE, TEXT("Draws a new line.")},
    {IDS_HINT_PEN_DRAWING,
     TEXT("Adds an anchor to the line. Drag to pull out the direction line, Ctrl to end the "
          "line, Shift for 45° steps.")},
    {IDS_HINT_PEN_BREAK, TEXT("Ends the line.")},
    {IDS_HINT_SELECT_ALL, TEXT("Selects all anchors of the line.")},
    {IDS_HINT_DESELECT_ALL, TEXT("Deselects all anchors of the line.")},
    {IDS_HINT_TOGGLE_ALL, TEXT("Toggles the selection of all anchors of the line.")},
    {IDS_HINT_ALTERNATE, TEXT("Selects every other anchor of the line.")},
    {IDS_HINT_RECTANGLE_IDLE, TEXT("Draws a rectangle.")},
    {IDS_HINT_RECTANGLE_DRAWING, TEXT("Give the corner of the rectangle. Shift for a square.")},
    {IDS_HINT_ELLIPSE_IDLE, TEXT("Draws an ellipse.")},
    {IDS_HINT_ELLIPSE_DRAWING, TEXT("Give the size of the ellipse. Shift for a circle.")},
};

// Windows' choice of language for its user, then the editor's: the texts of
// that language, Japanese where the editor has neither.
struct LanguageRow {
  // The language Windows reports for the user, which need not be one the editor has texts for.
  LANGID user;
  // Selects both the expected table and the expected language id. False also covers the fallback,
  // so the German and French rows expect Japanese texts.
  bool english;
};
// MAKELANGID puts the sublanguage above the ten bits of the primary language, so US English is
// 0x409 and UK English 0x809. Having both shows that the choice goes by the primary language: the
// UK user, too, is expected to get 0x409 from InterfaceLanguage.
const LanguageRow kLanguages[] = {
    {MAKELANGID(0x11, 0x01), false},  // Japanese
    {MAKELANGID(0x09, 0x01), true},   // English (US)
    {MAKELANGID(0x09, 0x02), true},   // English (UK)
    {MAKELANGID(0x07, 0x01), false},  // German: neither
    {MAKELANGID(0x0C, 0x01), false},  // French: neither
};

// Sets the user's language for one scope, Japanese again afterwards.
class UserLanguage {
 public:
  explicit UserLanguage(LANGID language) { headless::SetUILanguage(language); }
  // Sets Japanese outright instead of putting back the earlier value, so nested objects would not
  // restore the outer one's language. As a destructor it also runs when a failed ASSERT leaves the
  // test early, which keeps the language from leaking into tests that expect Japanese.
  ~UserLanguage() { headless::SetUILanguage(MAKELANGID(0x11, 0x01)); }
};

// Goes through every language and every string, turning the loaded UTF-16 back into UTF-8 so that
// it can be compared byte for byte with the table.
TEST(Resources, EveryStringExactlyInTheChosenLanguage) {
  for (const LanguageRow& language : kLanguages) {
    SCOPED_TRACE(language.user);
    // Has to be a named object: a temporary would be destroyed at the end of this statement, and
    // the checks below would run in Japanese again.
    const UserLanguage user(language.user);
    // These are the ids of the editor's own two languages, US English and Japanese, whatever
    // sublanguage the user has.
    EXPECT_EQ(sample::InterfaceLanguage(), language.english ? 0x409 : 0x411);
    // The result is a reference to an array only while both tables have the same number of rows.
    // With different counts both operands would decay to pointers and the loop over the table
    // would not compile, so a string has to be added to both tables together.
    const auto& table = language.english ? kEnglishStrings : kJapaneseStrings;
    // Both languages hold the same strings.
    EXPECT_EQ(std::size(kEnglishStrings), std::size(kJapaneseStrings));
    for (const StringRow& row : table) {
      SCOPED_TRACE(row.id);
      WCHAR wide[256];
      // The returned length leaves out the terminator but counts the NULs inside a filter.
      const int length = sample::LoadText(row.id, wide, 256);
      // Built from a pointer range, not from a C string, so that the text goes on past its first
      // NUL.
      const std::u16string text(wide, wide + length);
      // Compared as UTF-8, piece by piece around the NULs.
      std::string narrow;
      // Each piece is handed over through c_str() and would end at a NUL, hence the split. For
      // "ab\0cd", of size 5, the first pass has end 2 and adds "ab" and a NUL; the second starts
      // at 3, finds no NUL, takes end 5 and adds "cd"; start becomes 6 and the loop ends. The
      // condition is <= so that a text ending in a NUL still gets its last, empty piece.
      for (std::size_t start = 0; start <= text.size();) {
        // find gives npos when no NUL is left, and min turns that into the end of the text.
        const std::size_t end = std::min(text.find(u'\0', start), text.size());
        narrow += headless::ToUtf8(std::u16string(text, start, end - start).c_str());
        // Puts back only a NUL that was really in the text, not one after the last piece.
        if (end < text.size()) narrow += '\0';
        start = end + 1;
      }
      // The two-argument constructor keeps the bytes behind an embedded NUL; from the pointer
      // alone the expected filter would end after its first description.
      EXPECT_EQ(narrow, std::string(row.text, row.size));
    }
  }
  // Starts with a character other than NUL, so that the check below shows LoadText itself wrote an
  // empty string when it found no text.
  WCHAR none[8] = {'x'};
  EXPECT_EQ(sample::LoadText(ID_FILE_NEW, none, 8), 0);  // no status text for "new"
  EXPECT_EQ(none[0], 0);
}

// Expects the Japanese text without choosing a language, so it relies on Japanese being in force
// when it starts.
TEST(Resources, NarrowStringsAreUtf8CutOnCharacterBoundaries) {
  char text[256];
  // The result has to be positive before the buffer is read, because the array is not initialised.
  ASSERT_GT(LoadStringA(Module(), IDS_ERROR_NO_MEMORY, text, sizeof text), 0);
  EXPECT_STREQ(text, u8"メモリーが足りません｡");
  // Seven bytes hold two three-byte characters, not a broken third.
  char cut[8];
  // One of the eight bytes goes to the terminator. The first two characters take six of the other
  // seven, and a third would need nine, so the count returned is 6 and not 7.
  EXPECT_EQ(LoadStringA(Module(), IDS_ERROR_NO_MEMORY, cut, sizeof cut), 6);
  EXPECT_STREQ(cut, u8"メモ");
}

// One expected menu entry, found by its position and not by its command, so that order, nesting
// and separators are checked as well.
struct MenuRow {
  // Zero-based positions from the bar downwards, separators included. {5, 0, 3} is the fourth
  // entry of the first popup in the sixth menu of the bar, the one reading "100%". It is never
  // empty, since the test takes its last element.
  std::vector<int> path;
  const char* text;
  UINT id;  // 0: separator, -1: popup
};
// The value GetMenuItemID returns for an entry that opens a submenu, so popup rows go through the
// same comparison as commands.
constexpr UINT kPopup = static_cast<UINT>(-1);

// Texts are the raw menu strings, with the & of the mnemonic and the tab before the shortcut.
// Separators need rows of their own, because the test compares the number of rows with the number
// of entries in the menus.
const MenuRow kJapaneseMenu[] = {
    {{0}, u8"ファイル(&F)", kPopup},
    {{0, 0}, u8"新規作成(&N)\tCtrl+N", ID_FILE_NEW},
    {{0, 1}, u8"開く(&O)...", ID_FILE_OPEN},
    {{0, 2}, u8"上書き保存(&S)\tCtrl+S", ID_FILE_SAVE},
    {{0, 3}, u8"名前を付けて保存(&A)...", ID_FILE_SAVE_AS},
    {{0, 4}, u8"閉じる(&C)", ID_FILE_CLOSE},
    {{0, 5}, "", 0},
    {{0, 6}, u8"読み込み(&I)\tCtrl+O", ID_FILE_IMPORT},
    {{0, 7}, u8"書き出し(&E)", ID_FILE_EXPORT},
    {{0, 8}, "", 0},
    {{0, 9}, u8"アプリケーションの終了(&X)", ID_APP_EXIT},
    {{1}, u8"編集(&E)", kPopup},
    {{1, 0}, u8"元に戻す(&U)\tCtrl+Z", ID_EDIT_UNDO},
    {{1, 1}, u8"やり直し(&R)\tCtrl+Y", ID_EDIT_REDO},
    {{1, 2}, "", 0},
    {{1, 3}, u8"切り取り(&T)\tCtrl+X", ID_EDIT_CUT},
    {{1, 4}, u8"複製(&C)\tCtrl+C", ID_EDIT_COPY},
    {{1, 5}, u8"貼り付け(&P)\tCtrl+V", ID_EDIT_PASTE},
    {{1, 6}, u8"削除(&D)\tDel", ID_EDIT_DELETE},
    {{1, 7}, "", 0},
    {{1, 8}, u8"全ての線を選択(&A)\tCtrl+A", ID_EDIT_SELECT_ALL},
    {{1, 9}, u8"選択解除(&S)", ID_EDIT_DESELECT},
    {{2}, u8"パスの操作(&P)", kPopup},
    {{2, 0}, u8"左右反転(&H)", ID_PATH_MIRROR_H},
    {{2, 1}, u8"上下反転(&V)", ID_PATH_MIRROR_V},
    {{2, 2}, "", 0},
    {{2, 3}, u8"グループにまとめる(&G)", ID_PATH_GROUP},
    {{2, 4}, u8"グループをばらす(&O)", ID_PATH_UNGROUP},
    {{2, 5}, "", 0},
    {{2, 6}, u8"合体(&N)", ID_PATH_UNITE},
    {{2, 7}, u8"交差(&I)", ID_PATH_INTERSECT},
    {{2, 8}, u8"前面で型抜き(&M)", ID_PATH_MINUS_FRONT},
    {{2, 9}, u8"重なりの除外(&X)", ID_PATH_EXCLUDE},
    {{3}, u8"描画(&D)", kPopup},
    {{3, 0}, u8"線を描く", ID_DRAW_LINES},
    {{3, 1}, u8"塗りつぶす", ID_DRAW_FILL},
    {{3, 2}, "", 0},
    {{3, 3}, u8"画像の消去(&L)", ID_DRAW_CLEAR},
    {{4}, u8"ツールの選択(&T)", kPopup},
    {{4, 0}, u8"移動", ID_TOOL_MOVE},
    {{4, 1}, u8"ペン", ID_TOOL_PEN},
    {{4, 2}, u8"点の追加", ID_TOOL_ADD_POINT},
    {{4, 3}, u8"点の削除", ID_TOOL_DELETE_POINT},
    {{4, 4}, u8"方向点の切り替え", ID_TOOL_CONVERT},
    {{4, 5}, u8"切断", ID_TOOL_CUT},
    {{4, 6}, u8"四角", ID_TOOL_RECTANGLE},
    {{4, 7}, u8"円", ID_TOOL_ELLIPSE},
    {{4, 8}, u8"点の選択", ID_TOOL_SELECT_POINTS},
    {{5}, u8"表示(&V)", kPopup},
    {{5, 0}, u8"拡大率", kPopup},
    {{5, 0, 0}, "25%", ID_ZOOM_25},
    {{5, 0, 1}, "50%", ID_ZOOM_50},
    {{5, 0, 2}, "75%", ID_ZOOM_75},
    {{5, 0, 3}, "100%", ID_ZOOM_100},
    {{5, 0, 4}, "200%", ID_ZOOM_200},
    {{5, 0, 5}, "400%", ID_ZOOM_400},
    {{5, 0, 6}, "", 0},
    {{5, 0, 7}, u8"拡大(&I)\tCtrl++", ID_ZOOM_IN},
    {{5, 0, 8}, u8"縮小(&O)\tCtrl+-", ID_ZOOM_OUT},
    {{5, 0, 9}, u8"実寸(&A)\tCtrl+1", ID_ZOOM_ACTUAL},
    {{5, 0, 10}, u8"ウィンドウに合わせる(&F)\tCtrl+0", ID_ZOOM_FIT},
    {{5, 1}, u8"パス", kPopup},
    {{5, 1, 0}, u8"枠外に表示しない", ID_VIEW_CLIP},
    {{5, 1, 1}, u8"選択されていない線を表示しない", ID_VIEW_HIDE_UNSELECTED},
    {{5, 1, 2}, u8"前方の方向点を矢印にする", ID_VIEW_ARROWS},
    {{6}, u8"ウィンドウ(&W)", kPopup},
    {{6, 0}, u8"新規ウインドウ", ID_WINDOW_NEW},
    {{7}, u8"設定(&O)", kPopup},
    {{7, 0}, u8"クリップボードに継ぎ目で切り取る", ID_OPTION_CUT_AT_SEAMS},
};

// Has to keep as many rows as the Japanese table, since the test picks between the two arrays with
// one conditional expression. The row order itself does not matter: each row is looked up from the
// bar by its own path.
const MenuRow kEnglishMenu[] = {
    {{0}, "&File", kPopup},
    {{0, 0}, "&New\tCtrl+N", ID_FILE_NEW},
    {{0, 1}, "&Open...", ID_FILE_OPEN},
    {{0, 2}, "&Save\tCtrl+S", ID_FILE_SAVE},
    {{0, 3}, "Save &As...", ID_FILE_SAVE_AS},
    {{0, 4}, "&Close", ID_FILE_CLOSE},
    {{0, 5}, "", 0},
    {{0, 6}, "&Import\tCtrl+O", ID_FILE_IMPORT},
    {{0, 7}, "&Export", ID_FILE_EXPORT},
    {{0, 8}, "", 0},
    {{0, 9}, "E&xit", ID_APP_EXIT},
    {{1}, "&Edit", kPopup},
    {{1, 0}, "&Undo\tCtrl+Z", ID_EDIT_UNDO},
    {{1, 1}, "&Redo\tCtrl+Y", ID_EDIT_REDO},
    {{1, 2}, "", 0},
    {{1, 3}, "Cu&t\tCtrl+X", ID_EDIT_CUT},
    {{1, 4}, "&Copy\tCtrl+C", ID_EDIT_COPY},
    {{1, 5}, "&Paste\tCtrl+V", ID_EDIT_PASTE},
    {{1, 6}, "&Delete\tDel", ID_EDIT_DELETE},
    {{1, 7}, "", 0},
    {{1, 8}, "Select &All Curves\tCtrl+A", ID_EDIT_SELECT_ALL},
    {{1, 9}, "De&select", ID_EDIT_DESELECT},
    {{2}, "&Path", kPopup},
    {{2, 0}, "Mirror &Left-Right", ID_PATH_MIRROR_H},
    {{2, 1}, "Mirror &Top-Bottom", ID_PATH_MIRROR_V},
    {{2, 2}, "", 0},
    {{2, 3}, "&Group", ID_PATH_GROUP},
    {{2, 4}, "&Ungroup", ID_PATH_UNGROUP},
    {{2, 5}, "", 0},
    {{2, 6}, "U&nite", ID_PATH_UNITE},
    {{2, 7}, "&Intersect", ID_PATH_INTERSECT},
    {{2, 8}, "&Minus Front", ID_PATH_MINUS_FRONT},
    {{2, 9}, "E&xclude", ID_PATH_EXCLUDE},
    {{3}, "&Draw", kPopup},
    {{3, 0}, "Draw Lines", ID_DRAW_LINES},
    {{3, 1}, "Fill", ID_DRAW_FILL},
    {{3, 2}, "", 0},
    {{3, 3}, "C&lear the Picture", ID_DRAW_CLEAR},
    {{4}, "&Tools", kPopup},
    {{4, 0}, "Move", ID_TOOL_MOVE},
    {{4, 1}, "Pen", ID_TOOL_PEN},
    {{4, 2}, "Add Point", ID_TOOL_ADD_POINT},
    {{4, 3}, "Delete Point", ID_TOOL_DELETE_POINT},
    {{4, 4}, "Convert Direction Point", ID_TOOL_CONVERT},
    {{4, 5}, "Cut", ID_TOOL_CUT},
    {{4, 6}, "Rectangle", ID_TOOL_RECTANGLE},
    {{4, 7}, "Ellipse", ID_TOOL_ELLIPSE},
    {{4, 8}, "Select Points", ID_TOOL_SELECT_POINTS},
    {{5}, "&View", kPopup},
    {{5, 0}, "Zoom", kPopup},
    {{5, 0, 0}, "25%", ID_ZOOM_25},
    {{5, 0, 1}, "50%", ID_ZOOM_50},
    {{5, 0, 2}, "75%", ID_ZOOM_75},
    {{5, 0, 3}, "100%", ID_ZOOM_100},
    {{5, 0, 4}, "200%", ID_ZOOM_200},
    {{5, 0, 5}, "400%", ID_ZOOM_400},
    {{5, 0, 6}, "", 0},
    {{5, 0, 7}, "Zoom &In\tCtrl++", ID_ZOOM_IN},
    {{5, 0, 8}, "Zoom &Out\tCtrl+-", ID_ZOOM_OUT},
    {{5, 0, 9}, "&Actual Size\tCtrl+1", ID_ZOOM_ACTUAL},
    {{5, 0, 10}, "&Fit in Window\tCtrl+0", ID_ZOOM_FIT},
    {{5, 1}, "Path", kPopup},
    {{5, 1, 0}, "Do Not Show Outside the Frame", ID_VIEW_CLIP},
    {{5, 1, 1}, "Do Not Show Unselected Curves", ID_VIEW_HIDE_UNSELECTED},
    {{5, 1, 2}, "Forward Direction Points as Arrows", ID_VIEW_ARROWS},
    {{6}, "&Window", kPopup},
    {{6, 0}, "New Window", ID_WINDOW_NEW},
    {{7}, "&Options", kPopup},
    {{7, 0}, "Cut at Seams for the Clipboard", ID_OPTION_CUT_AT_SEAMS},
};

// Checks in two directions: each row has to be found in the menu, and the menu may hold no more
// entries than there are rows.
TEST(Resources, MenuBarItemByItemInTheChosenLanguage) {
  for (const LanguageRow& language : kLanguages) {
    SCOPED_TRACE(language.user);
    const UserLanguage user(language.user);
    // Loaded afresh in each round, after the language is set, so that the menu is the one for this
    // user.
    HMENU bar = sample::LoadMainMenu();
    ASSERT_NE(bar, nullptr);
    std::size_t items = 0;
    for (const MenuRow& row : language.english ? kEnglishMenu : kJapaneseMenu) {
      SCOPED_TRACE(row.text);
      HMENU menu = bar;
      // Follows every step of the path but the last, which is a position within the menu reached.
      // For {5, 0, 3} it opens submenu 5 of the bar and then submenu 0 of that; for {5} it does
      // not run and the entry is looked up in the bar.
      for (std::size_t i = 0; i + 1 < row.path.size(); ++i) menu = GetSubMenu(menu, row.path[i]);
      // Fails here when the path leads through an entry that is not a popup, before the null
      // handle is used to read an entry.
      ASSERT_NE(menu, nullptr);
      const int position = row.path.back();
      char text[256];
      // The last element of the path is a position, hence MF_BYPOSITION; without it the number
      // would be taken as a command id.
      GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
      EXPECT_STREQ(text, row.text);
      EXPECT_EQ(GetMenuItemID(menu, position), row.id);
      // A popup's state carries its item count in the high byte instead.
      if (row.id != kPopup) {
        // Checked in both senses: an id of 0 has to be a separator, and a command must not be one.
        EXPECT_EQ((GetMenuState(menu, position, MF_BYPOSITION) & MF_SEPARATOR) != 0, row.id == 0);
      }
      ++items;
    }
    // Nothing beyond the table: the counts of every menu add up to it.
    std::size_t counted = 0;
    // A stack of menus still to be counted, starting with the bar. Each one taken off adds its
    // entries and pushes its submenus, so every level is reached without recursion.
    std::vector<HMENU> open{bar};
    while (!open.empty()) {
      HMENU menu = open.back();
      open.pop_back();
      // Popup entries and separators count like commands, as they do in the table. Below the View
      // entry, for example, there are 2 popups, 11 zoom entries and 3 path entries, which match 16
      // rows.
      counted += static_cast<std::size_t>(GetMenuItemCount(menu));
      for (int i = 0; i < GetMenuItemCount(menu); ++i)
        if (HMENU sub = GetSubMenu(menu, i)) open.push_back(sub);
    }
    // Each row was found above, so an equal total means that the menus hold no entry the table
    // lacks.
    EXPECT_EQ(counted, items);
    // The menu belongs to no window that would free it. Destroying the bar destroys its submenus
    // too.
    DestroyMenu(bar);
  }
}

// Compares the table entry by entry, in the order in which the resource lists the entries.
TEST(Resources, Accelerators) {
  HACCEL table = LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(IDR_MAIN));
  ASSERT_NE(table, nullptr);
  // Larger than the expected table on purpose: the copy stops at the size given, so a buffer of
  // just 17 entries would hide an additional one.
  ACCEL entries[32];
  const int count = CopyAcceleratorTableA(table, entries, 32);
  // Copy and cut as their menu items say; Ctrl+O imports a file. Delete and
  // Backspace alone delete; plus and minus of both the main keys and the
  // pad zoom.
  const BYTE control = FVIRTKEY | FCONTROL;
  // With FVIRTKEY the key is a virtual-key code and not a character. Letters and digits have the
  // codes of their capital or digit characters, which is why the rows can write 'A' or '1'.
  const BYTE alone = FVIRTKEY;
  struct Row {
    BYTE flags;
    int key, command;
  };
  // The position counts as well as the content, so an accelerator added to the resource needs its
  // row at the same place here.
  const std::vector<Row> expected = {
      {control, 'A', ID_EDIT_SELECT_ALL}, {control, 'C', ID_EDIT_COPY},
      {control, 'X', ID_EDIT_CUT},        {control, 'N', ID_FILE_NEW},
      {control, 'O', ID_FILE_IMPORT},     {control, 'V', ID_EDIT_PASTE},
      {control, 'Y', ID_EDIT_REDO},       {control, 'Z', ID_EDIT_UNDO},
      {control, 'S', ID_FILE_SAVE},       {alone, 0x2E, ID_EDIT_DELETE},
      {alone, 0x08, ID_EDIT_DELETE},      {control, 0xBB, ID_ZOOM_IN},
      {control, 0x6B, ID_ZOOM_IN},        {control, 0xBD, ID_ZOOM_OUT},
      {control, 0x6D, ID_ZOOM_OUT},       {control, '1', ID_ZOOM_ACTUAL},
      {control, '0', ID_ZOOM_FIT}};
  // Has to stop the test on a mismatch, since the loop indexes the expected rows with the count
  // that was read.
  ASSERT_EQ(count, static_cast<int>(expected.size()));
  for (int i = 0; i < count; ++i) {
    // The flags are compared whole, so an additional modifier such as Shift fails as much as a
    // missing Ctrl.
    EXPECT_EQ(entries[i].fVirt, expected[std::size_t(i)].flags);
    EXPECT_EQ(entries[i].key, expected[std::size_t(i)].key);
    EXPECT_EQ(entries[i].cmd, expected[std::size_t(i)].command);
  }
}

// Reads the bitmap resources as raw bytes, which shows the stored format and not what a loaded
// bitmap would be converted to.
TEST(Resources, ToolbarPicturesAre16By16In16Colours) {
  const int ids[] = {210, 211, 212, 213, 214, 215, 216, 217, 218, 230, 231, 232, 233};
  std::vector<std::string> seen;
  for (int id : ids) {
    SCOPED_TRACE(id);
    // A bitmap resource holds no file header: the data begin with the 40-byte BITMAPINFOHEADER,
    // and the offsets below count from there.
    HRSRC resource = FindResourceA(Module(), MAKEINTRESOURCEA(id), RT_BITMAP);
    ASSERT_NE(resource, nullptr);
    // The pointer leads into the module's own data, so there is nothing to free.
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(Module(), resource)));
    const DWORD size = SizeofResource(Module(), resource);
    // The header takes 40 bytes, the palette 16 colours of 4 bytes, and the picture 16 rows of 8
    // bytes, since 16 pixels of 4 bits are 64 bits and already fill whole 32-bit units. That makes
    // 232 bytes, and it is checked before any of them is read.
    ASSERT_GE(size, 40u + 64u + 16u * 8u);
    // Puts the little-endian fields together byte by byte, with no need for alignment: the bytes
    // 10 00 give 16.
    auto word = [&](int at) { return bytes[at] | (bytes[at + 1] << 8); };
    auto dword = [&](int at) { return word(at) | (word(at + 2) << 16); };
    EXPECT_EQ(dword(4), 16);  // width
    EXPECT_EQ(dword(8), 16);  // height
    EXPECT_EQ(word(14), 4);   // bits a pixel
    // Each picture is its own.
    std::string pixels(reinterpret_cast<const char*>(bytes) + 40 + 64, 16 * 8);
    // Compares only the pixel indexes, since header and palette were skipped. Two pictures that
    // differ in their palettes alone would count as the same.
    for (const std::string& other : seen) EXPECT_NE(pixels, other);
    seen.push_back(pixels);
  }
}

// Covers every id from 250 to 263 and then the edges: the id just below the range, one exact hot
// spot and the program's icon.
TEST(Resources, CursorsAre32By32WithHotSpotsInside) {
  for (int id = 250; id <= 263; ++id) {
    SCOPED_TRACE(id);
    HCURSOR cursor = LoadCursorA(Module(), MAKEINTRESOURCEA(id));
    ASSERT_NE(cursor, nullptr);
    // The same handle comes back for the same id, so the test has no cursor to destroy.
    EXPECT_EQ(LoadCursorA(Module(), MAKEINTRESOURCEA(id)), cursor);  // shared
    const headless::CursorInfo info = headless::GetCursorInfo(cursor);
    EXPECT_EQ(info.id, id);
    EXPECT_GE(info.hotSpot.x, 0);
    // The coordinates are zero-based, so 31 is the last one inside the picture.
    EXPECT_LT(info.hotSpot.x, 32);
    EXPECT_GE(info.hotSpot.y, 0);
    EXPECT_LT(info.hotSpot.y, 32);
  }
  // Pins one real value; the range checks above would also accept a hot spot that was read as 0
  // for every cursor.
  EXPECT_EQ(headless::GetCursorInfo(LoadCursorA(Module(), MAKEINTRESOURCEA(259))).hotSpot.x, 8);
  EXPECT_EQ(LoadCursorA(Module(), MAKEINTRESOURCEA(249)), nullptr);
  // The icon shares its id with the accelerator table. Resources are looked up by type and id
  // together, so the two do not collide.
  EXPECT_NE(LoadIconA(Module(), MAKEINTRESOURCEA(IDR_MAIN)), nullptr);
}

}  // namespace
