// Cut, copy and paste through the clipboard, and import and export of .ai
// and .svg files, driven from the editor's menu; other programs are played by the
// test, which opens the clipboard itself.
#include "clipboard.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "drawing.h"
#include "formats/illustrator.h"
#include "formats/path_bytes.h"
#include "formats/path_difference.h"
#include "formats/svg.h"
#include "formats/tagged.h"
#include "history/history.h"
#include "support/alloc_failure.h"

namespace {

using drawingtest::Choose;
using drawingtest::Drain;
using drawingtest::MenuState;
using drawingtest::Messages;
using drawingtest::RunDrawing;
using drawingtest::Same;
using drawingtest::SetDrawing;
using drawingtest::ViewAt;

bool ChooseNow(UINT id, std::size_t frame = 0) {
  const bool chosen = Choose(id, frame);
  Drain();
  return chosen;
}

// The top-level curves a line each: selected or not ("s"/"-"), closed or
// open ("c"/"o"), then the anchors.
std::string Shown(const kav::Group& path) {
  std::ostringstream out;
  for (int c = 0; c < path.GetCurveCount(); ++c) {
    const kav::Curve& curve = path.GetCurve(c);
    out << (curve.IsSelected() ? 's' : '-') << (curve.IsClosed() ? 'c' : 'o');
    for (int k = 0; k < curve.GetKnotCount(); ++k) {
      const kav::FPoint& p = curve.GetKnot(k)->GetAnchor();
      out << " (" << p.x << ',' << p.y << ')';
    }
    out << '\n';
  }
  return out.str();
}

bool Disabled(UINT id) { return (MenuState(id) & MF_GRAYED) != 0; }

// What another program reads from the clipboard in one format; empty when
// the format has no data.
std::string ClipboardBytes(UINT format) {
  std::string bytes;
  if (!OpenClipboard(nullptr)) return bytes;
  if (HGLOBAL handle = GetClipboardData(format)) {
    if (const char* data = static_cast<const char*>(GlobalLock(handle))) {
      bytes.assign(data, GlobalSize(handle));
      GlobalUnlock(handle);
    }
  }
  CloseClipboard();
  return bytes;
}

template <class Reader>
std::string ShownFrom(const std::string& bytes) {
  kav::Path path;
  kav::ReadBytes<Reader>(path, bytes.data(), int(bytes.size()));
  return Shown(path);
}

// Another program taking the clipboard and putting data in some formats.
void PutOnClipboard(const std::vector<std::pair<UINT, std::string>>& formats) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  for (const auto& format : formats) {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, format.second.size());
    std::copy(format.second.begin(), format.second.end(), static_cast<char*>(GlobalLock(handle)));
    GlobalUnlock(handle);
    SetClipboardData(format.first, handle);
  }
  CloseClipboard();
}

// SVG as a program reads it: up to the first NUL.
std::string ShownFromSVG(const std::string& bytes) {
  return ShownFrom<kav::SVGReader>(bytes.substr(0, bytes.find('\0')));
}

template <class Writer>
std::string BytesOf(const kav::Path& path) {
  std::string bytes(std::size_t(kav::CountBytes<Writer>(path, kav::FindAll)), '\0');
  kav::WriteBytes<Writer>(path, kav::FindAll, &bytes[0], int(bytes.size()));
  return bytes;
}

// A page-sized path of open curves, each selected or not.
struct Drawing {
  Drawing(const std::vector<std::vector<kav::FPoint>>& curves, bool selected) {
    path.SetBounds(kav::Rect{0, 0, 600, 400});
    for (const auto& knots : curves) {
      const int curve = path.AddCurve(kav::IndexAppend);
      for (const kav::FPoint& knot : knots) path.AddKnot(knot, kav::IndexAppend, curve);
    }
    path.SetAllCurvesSelected(selected);
  }
  kav::Path path;
};

const std::vector<kav::FPoint> kFive = {{100, 100}, {150, 120}, {200, 100}, {250, 120}, {300, 100}};

// Two of five knots selected: knots 1 and 2.
void SelectTwoOfFive() {
  SetDrawing({kFive});
  kav::Curve& curve = ViewAt(0)->GetPath().GetCurve(0);
  curve.SelectKnot(kav::SelectAdd, 1);
  curve.SelectKnot(kav::SelectAdd, 2);
  ViewAt(0)->Member().lastState.Take(ViewAt(0)->GetPath());
}

