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

HINSTANCE Module() { return GetModuleHandleA(nullptr); }

struct StringRow {
  UINT id;
  const char* text;  // UTF-8
  std::size_t size;  // the filters hold a NUL
};
#define TEXT(s) s, sizeof(s) - 1

// Every text the shell, the drawing view and the file commands show, as
// the editor's description writes them.
const StringRow kJapaneseStrings[] = {
    {40060, TEXT(u8"ペンツール\nペンツール")},
    {40061, TEXT(u8"移動ツール\n移動ツール")},
    {40062, TEXT(u8"点の追加ツール\n点の追加ツール")},
    {40063, TEXT(u8"点の削除ツール\n点の削除ツール")},
    {40064, TEXT(u8"方向点の切り替えツール\n方向点の切り替えツール")},
    {40065, TEXT(u8"切断ツール\n切断ツール")},
    {40066, TEXT(u8"四角ツール\n四角ツール")},
    {40067, TEXT(u8"円ツール\n円ツール")},
    {40068, TEXT(u8"点の選択\n点の選択")},
    {40120, TEXT(u8"線を描く\n線を描く")},
    {40121, TEXT(u8"塗りつぶし\n塗りつぶし")},
    {40052, TEXT(u8"グループにまとめる\nグループにまとめる")},
    {40053, TEXT(u8"グループをばらす\nグループをばらす")},
    {40054, TEXT(u8"選んだ閉じた線をひとつの形に合体\n合体")},
    {40057, TEXT(u8"重なった所を抜いて残りを合わせる\n重なりの除外")},
    {60000, TEXT(u8"KAVREL Sample")},
    {60001, TEXT(u8"パスの読み込み")},
    {60002,
     TEXT(u8"SVG(*.svg)\0*.svg\0Illustrator(*.ai;*.eps)\0*.ai;*.eps\0すべてのファイル(*.*)\0*.*")},
    {60003, TEXT(u8"パスの書き出し")},
    {60004, TEXT(u8"Illustrator(*.ai)\0*.ai\0SVG(*.svg)\0*.svg")},
    {60005, TEXT(u8"図面を開く")},
    {60006, TEXT(u8"KAVREL 図面(*.kvl)\0*.kvl")},
    {60007, TEXT(u8"名前を付けて保存")},
    {60020, TEXT(u8"処理できませんでした｡")},
    {60021, TEXT(u8"メモリーが足りません｡")},
    {60022, TEXT(u8"バッファーの大きさが足りません｡")},
    {60023, TEXT(u8"データ―形式が間違っています｡")},
    {60024, TEXT(u8"新しい形式なので読めません｡")},
    {60025, TEXT(u8"デバイスコンテキストを作れませんでした｡")},
    {60026, TEXT(u8"ビットマップを作れませんでした｡")},
    {60050, TEXT(u8"ファイルを開けませんでした｡")},
    {60051, TEXT(u8"ファイルに作成できませんでした｡")},
    {60052, TEXT(u8"ファイルを読めませんでした｡")},
    {60053, TEXT(u8"ファイルに書けませんでした｡")},
    {60054, TEXT(u8"パスが見つかりませんでした｡")},
    {60060, TEXT(u8"%s の変更を保存しますか?")},
    {60100, TEXT(u8"通過点をクリックして角にします。ドラッグすると方向点を伸ばします。方向点をドラ"
                 u8"ッグして方向線を折ります｡")},
    {60101, TEXT(u8"通過点を角にします｡")},
    {60102, TEXT(u8"方向線を伸ばします｡")},
    {60103, TEXT(u8"方向線を折って前後を独立して動かします｡")},
    {60110, TEXT(u8"線を切断します｡")},
    {60120, TEXT(u8"通過点か方向点を削除します｡")},
    {60121, TEXT(u8"通過点を削除します｡")},
    {60122, TEXT(u8"方向点を削除します｡")},
    {60130, TEXT(u8"線の途中に通過点を加えます｡")},
    {60140, TEXT(u8"クリックして選択、ドラッグして移動します｡")},
    {60141, TEXT(u8"通過点を移動します｡")},
    {60142, TEXT(u8"方向点を移動します｡シフトキーで45°間隔")},
    {60143, TEXT(u8"線を移動します｡")},
    {60144, TEXT(u8"グループを移動します｡")},
    {60145, TEXT(u8"二つの線をつなげます｡")},
    {60146, TEXT(u8"線を閉じます｡")},
    {60147, TEXT(u8"囲った中にある物を選択します｡")},
    {60148, TEXT(u8"選択を切り替えます｡")},
    {60150, TEXT(u8"新たに線を引きます｡")},
    {60151, TEXT(u8"線に通過点を追加します｡ドラッグで方向線を伸ばします｡コントロールキーで区切り｡シ"
                 u8"フトキーで45°間隔｡")},
    {60152, TEXT(u8"線を区切ります｡")},
    {60160, TEXT(u8"線上の全ての通過点を選択します｡")},
    {60161, TEXT(u8"線上の全ての通過点を選択解除します｡")},
    {60162, TEXT(u8"線上の全ての通過点の選択を切り替えます｡")},
    {60163, TEXT(u8"線上の全ての通過点を一つおきに選択します｡")},
    {60170, TEXT(u8"四角形を描きます｡")},
    {60171, TEXT(u8"四角形の角を指定してください｡シフトキーで正方形｡")},
    {60172, TEXT(u8"円を描きます｡")},
    {60173, TEXT(u8"円の大きさを指定してください｡シフトキーで真円｡")},
};

