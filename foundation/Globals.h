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
inline std::vector<std::string> StringConstList{"??"};
// Remembered folders through which bare file names are looked up.
inline std::vector<std::filesystem::path> SearchDirList;

// ---- Display ----

// Average character width in pixels of the normal display font.
inline int32_t DisplayCharWidth = 8;

// ---- User abort and the busy cursor ----

inline int32_t LastAbortPoll = -999;
inline bool BusyCursorShown = false;
inline int32_t LastCursorSwitch = 0;

// Resets the foundation's state to its start-up values (tests and ClearAll).
void ResetFoundationState();