// Every test leaves the clipboard empty, as it found it.
class ClipboardCommands : public testing::Test {
 protected:
  ~ClipboardCommands() override {
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      CloseClipboard();
    }
  }
};
using FileCommands = ClipboardCommands;

struct CopyRow {
  bool atSeams;
  const char* clipboard;
};

// At the seams only the selected knots' run is taken; otherwise the whole
// partly selected curve. Every format carries the same drawing, the document
// is left as it was, and no undo step is made.
TEST_F(ClipboardCommands, CopyOffersTheSelectionInEveryFormat) {
  const CopyRow rows[] = {
      {true, "so (150,120) (200,100)\n"},
      {false, "so (100,100) (150,120) (200,100) (250,120) (300,100)\n"},
  };
  for (const CopyRow& row : rows) {
    SCOPED_TRACE(row.atSeams);
    RunDrawing({[&] {
      SetDrawing({kFive});
      EXPECT_TRUE(Disabled(ID_EDIT_COPY));
      EXPECT_TRUE(Disabled(ID_EDIT_CUT));
      SelectTwoOfFive();
      EXPECT_FALSE(Disabled(ID_EDIT_COPY));
      if (row.atSeams) {
        ASSERT_TRUE(ChooseNow(ID_OPTION_CUT_AT_SEAMS));
      }
      kav::Path& path = ViewAt(0)->GetPath();
      kav::Path before;
      before.CopyAll(path);
      ASSERT_TRUE(ChooseNow(ID_EDIT_COPY));
      EXPECT_TRUE(Messages().empty());
      EXPECT_TRUE(Same(path, before));
      EXPECT_FALSE(ViewAt(0)->DrawingDocument().GetHistory().CanUndo());
      EXPECT_EQ(GetClipboardOwner(), ViewAt(0)->Handle());
      EXPECT_FALSE(Disabled(ID_EDIT_PASTE));
      EXPECT_EQ(ShownFrom<kav::TagReader>(ClipboardBytes(sample::LibraryFormat())), row.clipboard);
      // Text and SVG bring their curves unselected.
      const std::string unselected = std::string("-") + (row.clipboard + 1);
      EXPECT_EQ(ShownFrom<kav::AIReader>(ClipboardBytes(sample::IllustratorFormat())), unselected);
      EXPECT_EQ(ShownFromSVG(ClipboardBytes(sample::SVGFormat())), unselected);
      sample::ExitApplication();
    }});
  }
}

// Cut leaves exactly what copy did not take, and paste brings the taken run
// back beside it; undo walks both steps back to the drawing as it was.
TEST_F(ClipboardCommands, CutRemovesWhatCopyTookAndUndoBringsItBack) {
  RunDrawing({[] {
    SelectTwoOfFive();
    ASSERT_TRUE(ChooseNow(ID_OPTION_CUT_AT_SEAMS));
    kav::Path& path = ViewAt(0)->GetPath();
    kav::Path before;
    before.CopyAll(path);
    ASSERT_TRUE(ChooseNow(ID_EDIT_CUT));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ShownFrom<kav::TagReader>(ClipboardBytes(sample::LibraryFormat())),
              "so (150,120) (200,100)\n");
    EXPECT_EQ(Shown(path), "so (100,100)\nso (250,120) (300,100)\n");
    history::History& history = ViewAt(0)->DrawingDocument().GetHistory();
    EXPECT_TRUE(history.CanUndo());

    ASSERT_TRUE(ChooseNow(ID_EDIT_PASTE));
    EXPECT_EQ(Shown(path), "-o (100,100)\n-o (250,120) (300,100)\nso (150,120) (200,100)\n");
    ASSERT_TRUE(ChooseNow(ID_EDIT_UNDO));
    ASSERT_TRUE(ChooseNow(ID_EDIT_UNDO));
    EXPECT_TRUE(Same(path, before));
    EXPECT_FALSE(history.CanUndo());
    ASSERT_TRUE(ChooseNow(ID_EDIT_REDO));
    EXPECT_EQ(Shown(path), "so (100,100)\nso (250,120) (300,100)\n");
    sample::ExitApplication();
  }});
}