// The same texts in English.
const StringRow kEnglishStrings[] = {
    {40060, TEXT("Pen tool\nPen tool")},
    {40061, TEXT("Move tool\nMove tool")},
    {40062, TEXT("Add point tool\nAdd point tool")},
    {40063, TEXT("Delete point tool\nDelete point tool")},
    {40064, TEXT("Convert direction point tool\nConvert direction point tool")},
    {40065, TEXT("Cut tool\nCut tool")},
    {40066, TEXT("Rectangle tool\nRectangle tool")},
    {40067, TEXT("Ellipse tool\nEllipse tool")},
    {40068, TEXT("Select points\nSelect points")},
    {40120, TEXT("Draw lines\nDraw lines")},
    {40121, TEXT("Fill\nFill")},
    {40052, TEXT("Group\nGroup")},
    {40053, TEXT("Ungroup\nUngroup")},
    {40054, TEXT("Unite the selected closed curves into one shape\nUnite")},
    {40057, TEXT("Keep where an odd number of the selected shapes cover\nExclude")},
    {60000, TEXT("KAVREL Sample")},
    {60001, TEXT("Import a Path")},
    {60002, TEXT("SVG (*.svg)\0*.svg\0Illustrator (*.ai;*.eps)\0*.ai;*.eps\0All files (*.*)\0*.*")},
    {60003, TEXT("Export the Path")},
    {60004, TEXT("Illustrator (*.ai)\0*.ai\0SVG (*.svg)\0*.svg")},
    {60005, TEXT("Open a Drawing")},
    {60006, TEXT("KAVREL drawing (*.kvl)\0*.kvl")},
    {60007, TEXT("Save As")},
    {60020, TEXT("The command could not be done.")},
    {60021, TEXT("There is not enough memory.")},
    {60022, TEXT("The buffer is too small.")},
    {60023, TEXT("The data format is wrong.")},
    {60024, TEXT("The data is of a newer format and cannot be read.")},
    {60025, TEXT("Could not create a device context.")},
    {60026, TEXT("Could not create a bitmap.")},
    {60050, TEXT("Could not open the file.")},
    {60051, TEXT("Could not create the file.")},
    {60052, TEXT("Could not read the file.")},
    {60053, TEXT("Could not write the file.")},
    {60054, TEXT("No paths found.")},
    {60060, TEXT("Save the changes to %s?")},
    {60100, TEXT("Click an anchor to make it a corner; drag to pull out direction points; drag a "
                 "direction point to break the direction line.")},
    {60101, TEXT("Makes the anchor a corner.")},
    {60102, TEXT("Pulls out the direction line.")},
    {60103, TEXT("Breaks the direction line, so that both sides move independently.")},
    {60110, TEXT("Cuts the line.")},
    {60120, TEXT("Deletes an anchor or a direction point.")},
    {60121, TEXT("Deletes the anchor.")},
    {60122, TEXT("Deletes the direction point.")},
    {60130, TEXT("Adds an anchor in the middle of a line.")},
    {60140, TEXT("Click to select, drag to move.")},
    {60141, TEXT("Moves the anchor.")},
    {60142, TEXT("Moves the direction point. Shift for 45° steps.")},
    {60143, TEXT("Moves the line.")},
    {60144, TEXT("Moves the group.")},
    {60145, TEXT("Joins two lines.")},
    {60146, TEXT("Closes the line.")},
    {60147, TEXT("Selects what lies inside the frame.")},
    {60148, TEXT("Toggles the selection.")},
    {60150, TEXT("Draws a new line.")},
    {60151, TEXT("Adds an anchor to the line. Drag to pull out the direction line, Ctrl to end the "
                 "line, Shift for 45° steps.")},
    {60152, TEXT("Ends the line.")},
    {60160, TEXT("Selects all anchors of the line.")},
    {60161, TEXT("Deselects all anchors of the line.")},
    {60162, TEXT("Toggles the selection of all anchors of the line.")},
    {60163, TEXT("Selects every other anchor of the line.")},
    {60170, TEXT("Draws a rectangle.")},
    {60171, TEXT("Give the corner of the rectangle. Shift for a square.")},
    {60172, TEXT("Draws an ellipse.")},
    {60173, TEXT("Give the size of the ellipse. Shift for a circle.")},
};

