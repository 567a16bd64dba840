// The two common controls the editor uses: the toolbar and the status bar.
#pragma once

#include "platform/native/user.h"

// Gives the class names, style bits, message numbers and records a window needs to create a
// toolbar or a status bar and talk to it through window messages.
#define TOOLBARCLASSNAMEA "ToolbarWindow32"
#define STATUSCLASSNAMEA "msctls_statusbar32"

#define CCS_TOP 0x00000001L
// Holds the CCS_TOP bit as well (3 = 2 + 1), so a test with & CCS_TOP is true for both; compare
// the two low bits together to tell them apart.
#define CCS_BOTTOM 0x00000003L
#define TBSTYLE_BUTTON 0x00
#define TBSTYLE_SEP 0x01
#define TBSTYLE_CHECK 0x02
#define TBSTYLE_GROUP 0x04
#define TBSTYLE_CHECKGROUP (TBSTYLE_GROUP | TBSTYLE_CHECK)
#define TBSTYLE_TOOLTIPS 0x0100
#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08

#define TB_ENABLEBUTTON (WM_USER + 1)
#define TB_CHECKBUTTON (WM_USER + 2)
#define TB_PRESSBUTTON (WM_USER + 3)
#define TB_ISBUTTONENABLED (WM_USER + 9)
#define TB_ISBUTTONCHECKED (WM_USER + 10)
#define TB_SETSTATE (WM_USER + 17)
#define TB_GETSTATE (WM_USER + 18)
#define TB_ADDBITMAP (WM_USER + 19)
#define TB_ADDBUTTONSA (WM_USER + 20)
#define TB_ADDBUTTONS TB_ADDBUTTONSA
#define TB_GETBUTTON (WM_USER + 23)
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_COMMANDTOINDEX (WM_USER + 25)
#define TB_GETITEMRECT (WM_USER + 29)
#define TB_BUTTONSTRUCTSIZE (WM_USER + 30)
#define TB_AUTOSIZE (WM_USER + 33)

// SB_SETTEXTA and TB_ENABLEBUTTON are both WM_USER + 1: the number has a meaning only together
// with the class of the window that receives it.
#define SB_SETTEXTA (WM_USER + 1)
#define SB_GETTEXTA (WM_USER + 2)
#define SB_GETTEXTLENGTHA (WM_USER + 3)

typedef std::uintptr_t DWORD_PTR;

// A toolbar with TBSTYLE_TOOLTIPS asks its parent for a button's tip.
#define TTN_GETDISPINFOA (0u - 520u)
// Unsigned subtraction wraps, so with a 32-bit unsigned this is 4294966766, not a negative number.
#define TTN_GETDISPINFOW (0u - 530u)
typedef struct tagNMTTDISPINFOA {
  NMHDR hdr;
  LPSTR lpszText;
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
} NMTTDISPINFOA;
typedef struct tagNMTTDISPINFOW {
  NMHDR hdr;
  LPWSTR lpszText;
  WCHAR szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
} NMTTDISPINFOW;

// The six reserved bytes bring the first part to 16 bytes, so with 4-byte ints a pointer-sized
// dwData follows without hidden padding.
typedef struct _TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  BYTE bReserved[6];
  DWORD_PTR dwData;
  INT_PTR iString;
} TBBUTTON, *LPTBBUTTON;

typedef struct tagTBADDBITMAP {
  HINSTANCE hInst;
  UINT_PTR nID;
} TBADDBITMAP;

void InitCommonControls();
HWND CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id);
HWND CreateStatusWindowW(LONG style, LPCWSTR text, HWND parent, UINT id);