// The editor's own form wins over text; text alone, as another program puts
// it there, is read; and the paste is unselected-into-selected as always.
TEST_F(ClipboardCommands, PastePrefersTheLibraryFormatAndReadsTextFromOthers) {
  RunDrawing({[] {
    SetDrawing({});
    kav::Path& path = ViewAt(0)->GetPath();
    PutOnClipboard({});
    EXPECT_TRUE(Disabled(ID_EDIT_PASTE));

    const Drawing ours({{{75, 50}, {150, 100}}}, true);
    const Drawing theirs({{{300, 300}, {310, 320}, {330, 300}}}, false);
    PutOnClipboard({{sample::IllustratorFormat(), BytesOf<kav::AIWriter>(theirs.path)},
                    {sample::LibraryFormat(), BytesOf<kav::TagWriter>(ours.path)}});
    ASSERT_TRUE(ChooseNow(ID_EDIT_PASTE));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Shown(path), "so (75,50) (150,100)\n");

    // As an older program writes it: LF line ends, its own comments.
    const std::string text =
        "%!PS-Adobe-2.0 EPSF-1.2\n%%Creator:Adobe Illustrator(TM) 1.1\n"
        "%%BoundingBox:0 0 200 100\n%%EndComments\n%%EndProlog\n%%BeginSetup\n"
        "%%EndSetup\n0 g\n10 90 m\n190 90 l\n190 10 l\n10 10 l\nf\n%%Trailer\n";
    PutOnClipboard({{sample::IllustratorFormat(), text}});
    EXPECT_FALSE(Disabled(ID_EDIT_PASTE));
    ASSERT_TRUE(ChooseNow(ID_EDIT_PASTE));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Shown(path), "-o (75,50) (150,100)\n-c (10,10) (190,10) (190,90) (10,90)\n");

    history::History& history = ViewAt(0)->DrawingDocument().GetHistory();
    ASSERT_TRUE(ChooseNow(ID_EDIT_UNDO));
    EXPECT_EQ(Shown(path), "so (75,50) (150,100)\n");
    ASSERT_TRUE(ChooseNow(ID_EDIT_UNDO));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(path.GetCurveCount(), 0);
    sample::ExitApplication();
  }});
}

// SVG comes before Illustrator text, as other vector editors put it there:
// a NUL after the document, and more bytes after that, end it.
TEST_F(ClipboardCommands, PasteTakesSVGBeforeText) {
  RunDrawing({[] {
    SetDrawing({});
    kav::Path& path = ViewAt(0)->GetPath();
    const Drawing text({{{300, 300}, {310, 320}}}, false);
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='600pt' height='400pt' "
        "viewBox='0 0 600 400'><g><path d='M10 20L30 40'/></g></svg>";
    PutOnClipboard({{sample::IllustratorFormat(), BytesOf<kav::AIWriter>(text.path)},
                    {sample::SVGFormat(), svg + std::string("\0\0junk", 6)}});
    EXPECT_FALSE(Disabled(ID_EDIT_PASTE));
    ASSERT_TRUE(ChooseNow(ID_EDIT_PASTE));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(path.GetSubGroupCount(), 1);
    EXPECT_EQ(Shown(path.GetSubGroup(0)), "-o (10,20) (30,40)\n");

    PutOnClipboard(
        {{sample::SVGFormat(), "<svg xmlns='http://www.w3.org/2000/svg'><path d='M0'/>"}});
    ASSERT_TRUE(ChooseNow(ID_EDIT_PASTE));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "データ―形式が間違っています｡");
    EXPECT_EQ(path.GetSubGroupCount(), 1);
    sample::ExitApplication();
  }});
}

struct RefusedRow {
  const char* what;
  std::string bytes;
  const char* message;
};

// Data the readers refuse is reported and the document, its history and its
// selection stay as they were.
TEST_F(ClipboardCommands, RefusedDataChangesNothing) {
  const std::string tagged = BytesOf<kav::TagWriter>(Drawing({{{10, 10}, {50, 30}}}, true).path);
  std::string newer = tagged;
  newer[11] = char(kav::TagVersion + 1);  // the big-endian version after magic and reserved
  const RefusedRow rows[] = {
      {"a newer version", newer, "新しい形式なので読めません｡"},
      {"cut short", tagged.substr(0, tagged.size() - 9), "データ―形式が間違っています｡"},
  };
  for (const RefusedRow& row : rows) {
    SCOPED_TRACE(row.what);
    RunDrawing({[&] {
      SetDrawing({{{100, 100}, {300, 200}}});
      kav::Path& path = ViewAt(0)->GetPath();
      path.SetAllCurvesSelected(true);
      ViewAt(0)->Member().lastState.Take(path);
      kav::Path before;
      before.CopyAll(path);
      PutOnClipboard({{sample::LibraryFormat(), row.bytes}});
      ASSERT_TRUE(ChooseNow(ID_EDIT_PASTE));
      ASSERT_EQ(Messages().size(), 1u);
      EXPECT_EQ(Messages()[0], row.message);
      EXPECT_TRUE(Same(path, before));
      EXPECT_FALSE(ViewAt(0)->DrawingDocument().GetHistory().CanUndo());
      EXPECT_TRUE(ViewAt(0)->IsActive());
      sample::ExitApplication();
    }});
  }
}