// Windows' choice of language for its user, then the editor's: the texts of
// that language, Japanese where the editor has neither.
struct LanguageRow {
  LANGID user;
  bool english;
};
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
  ~UserLanguage() { headless::SetUILanguage(MAKELANGID(0x11, 0x01)); }
};

TEST(Resources, EveryStringExactlyInTheChosenLanguage) {
  for (const LanguageRow& language : kLanguages) {
    SCOPED_TRACE(language.user);
    const UserLanguage user(language.user);
    EXPECT_EQ(sample::InterfaceLanguage(), language.english ? 0x409 : 0x411);
    const auto& table = language.english ? kEnglishStrings : kJapaneseStrings;
    // Both languages hold the same strings.
    EXPECT_EQ(std::size(kEnglishStrings), std::size(kJapaneseStrings));
    for (const StringRow& row : table) {
      SCOPED_TRACE(row.id);
      WCHAR wide[256];
      const int length = sample::LoadText(row.id, wide, 256);
      const std::u16string text(wide, wide + length);
      // Compared as UTF-8, piece by piece around the NULs.
      std::string narrow;
      for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(u'\0', start), text.size());
        narrow += headless::ToUtf8(std::u16string(text, start, end - start).c_str());
        if (end < text.size()) narrow += '\0';
        start = end + 1;
      }
      EXPECT_EQ(narrow, std::string(row.text, row.size));
    }
  }
  WCHAR none[8] = {'x'};
  EXPECT_EQ(sample::LoadText(40001, none, 8), 0);  // no status text for "new"
  EXPECT_EQ(none[0], 0);
}

TEST(Resources, NarrowStringsAreUtf8CutOnCharacterBoundaries) {
  char text[256];
  ASSERT_GT(LoadStringA(Module(), 60021, text, sizeof text), 0);
  EXPECT_STREQ(text, u8"メモリーが足りません｡");
  // Seven bytes hold two three-byte characters, not a broken third.
  char cut[8];
  EXPECT_EQ(LoadStringA(Module(), 60021, cut, sizeof cut), 6);
  EXPECT_STREQ(cut, u8"メモ");
}

struct MenuRow {
  std::vector<int> path;
  const char* text;
  UINT id;  // 0: separator, -1: popup
};
constexpr UINT kPopup = static_cast<UINT>(-1);

