// The editor's resources as the program reads them: every string, the menu
// bar, the accelerators and the pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
const StringRow kStrings[] = {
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
    {60000, TEXT(u8"KAVREL Sample")},
    {60001, TEXT(u8"パスの読み込み")},
    {60002, TEXT(u8"SVG(*.svg)\0*.svg\0Illustlator(*.ai;*.eps)\0*.ai;*.eps\0すべてのファイル(*.*)\0*.*")},
    {60003, TEXT(u8"パスの書き出し")},
    {60004, TEXT(u8"Illustlator(*.ai)\0*.ai\0SVG(*.svg)\0*.svg")},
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

TEST(Resources, EveryStringExactly) {
  for (const StringRow& row : kStrings) {
    SCOPED_TRACE(row.id);
    WCHAR wide[256];
    const int length = LoadStringW(Module(), row.id, wide, 256);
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
  WCHAR none[8] = {'x'};
  EXPECT_EQ(LoadStringW(Module(), 40001, none, 8), 0);  // no status text for "new"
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

const MenuRow kMenu[] = {
    {{0}, u8"ファイル(&F)", kPopup},
    {{0, 0}, u8"新規作成(&N)\tCtrl+N", 40001},
    {{0, 1}, u8"閉じる(&C)", 40002},
    {{0, 2}, "", 0},
    {{0, 3}, u8"読み込み(&I)", 40003},
    {{0, 4}, u8"書き出し(&E)", 40004},
    {{0, 5}, "", 0},
    {{0, 6}, u8"アプリケーションの終了(&X)", 40005},
    {{1}, u8"編集(&E)", kPopup},
    {{1, 0}, u8"元に戻す(&U)\tCtrl+Z", 40030},
    {{1, 1}, u8"やり直し(&R)\tCtrl+Y", 40031},
    {{1, 2}, "", 0},
    {{1, 3}, u8"切り取り(&T)\tCtrl+X", 40032},
    {{1, 4}, u8"複製(&C)\tCtrl+C", 40033},
    {{1, 5}, u8"貼り付け(&P)\tCtrl+V", 40034},
    {{1, 6}, "", 0},
    {{1, 7}, u8"全ての線を選択(&A)\tCtrl+A", 40035},
    {{1, 8}, u8"選択解除(&S)", 40036},
    {{2}, u8"パスの操作(&P)", kPopup},
    {{2, 0}, u8"左右反転(&H)", 40050},
    {{2, 1}, u8"上下反転(&V)", 40051},
    {{2, 2}, "", 0},
    {{2, 3}, u8"グループにまとめる(&G)", 40052},
    {{2, 4}, u8"グループをばらす(&O)", 40053},
    {{3}, u8"描画(&D)", kPopup},
    {{3, 0}, u8"線を描く", 40120},
    {{3, 1}, u8"塗りつぶす", 40121},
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
    {{5, 1}, u8"パス", kPopup},
    {{5, 1, 0}, u8"枠外に表示しない", 40151},
    {{5, 1, 1}, u8"選択されていない線を表示しない", 40152},
    {{5, 1, 2}, u8"前方の方向点を矢印にする", 40153},
    {{6}, u8"ウィンドウ(&W)", kPopup},
    {{6, 0}, u8"新規ウインドウ", 40180},
    {{7}, u8"設定(&O)", kPopup},
    {{7, 0}, u8"クリップボードに継ぎ目で切り取る", 40210},
};

TEST(Resources, MenuBarItemByItem) {
  HMENU bar = LoadMenuA(Module(), MAKEINTRESOURCEA(IDR_MAIN));
  ASSERT_NE(bar, nullptr);
  std::size_t items = 0;
  for (const MenuRow& row : kMenu) {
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

TEST(Resources, AcceleratorsAllWithControl) {
  HACCEL table = LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(IDR_MAIN));
  ASSERT_NE(table, nullptr);
  ACCEL entries[16];
  const int count = CopyAcceleratorTableA(table, entries, 16);
  // Copy and cut as their menu items say; Ctrl+O imports a file.
  const std::vector<std::pair<int, int>> expected = {{'A', 40035}, {'C', 40033}, {'X', 40032},
                                                     {'N', 40001}, {'O', 40003}, {'V', 40034},
                                                     {'Y', 40031}, {'Z', 40030}};
  ASSERT_EQ(count, static_cast<int>(expected.size()));
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(entries[i].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(entries[i].key, expected[i].first);
    EXPECT_EQ(entries[i].cmd, expected[i].second);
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
