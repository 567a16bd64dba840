// Identifiers of the editor's resources and commands, shared by the
// resource script and the code.
#pragma once

#define IDR_MAIN 128  // menu, accelerator table and icon

#define ID_FILE_NEW 40001
#define ID_FILE_CLOSE 40002
#define ID_FILE_IMPORT 40003
#define ID_FILE_EXPORT 40004
#define ID_APP_EXIT 40005
#define ID_FILE_OPEN 40006
#define ID_FILE_SAVE 40007
#define ID_FILE_SAVE_AS 40008

#define ID_EDIT_UNDO 40030
#define ID_EDIT_REDO 40031
#define ID_EDIT_CUT 40032
#define ID_EDIT_COPY 40033
#define ID_EDIT_PASTE 40034
#define ID_EDIT_SELECT_ALL 40035
#define ID_EDIT_DESELECT 40036
#define ID_EDIT_DELETE 40037

#define ID_PATH_MIRROR_H 40050
#define ID_PATH_MIRROR_V 40051
#define ID_PATH_GROUP 40052
#define ID_PATH_UNGROUP 40053

#define ID_TOOL_PEN 40060
#define ID_TOOL_MOVE 40061
#define ID_TOOL_ADD_POINT 40062
#define ID_TOOL_DELETE_POINT 40063
#define ID_TOOL_CONVERT 40064
#define ID_TOOL_CUT 40065
#define ID_TOOL_RECTANGLE 40066
#define ID_TOOL_ELLIPSE 40067
#define ID_TOOL_SELECT_POINTS 40068

#define ID_ZOOM_25 40090
#define ID_ZOOM_50 40091
#define ID_ZOOM_75 40092
#define ID_ZOOM_100 40093
#define ID_ZOOM_200 40094
#define ID_ZOOM_400 40095
#define ID_ZOOM_IN 40096
#define ID_ZOOM_OUT 40097
#define ID_ZOOM_ACTUAL 40098
#define ID_ZOOM_FIT 40099

#define ID_DRAW_LINES 40120
#define ID_DRAW_FILL 40121
#define ID_DRAW_CLEAR 40122

#define ID_VIEW_CLIP 40151
#define ID_VIEW_HIDE_UNSELECTED 40152
#define ID_VIEW_ARROWS 40153

#define ID_WINDOW_NEW 40180
#define ID_OPTION_CUT_AT_SEAMS 40210

// Toolbar bitmaps: the tools in command order, then group, ungroup, draw, fill.
#define IDB_TOOL_PEN 210
#define IDB_TOOL_MOVE 211
#define IDB_TOOL_ADD_POINT 212
#define IDB_TOOL_DELETE_POINT 213
#define IDB_TOOL_CONVERT 214
#define IDB_TOOL_CUT 215
#define IDB_TOOL_RECTANGLE 216
#define IDB_TOOL_ELLIPSE 217
#define IDB_TOOL_SELECT_POINTS 218
#define IDB_PATH_GROUP 230
#define IDB_PATH_UNGROUP 231
#define IDB_DRAW_LINES 232
#define IDB_DRAW_FILL 233

// Cursors of the tool conditions.
#define IDC_PEN_JOIN 250
#define IDC_PEN 251
#define IDC_PEN_ADD 252
#define IDC_PEN_DELETE 253
#define IDC_MOVE 254
#define IDC_MOVE_DIRECTION 255
#define IDC_MOVE_JOIN 256
#define IDC_PEN_BREAK 257
#define IDC_CONVERT 258
#define IDC_CUT 259
#define IDC_CONVERT_DIRECTION 260
#define IDC_SELECT_ALL_KNOTS 261
#define IDC_DESELECT_KNOTS 262
#define IDC_ALTERNATE_KNOTS 263

// Strings.
#define IDS_CAPTION 60000
#define IDS_IMPORT_TITLE 60001
#define IDS_IMPORT_FILTER 60002
#define IDS_EXPORT_TITLE 60003
#define IDS_EXPORT_FILTER 60004
#define IDS_OPEN_TITLE 60005
#define IDS_DOCUMENT_FILTER 60006
#define IDS_SAVE_TITLE 60007
#define IDS_NO_PATHS 60054
#define IDS_SAVE_CHANGES 60060  // "%s" stands for the document's name

// The languages of the menus and strings (primary language ids).
#define KAV_LANG_JAPANESE 0x11
#define KAV_LANG_ENGLISH 0x09