// A view renders what it promised before it closes, and forgets its copy
// once another program takes the clipboard.
TEST_F(ClipboardCommands, OwnerRendersBeforeClosingAndForgetsWhenReplaced) {
  RunDrawing({[] {
    SetDrawing({{{100, 100}, {300, 200}}});
    ASSERT_TRUE(ChooseNow(ID_WINDOW_NEW));
    ASSERT_EQ(sample::Frames().Size(), 2u);
    sample::SampleView* second = ViewAt(1);
    second->GetPath().SetAllCurvesSelected(true);
    ASSERT_TRUE(ChooseNow(ID_EDIT_COPY, 1));
    EXPECT_EQ(GetClipboardOwner(), second->Handle());
    EXPECT_EQ(Shown(second->Member().clipboardPath), "so (100,100) (300,200)\n");
    PutOnClipboard({});
    EXPECT_EQ(Shown(second->Member().clipboardPath), "");

    ASSERT_TRUE(ChooseNow(ID_EDIT_COPY, 1));
    SendMessageA(sample::Frames().At(1)->Handle(), WM_CLOSE, 0, 0);
    Drain();
    ASSERT_EQ(sample::Frames().Size(), 1u);
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    EXPECT_EQ(ShownFrom<kav::TagReader>(ClipboardBytes(sample::LibraryFormat())),
              "so (100,100) (300,200)\n");
    EXPECT_EQ(ShownFrom<kav::AIReader>(ClipboardBytes(sample::IllustratorFormat())),
              "-o (100,100) (300,200)\n");
    EXPECT_EQ(ShownFromSVG(ClipboardBytes(sample::SVGFormat())), "-o (100,100) (300,200)\n");
    ASSERT_TRUE(ChooseNow(ID_EDIT_PASTE));
    EXPECT_EQ(ViewAt(0)->GetPath().GetCurveCount(), 2);
    sample::ExitApplication();
  }});
}

// While another program holds the clipboard open, copy and paste do
// nothing, and cut takes nothing away that it could not put there.
TEST_F(ClipboardCommands, ClipboardHeldByAnotherLeavesEverythingAsItWas) {
  RunDrawing({[] {
    SetDrawing({{{100, 100}, {300, 200}}});
    kav::Path& path = ViewAt(0)->GetPath();
    path.SetAllCurvesSelected(true);
    ViewAt(0)->Member().lastState.Take(path);
    kav::Path before;
    before.CopyAll(path);
    PutOnClipboard({{sample::IllustratorFormat(),
                     BytesOf<kav::AIWriter>(Drawing({{{1, 1}, {2, 2}}}, false).path)}});
    ASSERT_TRUE(OpenClipboard(nullptr));
    for (UINT id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE}) {
      SCOPED_TRACE(id);
      ASSERT_TRUE(ChooseNow(id));
      EXPECT_TRUE(Messages().empty());
      EXPECT_TRUE(Same(path, before));
      EXPECT_EQ(ViewAt(0)->Member().clipboardPath.GetCurveCount(), 0);
      EXPECT_FALSE(ViewAt(0)->DrawingDocument().GetHistory().CanUndo());
    }
    CloseClipboard();
    sample::ExitApplication();
  }});
}

// A folder of its own for each test's files.
struct Folder {
  Folder() {
    char name[] = "/tmp/kavrel-files.XXXXXX";
    path = mkdtemp(name);
  }
  ~Folder() {
    const std::string command = "rm -rf '" + path + "'";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "left " << path;
  }
  std::string operator/(const char* name) const { return path + '/' + name; }
  std::string path;
};

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

bool Exists(const std::string& name) {
  struct stat info;
  return stat(name.c_str(), &info) == 0;
}

