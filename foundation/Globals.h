// Program-wide state of the foundation. The error convention is used by every
// routine, so its few cells keep their plain names; each later subsystem keeps
// its own state grouped in a record of its own.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

// Extended values are the x87 80-bit format.
using Extended = long double;
static_assert(sizeof(Extended) >= 10 && std::numeric_limits<Extended>::digits == 64,
              "ZOL needs the x87 80-bit extended type as long double");

// Texts are Windows-1252 bytes of at most this many characters.
constexpr size_t kMaxShortString = 255;
constexpr size_t kMaxNameLength = 30;
constexpr size_t kMaxParamLength = 120;

// ---- The error convention ----

// The pending error: 0 none; a positive message number; 100 a text already
// composed in MessageText; 58 the user cancelled; negative a warning whose
// text is in MessageText.
inline int32_t ErrCode = 0;
// The pending error is a failure (a warning is not).
inline bool Failed() { return ErrCode > 0; }
// The arguments %%1 to %%4 of the pending message (slot 0 is unused).
inline std::array<std::string, 5> ErrParam;
inline std::string MessageText;
// The help topic that the next message box offers; reset after every box.
inline int32_t HelpContextId = 0;
// The user's pending cancel request (Esc or an Abort button).
inline bool CancelFlag = false;
// Tick count of the last error beep.
inline uint32_t LastBeepTime = 0;

// ---- Hooks that later subsystems install at start-up ----
// (ResetFoundationState leaves them alone: they belong to the program, not to
// a document.)

// Called with true just before a message box opens and with false after it
// closed. The main window uses it to keep ActiveChild at none while a box is
// up, since window events keep running then.
inline void (*MessageBoxHook)(bool boxOpen) = nullptr;
// Called when a cancel request becomes ErrCode 58: the compiler sets the
// append point of the current problem's equation list (LastEquation) to none.
inline void (*CancelCompileHook)() = nullptr;

// ---- Numbers and their conventions ----

inline char DecimalSeparator = '.';
inline char ArgSeparator = ',';
inline char EquationSeparator = ';';
// The decimal separator of the text being read.
inline char SourceDecimalSeparator = '.';
// Significant digits of the automatic display format.
inline int32_t AutoFormatDigits = 4;
// The display format of values inside messages (STRING$, ERROR texts),
// packed as style + 256 x digits; set by whoever composes such a text.
// Starts as automatic (style 3) with 4 digits.
inline int32_t DefaultDisplayFormat = 3 + 256 * 4;

// ---- Memory, string values and folders ----

// 1 when the last NewHandle failed.
inline int32_t MemoryErrorReported = 0;
// The values of string variables: value n is entry n (1-based); entry 1 is "??".
// Grown and cleared only through StringValues.h, which keeps an index of it.
inline std::vector<std::string> StringConstList{"??"};
// Remembered folders through which bare file names are looked up.
inline std::vector<std::filesystem::path> SearchDirList;

// ---- The program's folders ----

// The program file itself; a distributable program carries its documents and
// defaults at its end. Empty when unknown (tests), and then not examined.
inline std::filesystem::path ProgramFileName;
// The folder of the program's data files (ZOL.DFT, UNITS.TXT, USERLIB/, ...):
// resources/ in the build tree, the executable's own folder when installed.
inline std::filesystem::path ProgramDir;
// Where the per-user files go (stored defaults, ZOL_DFLT.DVI, ZOL.DIR,
// ZOL.FNL, ZOL.NWM): ProgramDir when it is writable, else the user's
// configuration folder.
inline std::filesystem::path UserDir;
// The default variable information file read at start-up.
inline std::filesystem::path DefaultDviPath;
// The remembered folders of ZOL.DIR: the default file folder, the additional
// user library folder and the macro folder (empty when not set).
inline std::vector<std::filesystem::path> FolderList;

// ---- Program-wide constants set at start-up ----

// The version written into document headers.
inline std::string VersionString = "6.111";
// Variables per problem.
inline int32_t MaxVariables = 10000;
// The locale's decimal separator at start-up, before any change.
inline char StartDecimalSeparator = '.';
// The imaginary unit of complex mode ('i' or 'j') and the polar-form symbol.
inline char ImaginaryUnit = 'i';
inline char PolarSymbol = '<';

// ---- Run state ----

// Started with a macro file: no dialogs, message boxes are logged.
inline bool SilentMode = false;
// Nobody can see a window (the program runs without a display): every box
// goes to the error stream and takes the answer that changes least.
inline bool UnattendedRun = false;
// The program file carries a distributable trailer.
inline bool DistributableMode = false;
// Macro lines are being executed; the macro window records commands.
inline bool MacroRunning = false;
inline bool MacroRecording = false;
// The command being run came through DDE.
inline bool DDEMode = false;
// The document equals its file.
inline bool DocumentSaved = true;
// The equations are compiled and unchanged since.
inline bool CompiledOK = false;
// A solution of the current problem exists; a solve was attempted.
inline bool SolutionAvailable = false;
inline bool ResidualsAvailable = false;
// Library files are being loaded.
inline bool LoadingLibrary = false;
// Output goes to the printer or the preview; a print preview is up.
inline bool Printing = false;
inline bool PreviewActive = false;
// The per-user defaults file can be written: the Store buttons, the recent
// files and the remembered folders depend on it.
inline bool ProgramDirWritable = false;
// Stop a table run at a warning (Solve Table dialog).
inline bool StopOnWarningOption = true;
// A quiet calculation started by a diagram button.
inline bool QuietCalculation = false;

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

// Average character width and line height in pixels of the normal display font.
inline int32_t DisplayCharWidth = 8;
inline int32_t DisplayLineHeight = 16;
// The face and point size of the screen fonts, chosen from the preferences.
inline std::string DisplayFontName = "Arial";
inline int32_t DisplayFontSize = 10;

// ---- User abort and the busy cursor ----

inline int32_t LastAbortPoll = -999;
inline bool BusyCursorShown = false;
inline int32_t LastCursorSwitch = 0;

// ---- Calculation state ----

// A minimisation or maximisation is running.
inline bool MinMaxMode = false;
// Unknowns minus equations of the last statistics of a problem.
inline int32_t DegreesOfFreedom = 0;
// The user asked for the diagnostics window of the last compile or solve.
inline bool DebugRequested = false;
// A trigonometric or property function was evaluated: the angle and property
// units matter, and the Solution window shows the unit settings.
inline bool TrigFunctionsUsed = false;

// Resets the foundation's state to its start-up values, the settings as
// before the defaults file is read.
void ResetFoundationState();
// Uninstalls the services that windows install (the macro window's lines,
// the tables, the progress source, the warnings view), as before any window
// exists.
void ResetFoundationServices();
