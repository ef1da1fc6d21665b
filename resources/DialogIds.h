// Ids of the module's dialog templates, their controls and their icons, for
// the resource script and for the code that runs the dialogs. Preprocessor
// names, because the resource compiler reads this file too.
#pragma once

#define IDD_ABOUT 100
#define IDD_SAVE_STYLE 120
#define IDD_DELETE_STYLE 121
#define IDD_NEW_FOLDER 123
#define IDD_BRUSH 124
#define IDD_LOAD_DEFAULT_BRUSHES 125
#define IDD_REPLACE_STYLE 126

// The icons of the confirmations (ICON resources; bitmaps of the same ids are
// other resources).
#define IDI_CONFIRM 122
#define IDI_REPLACE 126

// Save the current style (120).
#define IDC_SAVE_NEW_FOLDER 3
#define IDC_SAVE_FOLDER_LIST 1000
#define IDC_SAVE_STYLE_NAME 1001
// Delete the current style (121): texts formatted with the style and folder.
#define IDC_DELETE_STYLE_TEXT 1003
#define IDC_DELETE_FOLDER_TEXT 1000
// Name of a new folder (123).
#define IDC_NEW_FOLDER_NAME 1003
// Load or save a brush (124); the dialog ends with the id of the button.
#define IDC_BRUSH_SAVE 1005
#define IDC_BRUSH_LOAD 1006
#define IDC_BRUSH_LOAD_DEFAULTS 1007
#define IDC_BRUSH_NAME 1003
#define IDC_BRUSH_PICTURE 1008
// Confirm loading the default brushes (125).
#define IDC_DEFAULT_BRUSHES_TEXT 1002
// Confirm replacing a style (126): the text formatted with the style name.
#define IDC_REPLACE_STYLE_TEXT 1002
