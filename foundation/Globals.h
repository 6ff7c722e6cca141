// Program-wide state of the foundation. The error convention is used by every
// routine, so its few cells keep their plain names; the rest is grouped in one
// record per concern, whose member initializers are its start-up values, so
// that a reset is an assignment of {}. Each later subsystem keeps its own
// state grouped in records of its own.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// Extended values are the x87 80-bit format.
using Extended = long double;
static_assert(sizeof(Extended) >= 10 && std::numeric_limits<Extended>::digits == 64,
              "ZOL needs the x87 80-bit extended type as long double");

// Texts are Windows-1252 bytes of at most this many characters.
constexpr size_t kMaxShortString = 255;
constexpr size_t kMaxNameLength = 30;
// An argument of a message is taken whole up to this many bytes: a path as
// long as the system lets a user name (4096 bytes with its closing NUL) with a
// line of text around it. A message that names a file must name all of it, or
// a file deep in a folder reads as the folder; only text from a damaged file
// could be longer.
constexpr size_t kMaxParamLength = 4096 + kMaxShortString;

// ---- The error convention ----

// The pending error: 0 none; a positive message number; 100 a text already
// composed in MessageText; 58 the user cancelled; negative a warning whose
// text is in MessageText.
inline int32_t ErrCode = 0;
// The pending error is a failure (a warning is not).
inline bool Failed() { return ErrCode > 0; }
// The arguments %%1 to %%4 of the pending message (slot 0 is unused), each
// stored whole: GetMessageText alone limits what it takes of them.
inline std::array<std::string, 5> ErrParam;
inline std::string MessageText;
// The help topic that the next message box offers; reset after every box.
inline int32_t HelpContextId = 0;
// The user's pending cancel request (Esc or an Abort button).
inline bool CancelFlag = false;
// 1 when the last NewHandle failed.
inline int32_t MemoryErrorReported = 0;
// The values of string variables: value n is entry n (1-based); entry 1 is "??".
// Grown and cleared only through StringValues.h, which keeps an index of it.
inline std::vector<std::string> StringConstList{"??"};

// ---- Hooks that later subsystems install at start-up ----

// A document-level reset leaves them alone: they belong to the program, not
// to a document.
struct FoundationHooksRec {
  // Called with true just before a message box opens and with false after it
  // closed. The main window uses it to keep ActiveChild at none while a box
  // is up, since window events keep running then.
  void (*MessageBoxHook)(bool boxOpen) = nullptr;
  // Called when a cancel request becomes ErrCode 58: the compiler sets the
  // append point of the current problem's equation list (LastEquation) to
  // none.
  void (*CancelCompileHook)() = nullptr;
  // Runs a macro file as the interpreter does (the outcome in ErrCode); the
  // documents install it at start-up. Unset, nothing runs.
  void (*MacroFileRunner)(const std::filesystem::path& fileName, bool terminate) = nullptr;
  // Called once as each calculation ends (CalculationSpan), whatever started
  // it: the plots read again the tables their curves follow.
  void (*CalculationEndHook)() = nullptr;
};
inline FoundationHooksRec FoundationHooks;

// ---- Numbers and their conventions ----

struct NumberConventionsRec {
  char DecimalSeparator = '.';
  char ArgSeparator = ',';
  char EquationSeparator = ';';
  // The decimal separator of the text being read.
  char SourceDecimalSeparator = '.';
  // The locale's decimal separator at start-up, before any change.
  char StartDecimalSeparator = '.';
  // Significant digits of the automatic display format.
  int32_t AutoFormatDigits = 4;
  // The display format of values inside messages (STRING$, ERROR texts),
  // packed as style + 256 x digits; set by whoever composes such a text.
  // Starts as automatic (style 3) with 4 digits.
  int32_t DefaultDisplayFormat = 3 + 256 * 4;
  // The imaginary unit of complex mode ('i' or 'j') and the polar-form symbol.
  char ImaginaryUnit = 'i';
  char PolarSymbol = '<';
};
inline NumberConventionsRec Numbers;

// ---- The program's files and limits, set at start-up ----

struct ProgramFilesRec {
  // The program file itself; a distributable program carries its documents
  // and defaults at its end. Empty when unknown (tests), and then not
  // examined.
  std::filesystem::path ProgramFileName;
  // The folder of the program's data files (ZOL.DFT, UNITS.TXT, USERLIB/,
  // ...): resources/ in the build tree, the executable's own folder when
  // installed.
  std::filesystem::path ProgramDir;
  // Where the per-user files go (stored defaults, ZOL_DFLT.DVI, ZOL.DIR,
  // ZOL.FNL, ZOL.NWM): ProgramDir when it is writable, else the user's
  // configuration folder.
  std::filesystem::path UserDir;
  // The per-user defaults file can be written: the Store buttons, the recent
  // files and the remembered folders depend on it.
  bool ProgramDirWritable = false;
  // The default variable information file read at start-up.
  std::filesystem::path DefaultDviPath;
  // The remembered folders of ZOL.DIR: the default file folder, the
  // additional user library folder and the macro folder (empty when not set).
  std::vector<std::filesystem::path> FolderList;
  // Remembered folders through which bare file names are looked up.
  std::vector<std::filesystem::path> SearchDirList;
  // The program's copy of its distributable trailer; empty unless
  // DistributableMode.
  std::vector<uint8_t> StdAloneInfo;
  // The version written into document headers.
  std::string VersionString = "6.111";
  // Variables per problem.
  int32_t MaxVariables = 10000;
};
inline ProgramFilesRec Program;

