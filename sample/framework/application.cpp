#include "framework/application.h"

#include <algorithm>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "framework/document.h"
#include "framework/frame.h"
#include "framework/language.h"
#include "framework/messages.h"
#include "framework/view.h"
#include "render/shutdown.h"
#include "resources/ids.h"

namespace sample {

namespace {

HINSTANCE instance = nullptr;
std::unique_ptr<FrameArray> frames;
DocumentKind kind;
// The id each status bar shows: every frame's bar follows its own view, so
// a hint shown in one frame does not leave another's stale.
std::map<HWND, UINT> lastStatusText;

Document* NewDocument() { return kind.newDocument ? kind.newDocument() : new Document; }
View* NewView() { return kind.newView ? kind.newView() : new View; }

}  // namespace

void SetDocumentKind(const DocumentKind& newKind) { kind = newKind; }

HINSTANCE Instance() { return instance; }

FrameArray& Frames() {
  if (!frames) frames = std::make_unique<FrameArray>();
  return *frames;
}

Frame* CreateDocumentWindow(Document* document) {
  auto* frame = new Frame;
  View* view = NewView();
  Frames().Add(frame);
  frame->SetView(view);
  view->SetFrame(frame);
  if (!document) {
    document = NewDocument();
    document->Initialize();  // a document that could not set up still gets its window
  }
  view->AttachDocument(document);
  if (frame->CreateFrameWindow()) return frame;
  if (frame->Handle()) {
    frame->Destroy();  // its WM_NCDESTROY takes it off the list and deletes it
  } else {
    Frames().Remove(frame);
    delete frame;
  }
  return nullptr;
}

// Each document is asked once, through its first view, before anything goes.
bool QueryExit() {
  std::vector<Document*> asked;
  for (Frame* frame : Frames().Snapshot()) {
    View* view = frame->GetView();
    if (!view || !view->GetDocument()) continue;
    Document* document = view->GetDocument();
    if (std::find(asked.begin(), asked.end(), document) != asked.end()) continue;
    asked.push_back(document);
    if (!view->QueryClose(true)) return false;
  }
  return true;
}

void ExitApplication() {
  while (!Frames().Empty()) {
    Frame* first = Frames().First();
    if (!first->Destroy()) Frames().Remove(first);  // never loop on a dead window
  }
}

void SendToEveryView(UINT message, WPARAM wParam, LPARAM lParam) {
  for (Frame* frame : Frames().Snapshot()) {
    View* view = frame->GetView();
    if (view && view->Handle()) view->Send(message, wParam, lParam);
  }
}

void PostToEveryFrame(UINT message, WPARAM wParam, LPARAM lParam) {
  for (Frame* frame : Frames().Snapshot())
    if (frame->Handle()) frame->Post(message, wParam, lParam);
}

void ShowStatusText(HWND statusBar, UINT stringId) {
  const auto shown = lastStatusText.find(statusBar);
  const UINT last = shown == lastStatusText.end() ? 0 : shown->second;
  if (stringId == last) return;
  try {
    lastStatusText[statusBar] = stringId;
  } catch (const std::bad_alloc&) {
    return;  // shown again next time
  }
  // Wide text, so that the Japanese strings survive every system code page.
  WCHAR text[256] = {0};
  if (stringId != 0 && LoadText(stringId, text, 255) <= 0) text[0] = 0;
  for (WCHAR* c = text; *c; ++c) {
    if (*c == '\n') {
      *c = 0;
      break;
    }
  }
  if (statusBar) SendMessageW(statusBar, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void ForgetStatusBar(HWND statusBar) { lastStatusText.erase(statusBar); }

void ShowErrorMessage(HWND owner, UINT stringId) {
  WCHAR caption[100] = {0};
  WCHAR text[255] = {0};
  LoadText(IDS_CAPTION, caption, 99);
  LoadText(stringId, text, 254);
  MessageBoxW(owner, text, caption, MB_ICONERROR);
}

int Run(HINSTANCE newInstance, int showCommand) {
  instance = newInstance;
  lastStatusText.clear();
  frames = std::make_unique<FrameArray>();
  Frame* first = CreateDocumentWindow(nullptr);
  if (!first) {
    frames.reset();
    return 0;
  }
  first->Show(showCommand);
  HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_MAIN));
  MSG message{};
  // The idle step runs once each time the queue runs empty after other
  // messages: the toolbar updates it posts would otherwise wake WaitMessage
  // at once, and the loop would never rest.
  bool idleDone = false;
  for (;;) {
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message != UM_UPDATETOOLBAR) idleDone = false;
      if (accelerators && TranslateAcceleratorA(message.hwnd, accelerators, &message)) continue;
      if (message.message == WM_QUIT) break;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    } else if (!idleDone) {
      PostToEveryFrame(UM_UPDATETOOLBAR, 0, 0);
      idleDone = true;
    } else {
      WaitMessage();
    }
  }
  kav::ReleaseSharedResources();
  frames.reset();
  return static_cast<int>(message.wParam);
}

}  // namespace sample