const MenuRow kJapaneseMenu[] = {
    {{0}, u8"ファイル(&F)", kPopup},
    {{0, 0}, u8"新規作成(&N)\tCtrl+N", 40001},
    {{0, 1}, u8"開く(&O)...", 40006},
    {{0, 2}, u8"上書き保存(&S)\tCtrl+S", 40007},
    {{0, 3}, u8"名前を付けて保存(&A)...", 40008},
    {{0, 4}, u8"閉じる(&C)", 40002},
    {{0, 5}, "", 0},
    {{0, 6}, u8"読み込み(&I)\tCtrl+O", 40003},
    {{0, 7}, u8"書き出し(&E)", 40004},
    {{0, 8}, "", 0},
    {{0, 9}, u8"アプリケーションの終了(&X)", 40005},
    {{1}, u8"編集(&E)", kPopup},
    {{1, 0}, u8"元に戻す(&U)\tCtrl+Z", 40030},
    {{1, 1}, u8"やり直し(&R)\tCtrl+Y", 40031},
    {{1, 2}, "", 0},
    {{1, 3}, u8"切り取り(&T)\tCtrl+X", 40032},
    {{1, 4}, u8"複製(&C)\tCtrl+C", 40033},
    {{1, 5}, u8"貼り付け(&P)\tCtrl+V", 40034},
    {{1, 6}, u8"削除(&D)\tDel", 40037},
    {{1, 7}, "", 0},
    {{1, 8}, u8"全ての線を選択(&A)\tCtrl+A", 40035},
    {{1, 9}, u8"選択解除(&S)", 40036},
    {{2}, u8"パスの操作(&P)", kPopup},
    {{2, 0}, u8"左右反転(&H)", 40050},
    {{2, 1}, u8"上下反転(&V)", 40051},
    {{2, 2}, "", 0},
    {{2, 3}, u8"グループにまとめる(&G)", 40052},
    {{2, 4}, u8"グループをばらす(&O)", 40053},
    {{2, 5}, "", 0},
    {{2, 6}, u8"合体(&N)", 40054},
    {{2, 7}, u8"交差(&I)", 40055},
    {{2, 8}, u8"前面で型抜き(&M)", 40056},
    {{2, 9}, u8"重なりの除外(&X)", 40057},
    {{3}, u8"描画(&D)", kPopup},
    {{3, 0}, u8"線を描く", 40120},
    {{3, 1}, u8"塗りつぶす", 40121},
    {{3, 2}, "", 0},
    {{3, 3}, u8"画像の消去(&L)", 40122},
    {{4}, u8"ツールの選択(&T)", kPopup},
    {{4, 0}, u8"移動", 40061},
    {{4, 1}, u8"ペン", 40060},
    {{4, 2}, u8"点の追加", 40062},
    {{4, 3}, u8"点の削除", 40063},
    {{4, 4}, u8"方向点の切り替え", 40064},
    {{4, 5}, u8"切断", 40065},
    {{4, 6}, u8"四角", 40066},
    {{4, 7}, u8"円", 40067},
    {{4, 8}, u8"点の選択", 40068},
    {{5}, u8"表示(&V)", kPopup},
    {{5, 0}, u8"拡大率", kPopup},
    {{5, 0, 0}, "25%", 40090},
    {{5, 0, 1}, "50%", 40091},
    {{5, 0, 2}, "75%", 40092},
    {{5, 0, 3}, "100%", 40093},
    {{5, 0, 4}, "200%", 40094},
    {{5, 0, 5}, "400%", 40095},
    {{5, 0, 6}, "", 0},
    {{5, 0, 7}, u8"拡大(&I)\tCtrl++", 40096},
    {{5, 0, 8}, u8"縮小(&O)\tCtrl+-", 40097},
    {{5, 0, 9}, u8"実寸(&A)\tCtrl+1", 40098},
    {{5, 0, 10}, u8"ウィンドウに合わせる(&F)\tCtrl+0", 40099},
    {{5, 1}, u8"パス", kPopup},
    {{5, 1, 0}, u8"枠外に表示しない", 40151},
    {{5, 1, 1}, u8"選択されていない線を表示しない", 40152},
    {{5, 1, 2}, u8"前方の方向点を矢印にする", 40153},
    {{6}, u8"ウィンドウ(&W)", kPopup},
    {{6, 0}, u8"新規ウインドウ", 40180},
    {{7}, u8"設定(&O)", kPopup},
    {{7, 0}, u8"クリップボードに継ぎ目で切り取る", 40210},
};