// ---- Run state ----

struct RunStateRec {
  // Started with a macro file: no dialogs, message boxes are logged.
  bool SilentMode = false;
  // Nobody can see a window (the program runs without a display): every box
  // goes to the error stream and takes the answer that changes least.
  bool UnattendedRun = false;
  // The program file carries a distributable trailer.
  bool DistributableMode = false;
  // The embedded document of a distributable program in use, 1 to 5.
  int32_t DocumentIndex = 1;
  // Macro lines are being executed; the macro window records commands.
  bool MacroRunning = false;
  bool MacroRecording = false;
  // Arguments of the macro about to run: "%%n" in a line stands for entry n
  // (from 1). None while no caller gave any.
  std::optional<std::vector<std::string>> MacroArguments;
  // The command being run came through DDE.
  bool DDEMode = false;
  // The document equals its file.
  bool DocumentSaved = true;
  // The equations are compiled and unchanged since.
  bool CompiledOK = false;
  // A solution of the current problem exists; a solve was attempted.
  bool SolutionAvailable = false;
  bool ResidualsAvailable = false;
  // Library files are being loaded.
  bool LoadingLibrary = false;
  // A modeless editing dialog is open.
  bool DialogOpen = false;
  // Tick count of the last error beep.
  uint32_t LastBeepTime = 0;
  // The user's abort poll and the busy cursor.
  int32_t LastAbortPoll = -999;
  bool BusyCursorShown = false;
  int32_t LastCursorSwitch = 0;
};
inline RunStateRec RunState;

// ---- Printing ----

struct PrintStateRec {
  // Output goes to the printer or the preview; a print preview is up.
  bool Printing = false;
  bool PreviewActive = false;
  // Drawing goes to the preview page; the print engine sets and clears it.
  bool PreviewMode = false;
  // Pixels per inch of the output device, which the font sizes follow.
  int32_t PrintPixelsPerInch = 96;
};
inline PrintStateRec PrintState;

// ---- The open document ----

// The main window's document: its file, the recently used files of the File
// menu and the auto-save copy. Paths keep the user's own spelling.
struct MainDocumentRec {
  // The open document's full name; empty while untitled.
  std::filesystem::path DocumentName;
  // Recently used documents, oldest first.
  std::vector<std::filesystem::path> RecentFiles;
  // The auto-save copy last written; empty when none.
  std::filesystem::path AutoSaveName;
  // Exit has begun: the program is ending.
  bool Exiting = false;
};
inline MainDocumentRec MainDocument;

// ---- Display ----

struct DisplayMetricsRec {
  // Average character width and line height in pixels of the normal display
  // font.
  int32_t DisplayCharWidth = 8;
  int32_t DisplayLineHeight = 16;
  // The face and point size of the screen fonts, chosen from the preferences.
  std::string DisplayFontName = "Arial";
  int32_t DisplayFontSize = 10;
};
inline DisplayMetricsRec DisplayMetrics;

// ---- Calculation state ----

// Set by the commands and the solver's drivers, read by the windows.
struct CalculationStateRec {
  // A minimisation or maximisation is running.
  bool MinMaxMode = false;
  // An uncertainty propagation is under way; table values carry
  // uncertainties.
  bool UncertaintyMode = false;
  bool WithUncertainties = false;
  // A quiet calculation started by a diagram button.
  bool QuietCalculation = false;
  // Unknowns minus equations of the last statistics of a problem.
  int32_t DegreesOfFreedom = 0;
  // The Diagram-window option of the Solve Table dialog.
  bool DiagramWindowOption = true;
  // Stop a table run at a warning (Solve Table dialog).
  bool StopOnWarningOption = true;
  // A table run updates the guesses.
  bool UpdateGuessesOption = true;
  // The table run being solved (0 outside table runs), and the first and
  // last run of the Parametric table's run range while a table is solved;
  // DoExport appends a line for every run after FirstRun.
  int32_t CurrentRun = 0;
  int32_t FirstRun = 0;
  int32_t LastRun = 0;
  // The user asked for the diagnostics window of the last compile or solve.
  bool DebugRequested = false;
  // A trigonometric or property function was evaluated: the angle and
  // property units matter, and the Solution window shows the unit settings.
  bool TrigFunctionsUsed = false;
  // Plot curves that follow their tables re-read them when the plot window
  // is next activated.
  bool PlotRefreshPending = false;
};
inline CalculationStateRec Calc;

// Resets the foundation's state to its start-up values, the settings as
// before the defaults file is read.
void ResetFoundationState();
// Uninstalls the services that windows install (the macro window's lines,
// the tables, the progress source, the warnings view), as before any window
// exists.
void ResetFoundationServices();