// Every dialog answered with name, and what it was asked kept.
struct Dialogs {
  explicit Dialogs(std::string answer) : name(std::move(answer)) {
    headless::SetFileDialogHandler([this](const OPENFILENAMEW& record, bool isSave) {
      title = headless::ToUtf8(record.lpstrTitle);
      save = isSave;
      ++asked;
      return name;
    });
  }
  ~Dialogs() { headless::SetFileDialogHandler(nullptr); }
  std::string name, title;
  bool save = false;
  int asked = 0;
};

// A drawing wholly outside the page comes in at its top-left corner, with
// its curves unselected and the document's own deselected; undo takes it out.
TEST_F(FileCommands, ImportBringsAnOutsideDrawingToThePageCorner) {
  Folder folder;
  const Drawing outside({{{700, 500}, {800, 560}, {760, 600}}}, true);
  WriteFile(folder / "outside.ai", BytesOf<kav::AIWriter>(outside.path));
  RunDrawing({[&] {
    SetDrawing({{{100, 100}, {300, 200}}});
    kav::Path& path = ViewAt(0)->GetPath();
    path.SetAllCurvesSelected(true);
    ViewAt(0)->Member().lastState.Take(path);
    EXPECT_FALSE(Disabled(ID_FILE_IMPORT));
    Dialogs dialogs(folder / "outside.ai");
    ASSERT_TRUE(ChooseNow(ID_FILE_IMPORT));
    EXPECT_EQ(dialogs.title, "パスの読み込み");
    EXPECT_FALSE(dialogs.save);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Shown(path), "-o (100,100) (300,200)\n-o (0,0) (100,60) (60,100)\n");
    ASSERT_TRUE(ChooseNow(ID_EDIT_UNDO));
    EXPECT_EQ(Shown(path), "so (100,100) (300,200)\n");
    sample::ExitApplication();
  }});
}

// Export writes the drawing as text, lines ended by CR and nothing after
// them, to the name as typed; import reads the same curves back.
TEST_F(FileCommands, ExportThenImportGivesTheSameCurves) {
  Folder folder;
  RunDrawing({[&] {
    SetDrawing({});
    EXPECT_TRUE(Disabled(ID_FILE_EXPORT));
    SetDrawing({{{100, 100}, {300, 200}, {250, 300}}, {{10, 20}, {30, 40}}});
    kav::Path& path = ViewAt(0)->GetPath();
    path.GetCurve(0).SetClosed(true);
    path.GetCurve(0).GetKnot(1)->PullOut(kav::FPoint{340, 180}, true);
    ViewAt(0)->Member().lastState.Take(path);
    kav::Path drawing;
    drawing.CopyAll(path);
    {
      Dialogs dialogs(folder / "drawing");
      ASSERT_TRUE(ChooseNow(ID_FILE_EXPORT));
      EXPECT_EQ(dialogs.title, "パスの書き出し");
      EXPECT_TRUE(dialogs.save);
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(ViewAt(0)->DrawingDocument().GetHistory().CanUndo());
    const std::string text = ReadFile(folder / "drawing");
    EXPECT_EQ(text, BytesOf<kav::AIWriter>(path));
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_EQ(text.back(), '\r');
    EXPECT_FALSE(Exists(folder / "drawing.ai"));

    SetDrawing({});
    Dialogs dialogs(folder / "drawing");
    ASSERT_TRUE(ChooseNow(ID_FILE_IMPORT));
    EXPECT_TRUE(Messages().empty());
    // As far as the text carries them: the anchors, direction points and
    // closing of every curve.
    EXPECT_EQ(Shown(path), Shown(drawing));
    EXPECT_EQ(BytesOf<kav::AIWriter>(path), text);

    sample::ExitApplication();
  }});
}

// A name ending in .svg, in any case, is written and read as SVG; the
// drawing comes back with the same curves.
TEST_F(FileCommands, SVGFilesByTheirExtension) {
  Folder folder;
  RunDrawing({[&] {
    for (const char* name : {"drawing.svg", "DRAWING.SVG"}) {
      SCOPED_TRACE(name);
      SetDrawing({{{100, 100}, {300, 200}, {250, 300}}, {{10, 20}, {30, 40}}});
      kav::Path& path = ViewAt(0)->GetPath();
      path.GetCurve(0).SetClosed(true);
      path.GetCurve(0).GetKnot(1)->PullOut(kav::FPoint{340, 180}, true);
      ViewAt(0)->Member().lastState.Take(path);
      kav::Path drawing;
      drawing.CopyAll(path);
      {
        Dialogs dialogs(folder / name);
        ASSERT_TRUE(ChooseNow(ID_FILE_EXPORT));
      }
      EXPECT_TRUE(Messages().empty());
      EXPECT_EQ(ReadFile(folder / name), BytesOf<kav::SVGWriter>(drawing));

      SetDrawing({});
      Dialogs dialogs(folder / name);
      ASSERT_TRUE(ChooseNow(ID_FILE_IMPORT));
      EXPECT_TRUE(Messages().empty());
      EXPECT_EQ(Shown(ViewAt(0)->GetPath()), Shown(drawing));
    }
    // Text under an .svg name is read as SVG, and refused.
    WriteFile(folder / "text.svg", BytesOf<kav::AIWriter>(Drawing({{{1, 1}, {2, 2}}}, false).path));
    Dialogs dialogs(folder / "text.svg");
    ASSERT_TRUE(ChooseNow(ID_FILE_IMPORT));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "データ―形式が間違っています｡");
    sample::ExitApplication();
  }});
}

