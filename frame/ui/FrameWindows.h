// The main window and the dialogs made with it, as the other windows reach
// them. Each is set when its window is made and cleared when it goes; no
// reset touches them, since the windows own themselves.
#pragma once

#include <functional>
#include <string>

class TAddHelpDlg;
class TFindDialog;
class TFuncInfoDlg;
class TReplaceDialog;
class TZOL_D;

// The Residuals window's own search, which its window installs: Text, from
// the line after the last one found (FromCursor) or from the top, whole word
// and letter case as asked. It may clear FirstSearch.
using ResidualsFindFn = std::function<void(const std::string& text, bool fromCursor, bool& firstSearch,
                                           bool wholeWord, bool matchCase)>;

struct FrameWindowsRec {
  // The main window of the program.
  TZOL_D* ZOL_D = nullptr;
  TAddHelpDlg* AddHelpDlg = nullptr;
  // The dialog made at start-up.
  TFuncInfoDlg* FuncInfoDlg = nullptr;
  // The two search dialogs of the program, made with the main window.
  TFindDialog* FindDialog = nullptr;
  TReplaceDialog* ReplaceDialog = nullptr;
  ResidualsFindFn ResidualsFind;
};
inline FrameWindowsRec FrameWindows;
