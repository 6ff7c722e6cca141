// State of the main window that the rest of the program reads: whether a
// calculation runs, the remembered folders and the recent documents.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct MainWindowStateRec {
  // A calculation command of the main window is running. Commands that would
  // start another calculation or clear, open or close the document refuse to
  // run meanwhile, and Esc becomes a cancel request.
  bool Calculating = false;
  // How many calculations are running, nested ones included. While it is
  // above 0 the idle turns that the progress box lets through leave
  // Calculating alone.
  int32_t CalculationDepth = 0;
  // When the outermost calculation running began.
  std::chrono::steady_clock::time_point CalculationStart;
  // The program's title: "ZOL", or "ZOL(n)" for the n-th running copy.
  std::string WindowTitle = "ZOL";
  // The program's help file, chosen by the user's language.
  std::filesystem::path ApplicationHelpFile;
  // Whether the last search command was Find or Replace.
  bool LastSearchFind = false;
  bool LastSearchReplace = false;
  // The user ticked "Do not show this dialog next time" in the second-copy
  // question; the main window's creation then writes ZOL.NWM.
  bool NoMultWarning = false;
  // The textbook file found by the scan or chosen by Load Textbook.
  std::filesystem::path TextbookFile;
  // The textbook menu, which the main window installs.
  void (*AddTextBookMenuHook)() = nullptr;
};
inline MainWindowStateRec MainWindowState;

// What the frame's dialogs keep from one showing to the next.
struct FrameDialogsRec {
  // The Constants dialog's outer size and first three column widths; the
  // first showing scales the design sizes to the screen.
  bool ConstantDlgShownBefore = false;
  int32_t ConstantDlgWidth = 0, ConstantDlgHeight = 0;  // 0: never set
  std::array<int32_t, 3> ConstantColumnWidths{100, 280, 95};
  // The page the Tolerances dialog showed last.
  int32_t LastTolerancePage = 0;
};
inline FrameDialogsRec FrameDialogs;

// Marks a calculation for as long as it lives; every calculation command,
// Min/Max included, runs inside one.
class CalculationScope {
 public:
  CalculationScope();
  ~CalculationScope();
  CalculationScope(const CalculationScope&) = delete;
  CalculationScope& operator=(const CalculationScope&) = delete;
};

inline bool CalculationRunning() { return MainWindowState.CalculationDepth > 0; }

// Reads FolderList (documents, user library, macros) from File (ZOL.DIR); a
// missing file or one of fewer than two lines leaves three empty folders.
void LoadFolderList(const std::filesystem::path& file);

// Reads the lines of a plain text file (CR LF or LF line ends); false when it
// cannot be read.
bool ReadTextLines(const std::filesystem::path& file, std::vector<std::string>& lines);