struct FileErrorRow {
  UINT command;
  const char* name;  // in the test's folder; "" cancels the dialog
  const char* message;
};

// File errors are told with their own message; a cancelled dialog says
// nothing. Either way the document and its history stay as they were, and
// a failed export leaves no file.
TEST_F(FileCommands, FileErrorsShowTheirMessageAndChangeNothing) {
  Folder folder;
  mkdir((folder / "folder").c_str(), 0700);
  const FileErrorRow rows[] = {
      {ID_FILE_IMPORT, "", ""},
      {ID_FILE_IMPORT, "missing.ai", "ファイルを開けませんでした｡"},
      {ID_FILE_IMPORT, "folder", "ファイルを開けませんでした｡"},
      {ID_FILE_IMPORT, "empty.ai", "データ―形式が間違っています｡"},
      {ID_FILE_EXPORT, "", ""},
      {ID_FILE_EXPORT, "no such folder/out.ai", "ファイルに作成できませんでした｡"},
      {ID_FILE_EXPORT, "/dev/full", "ファイルに書けませんでした｡"},
  };
  WriteFile(folder / "empty.ai", "");
  for (const FileErrorRow& row : rows) {
    SCOPED_TRACE(row.name);
    RunDrawing({[&] {
      SetDrawing({{{100, 100}, {300, 200}}});
      kav::Path& path = ViewAt(0)->GetPath();
      kav::Path before;
      before.CopyAll(path);
      const std::string name = !*row.name ? "" : *row.name == '/' ? row.name : folder / row.name;
      Dialogs dialogs(name);
      ASSERT_TRUE(ChooseNow(row.command));
      EXPECT_EQ(dialogs.asked, 1);
      if (*row.message) {
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], row.message);
      } else {
        EXPECT_TRUE(Messages().empty());
      }
      EXPECT_TRUE(Same(path, before));
      EXPECT_FALSE(ViewAt(0)->DrawingDocument().GetHistory().CanUndo());
      EXPECT_TRUE(ViewAt(0)->IsActive());
      if (row.command == ID_FILE_EXPORT && *row.name && *row.name != '/') {
        EXPECT_FALSE(Exists(name));
      }
      sample::ExitApplication();
    }});
  }
}

// Out of memory anywhere in an import: the drawing comes in whole, or not
// at all and the user is told.
TEST_F(FileCommands, ImportSurvivesExhaustedMemory) {
  Folder folder;
  WriteFile(
      folder / "in.ai",
      BytesOf<kav::AIWriter>(Drawing({{{10, 10}, {50, 30}}, {{70, 80}, {90, 95}}}, false).path));
  RunDrawing({[&] {
    SetDrawing({{{100, 100}, {300, 200}}});
    sample::SampleView* view = ViewAt(0);
    kav::Path& path = view->GetPath();
    history::History& history = view->DrawingDocument().GetHistory();
    kav::Path start;
    start.CopyAll(path);
    Dialogs dialogs(folder / "in.ai");
    const long failures = kavtest::ForEachFailingAllocation(
        [&] {
          while (history.CanUndo()) SendMessageA(view->Handle(), WM_COMMAND, ID_EDIT_UNDO, 0);
          ASSERT_TRUE(Same(path, start));
          Messages().clear();
        },
        [&] { SendMessageA(view->Handle(), WM_COMMAND, ID_FILE_IMPORT, 0); },
        [&](long k, bool) {
          SCOPED_TRACE(k);
          const bool done = path.GetCurveCount() == 3;
          EXPECT_TRUE(done || Same(path, start)) << Shown(path);
          EXPECT_TRUE(Same(view->Member().lastState, path));
          // Done, a failure after the step (a redraw, say) is still told.
          if (!done) {
            EXPECT_EQ(Messages().size(), 1u);
          }
        });
    EXPECT_GT(failures, 0);
    sample::ExitApplication();
  }});
}

}  // namespace