const MenuRow kEnglishMenu[] = {
    {{0}, "&File", kPopup},
    {{0, 0}, "&New\tCtrl+N", 40001},
    {{0, 1}, "&Open...", 40006},
    {{0, 2}, "&Save\tCtrl+S", 40007},
    {{0, 3}, "Save &As...", 40008},
    {{0, 4}, "&Close", 40002},
    {{0, 5}, "", 0},
    {{0, 6}, "&Import\tCtrl+O", 40003},
    {{0, 7}, "&Export", 40004},
    {{0, 8}, "", 0},
    {{0, 9}, "E&xit", 40005},
    {{1}, "&Edit", kPopup},
    {{1, 0}, "&Undo\tCtrl+Z", 40030},
    {{1, 1}, "&Redo\tCtrl+Y", 40031},
    {{1, 2}, "", 0},
    {{1, 3}, "Cu&t\tCtrl+X", 40032},
    {{1, 4}, "&Copy\tCtrl+C", 40033},
    {{1, 5}, "&Paste\tCtrl+V", 40034},
    {{1, 6}, "&Delete\tDel", 40037},
    {{1, 7}, "", 0},
    {{1, 8}, "Select &All Curves\tCtrl+A", 40035},
    {{1, 9}, "De&select", 40036},
    {{2}, "&Path", kPopup},
    {{2, 0}, "Mirror &Left-Right", 40050},
    {{2, 1}, "Mirror &Top-Bottom", 40051},
    {{2, 2}, "", 0},
    {{2, 3}, "&Group", 40052},
    {{2, 4}, "&Ungroup", 40053},
    {{2, 5}, "", 0},
    {{2, 6}, "U&nite", 40054},
    {{2, 7}, "&Intersect", 40055},
    {{2, 8}, "&Minus Front", 40056},
    {{2, 9}, "E&xclude", 40057},
    {{3}, "&Draw", kPopup},
    {{3, 0}, "Draw Lines", 40120},
    {{3, 1}, "Fill", 40121},
    {{3, 2}, "", 0},
    {{3, 3}, "C&lear the Picture", 40122},
    {{4}, "&Tools", kPopup},
    {{4, 0}, "Move", 40061},
    {{4, 1}, "Pen", 40060},
    {{4, 2}, "Add Point", 40062},
    {{4, 3}, "Delete Point", 40063},
    {{4, 4}, "Convert Direction Point", 40064},
    {{4, 5}, "Cut", 40065},
    {{4, 6}, "Rectangle", 40066},
    {{4, 7}, "Ellipse", 40067},
    {{4, 8}, "Select Points", 40068},
    {{5}, "&View", kPopup},
    {{5, 0}, "Zoom", kPopup},
    {{5, 0, 0}, "25%", 40090},
    {{5, 0, 1}, "50%", 40091},
    {{5, 0, 2}, "75%", 40092},
    {{5, 0, 3}, "100%", 40093},
    {{5, 0, 4}, "200%", 40094},
    {{5, 0, 5}, "400%", 40095},
    {{5, 0, 6}, "", 0},
    {{5, 0, 7}, "Zoom &In\tCtrl++", 40096},
    {{5, 0, 8}, "Zoom &Out\tCtrl+-", 40097},
    {{5, 0, 9}, "&Actual Size\tCtrl+1", 40098},
    {{5, 0, 10}, "&Fit in Window\tCtrl+0", 40099},
    {{5, 1}, "Path", kPopup},
    {{5, 1, 0}, "Do Not Show Outside the Frame", 40151},
    {{5, 1, 1}, "Do Not Show Unselected Curves", 40152},
    {{5, 1, 2}, "Forward Direction Points as Arrows", 40153},
    {{6}, "&Window", kPopup},
    {{6, 0}, "New Window", 40180},
    {{7}, "&Options", kPopup},
    {{7, 0}, "Cut at Seams for the Clipboard", 40210},
};

TEST(Resources, MenuBarItemByItemInTheChosenLanguage) {
  for (const LanguageRow& language : kLanguages) {
    SCOPED_TRACE(language.user);
    const UserLanguage user(language.user);
    HMENU bar = sample::LoadMainMenu();
    ASSERT_NE(bar, nullptr);
    std::size_t items = 0;
    for (const MenuRow& row : language.english ? kEnglishMenu : kJapaneseMenu) {
      SCOPED_TRACE(row.text);
      HMENU menu = bar;
      for (std::size_t i = 0; i + 1 < row.path.size(); ++i) menu = GetSubMenu(menu, row.path[i]);
      ASSERT_NE(menu, nullptr);
      const int position = row.path.back();
      char text[256];
      GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
      EXPECT_STREQ(text, row.text);
      EXPECT_EQ(GetMenuItemID(menu, position), row.id);
      // A popup's state carries its item count in the high byte instead.
      if (row.id != kPopup) {
        EXPECT_EQ((GetMenuState(menu, position, MF_BYPOSITION) & MF_SEPARATOR) != 0, row.id == 0);
      }
      ++items;
    }
    // Nothing beyond the table: the counts of every menu add up to it.
    std::size_t counted = 0;
    std::vector<HMENU> open{bar};
    while (!open.empty()) {
      HMENU menu = open.back();
      open.pop_back();
      counted += static_cast<std::size_t>(GetMenuItemCount(menu));
      for (int i = 0; i < GetMenuItemCount(menu); ++i)
        if (HMENU sub = GetSubMenu(menu, i)) open.push_back(sub);
    }
    EXPECT_EQ(counted, items);
    DestroyMenu(bar);
  }
}

