// The application: its instance, its open frames, the making of document
// windows, the status text, error boxes, and the message loop of WinMain.
#pragma once

#include "framework/frame_array.h"
#include "platform/win32api.h"

namespace sample {

class Document;
class Frame;
class View;

// What the program's documents and views are made of; the drawing editor
// sets its own, the framework's base classes serve when nothing is set.
struct DocumentKind {
  Document* (*newDocument)() = nullptr;
  View* (*newView)() = nullptr;
};
void SetDocumentKind(const DocumentKind& kind);

HINSTANCE Instance();
FrameArray& Frames();

// A new frame and view on the document, or on a new one when document is
// null. Returns the frame, not yet shown, or null when its window could not
// be made (then nothing of it is left).
Frame* CreateDocumentWindow(Document* document);
// Destroys every frame; the last one ends the message loop.
void ExitApplication();
// Asks each document's view whether the program may end (unsaved changes).
bool QueryExit();

// SendMessageA to the view of every frame.
void SendToEveryView(UINT message, WPARAM wParam, LPARAM lParam);
// PostMessageA to every frame.
void PostToEveryFrame(UINT message, WPARAM wParam, LPARAM lParam);

// Shows the text of a string (up to its first line feed) in a status bar;
// nothing happens when the id is the one that bar shows already.
void ShowStatusText(HWND statusBar, UINT stringId);
// A status bar that goes: its window handle may come again.
void ForgetStatusBar(HWND statusBar);
// An error box owned by the window with caption string IDS_CAPTION.
void ShowErrorMessage(HWND owner, UINT stringId);

// WinMain's work: the first document window, the message loop with the
// accelerators and the idle toolbar update. Returns WM_QUIT's code, or 0
// when the first window could not be made.
int Run(HINSTANCE instance, int showCommand);

}  // namespace sample