namespace {

// A paste into the window it was copied from would lie exactly on its
// source: it is stepped down and right, once more for each repeat.
TEST_F(ClipboardCommands, PasteOntoItsSourceIsSteppedOffIt) {
  RunDrawing({[] {
    SetDrawing({{{100, 100}, {200, 150}}});
    kav::Path& path = ViewAt(0)->GetPath();
    path.SetAllCurvesSelected(true);
    ViewAt(0)->Member().lastState.Take(path);
    ASSERT_TRUE(ChooseNow(ID_EDIT_COPY));
    ASSERT_TRUE(ChooseNow(ID_EDIT_PASTE));
    ASSERT_TRUE(ChooseNow(ID_EDIT_PASTE));
    EXPECT_EQ(Shown(path),
              "-o (100,100) (200,150)\n-o (110,110) (210,160)\nso (120,120) (220,170)\n");
    sample::ExitApplication();
  }});
}

// A file with a drawing's header and nothing usable under it imports
// nothing, says so, and takes no undo step.
TEST_F(FileCommands, ImportOfAFileWithoutPathsSaysSo) {
  Folder folder;
  WriteFile(folder / "empty.ai",
            "%!PS-Adobe-2.0 EPSF-1.2\r%%BoundingBox:0 0 600 400\r%%EndComments\r"
            "%%EndProlog\r%%BeginSetup\r%%EndSetup\r%%Trailer\r");
  RunDrawing({[&] {
    SetDrawing({{{100, 100}, {300, 200}}});
    kav::Path& path = ViewAt(0)->GetPath();
    kav::Path before;
    before.CopyAll(path);
    Dialogs dialogs(folder / "empty.ai");
    ASSERT_TRUE(ChooseNow(ID_FILE_IMPORT));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], u8"パスが見つかりませんでした｡");
    EXPECT_TRUE(Same(path, before));
    EXPECT_FALSE(ViewAt(0)->DrawingDocument().GetHistory().CanUndo());
    sample::ExitApplication();
  }});
}

std::string Title(std::size_t frame = 0) {
  return drawingtest::WindowText(sample::Frames().At(frame)->Handle());
}

// Save writes the tagged form with every flag; the title carries the file's
// name and a mark while changes are unsaved; open reads it back whole,
// selection included, as one undo step.
TEST_F(FileCommands, SaveAndOpenKeepTheDrawingWithItsSelection) {
  Folder folder;
  RunDrawing({[&] {
    SetDrawing({{{100, 100}, {300, 200}}, {{50, 60}, {70, 80}, {90, 60}}});
    kav::Path& path = ViewAt(0)->GetPath();
    path.SelectKnot(kav::SelectAdd, 1, 1);
    ViewAt(0)->Member().lastState.Take(path);
    kav::Path saved;
    saved.CopyAll(path);
    {
      Dialogs dialogs(folder / "drawing");  // the extension is added
      ASSERT_TRUE(ChooseNow(ID_FILE_SAVE));
      EXPECT_TRUE(dialogs.save);
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Title(), "drawing.kvl:1 (100%)");
    kav::Path read;
    const std::string bytes = ReadFile(folder / "drawing.kvl");
    kav::ReadBytes<kav::TagReader>(read, bytes.data(), int(bytes.size()));
    // The tagged form holds points as fractions of the page in 8.24 fixed
    // point; the selection comes back exactly.
    EXPECT_EQ(Shown(read), Shown(saved));
    EXPECT_TRUE(read.GetCurve(1).IsKnotSelected(1));
    EXPECT_FALSE(read.GetCurve(1).IsKnotSelected(0));

    // A change marks the title; selecting alone does not.
    ASSERT_TRUE(ChooseNow(ID_EDIT_SELECT_ALL));
    EXPECT_EQ(Title(), "drawing.kvl:1 (100%)");
    ASSERT_TRUE(ChooseNow(ID_PATH_MIRROR_H));
    EXPECT_EQ(Title(), "drawing.kvl*:1 (100%)");
    {
      Dialogs dialogs(folder / "drawing.kvl");
      // Asked first whether to save the changes: no.
      headless::SetMessageBoxHandler([](const headless::MessageBoxCall& call) {
        Messages().push_back(call.text);
        EXPECT_EQ(call.type, UINT(MB_YESNOCANCEL | MB_ICONQUESTION));
        return IDNO;
      });
      ASSERT_TRUE(ChooseNow(ID_FILE_OPEN));
    }
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], u8"drawing.kvl の変更を保存しますか?");
    EXPECT_TRUE(Same(path, read)) << Shown(path);
    EXPECT_EQ(Title(), "drawing.kvl:1 (100%)");
    // The mirrored drawing is one undo away.
    ASSERT_TRUE(ChooseNow(ID_EDIT_UNDO));
    EXPECT_NE(Shown(path), Shown(saved));
    EXPECT_EQ(Title(), "drawing.kvl*:1 (100%)");
    sample::ExitApplication();
  }});
}