TEST(Resources, Accelerators) {
  HACCEL table = LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(IDR_MAIN));
  ASSERT_NE(table, nullptr);
  ACCEL entries[32];
  const int count = CopyAcceleratorTableA(table, entries, 32);
  // Copy and cut as their menu items say; Ctrl+O imports a file. Delete and
  // Backspace alone delete; plus and minus of both the main keys and the
  // pad zoom.
  const BYTE control = FVIRTKEY | FCONTROL;
  const BYTE alone = FVIRTKEY;
  struct Row {
    BYTE flags;
    int key, command;
  };
  const std::vector<Row> expected = {
      {control, 'A', 40035},  {control, 'C', 40033},  {control, 'X', 40032},
      {control, 'N', 40001},  {control, 'O', 40003},  {control, 'V', 40034},
      {control, 'Y', 40031},  {control, 'Z', 40030},  {control, 'S', 40007},
      {alone, 0x2E, 40037},   {alone, 0x08, 40037},   {control, 0xBB, 40096},
      {control, 0x6B, 40096}, {control, 0xBD, 40097}, {control, 0x6D, 40097},
      {control, '1', 40098},  {control, '0', 40099}};
  ASSERT_EQ(count, static_cast<int>(expected.size()));
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(entries[i].fVirt, expected[std::size_t(i)].flags);
    EXPECT_EQ(entries[i].key, expected[std::size_t(i)].key);
    EXPECT_EQ(entries[i].cmd, expected[std::size_t(i)].command);
  }
}

TEST(Resources, ToolbarPicturesAre16By16In16Colours) {
  const int ids[] = {210, 211, 212, 213, 214, 215, 216, 217, 218, 230, 231, 232, 233};
  std::vector<std::string> seen;
  for (int id : ids) {
    SCOPED_TRACE(id);
    HRSRC resource = FindResourceA(Module(), MAKEINTRESOURCEA(id), RT_BITMAP);
    ASSERT_NE(resource, nullptr);
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(Module(), resource)));
    const DWORD size = SizeofResource(Module(), resource);
    ASSERT_GE(size, 40u + 64u + 16u * 8u);
    auto word = [&](int at) { return bytes[at] | (bytes[at + 1] << 8); };
    auto dword = [&](int at) { return word(at) | (word(at + 2) << 16); };
    EXPECT_EQ(dword(4), 16);  // width
    EXPECT_EQ(dword(8), 16);  // height
    EXPECT_EQ(word(14), 4);   // bits a pixel
    // Each picture is its own.
    std::string pixels(reinterpret_cast<const char*>(bytes) + 40 + 64, 16 * 8);
    for (const std::string& other : seen) EXPECT_NE(pixels, other);
    seen.push_back(pixels);
  }
}

TEST(Resources, CursorsAre32By32WithHotSpotsInside) {
  for (int id = 250; id <= 263; ++id) {
    SCOPED_TRACE(id);
    HCURSOR cursor = LoadCursorA(Module(), MAKEINTRESOURCEA(id));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(LoadCursorA(Module(), MAKEINTRESOURCEA(id)), cursor);  // shared
    const headless::CursorInfo info = headless::GetCursorInfo(cursor);
    EXPECT_EQ(info.id, id);
    EXPECT_GE(info.hotSpot.x, 0);
    EXPECT_LT(info.hotSpot.x, 32);
    EXPECT_GE(info.hotSpot.y, 0);
    EXPECT_LT(info.hotSpot.y, 32);
  }
  EXPECT_EQ(headless::GetCursorInfo(LoadCursorA(Module(), MAKEINTRESOURCEA(259))).hotSpot.x, 8);
  EXPECT_EQ(LoadCursorA(Module(), MAKEINTRESOURCEA(249)), nullptr);
  EXPECT_NE(LoadIconA(Module(), MAKEINTRESOURCEA(IDR_MAIN)), nullptr);
}

}  // namespace