// What is not a drawing the editor can read is refused with the message for
// its code, and the document stays as it was: text, a drawing cut short, one
// of a newer version of the form.
TEST_F(FileCommands, OpenOfWhatCannotBeReadChangesNothing) {
  const Drawing drawing({{{10, 10}, {50, 30}}}, true);
  const std::string whole = BytesOf<kav::TagWriter>(drawing.path);
  std::string newer = whole;
  newer[11] = 1;  // the version after the magic and the reserved word
  struct Row {
    const char* name;
    std::string bytes;
    const char* message;
  };
  const Row rows[] = {
      {"text", "not a drawing at all", u8"データ―形式が間違っています｡"},
      {"cut short", whole.substr(0, whole.size() / 2), u8"データ―形式が間違っています｡"},
      {"newer", newer, u8"新しい形式なので読めません｡"},
  };
  Folder folder;
  RunDrawing({[&] {
    SetDrawing({{{100, 100}, {300, 200}}});
    kav::Path& path = ViewAt(0)->GetPath();
    kav::Path before;
    before.CopyAll(path);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      WriteFile(folder / "bad.kvl", row.bytes);
      Messages().clear();
      Dialogs dialogs(folder / "bad.kvl");
      ASSERT_TRUE(ChooseNow(ID_FILE_OPEN));
      ASSERT_EQ(Messages().size(), 1u);
      EXPECT_EQ(Messages()[0], row.message);
      EXPECT_TRUE(Same(path, before));
      EXPECT_FALSE(ViewAt(0)->DrawingDocument().GetHistory().CanUndo());
      EXPECT_EQ(Title().find(".kvl"), std::string::npos);
    }
    sample::ExitApplication();
  }});
}

// Closing a window that would lose changes asks first: cancel keeps it,
// yes saves and closes; the last view of a document is the one that asks.
TEST_F(FileCommands, ClosingWithUnsavedChangesAsks) {
  Folder folder;
  std::unique_ptr<Dialogs> dialogs;
  int answer = IDCANCEL;
  RunDrawing({[&] {
    SetDrawing({{{100, 100}, {300, 200}}});
    ASSERT_TRUE(ChooseNow(ID_EDIT_SELECT_ALL));
    ASSERT_TRUE(ChooseNow(ID_PATH_MIRROR_V));
    ASSERT_TRUE(ChooseNow(ID_WINDOW_NEW));
    ASSERT_EQ(sample::Frames().Size(), 2u);
    headless::SetMessageBoxHandler([&](const headless::MessageBoxCall& call) {
      Messages().push_back(call.text);
      return answer;
    });
    // One of two views closes without a question.
    SendMessageA(sample::Frames().At(1)->Handle(), WM_CLOSE, 0, 0);
    Drain();
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(sample::Frames().Size(), 1u);
    SendMessageA(sample::Frames().At(0)->Handle(), WM_CLOSE, 0, 0);
    Drain();
    EXPECT_EQ(Messages().size(), 1u);
    ASSERT_EQ(sample::Frames().Size(), 1u);  // cancelled
    answer = IDYES;
    dialogs = std::make_unique<Dialogs>(folder / "kept.kvl");
    // The loop, not a drain here, must see the end of the program.
    ASSERT_TRUE(Choose(ID_APP_EXIT));
  }});
  dialogs.reset();
  EXPECT_EQ(Messages().size(), 2u);
  EXPECT_FALSE(ReadFile(folder / "kept.kvl").empty());
}

}  // namespace
