// The macro commands that work on the table windows. Each takes the line in
// upper case (Upper) and in its own case without leading blanks (Line); errors
// go through ErrCode or, where a file run only logs them, ReportMacroError.
// A command returns false when it declines the line (it then ends as one
// that no command recognises).
#pragma once

#include <cstdint>
#include <string>

// NEWLOOK 'name' ROWS n COLS m: a new Lookup table.
bool RunNewLookup(const std::string& upper, const std::string& line);
// OPENLOOK file: a lookup file opened as a Lookup table.
bool RunOpenLookCommand(const std::string& line);
// PASTE PARAMETRIC|LOOKUP 'table' Rn Cn: the clipboard into a table.
bool RunPasteCommand(const std::string& upper, const std::string& line);
// COPY PARAMETRICTABLE|LOOKUPTABLE|INTEGRALTABLE 'table' or COPY ARRAYSTABLE,
// then Rfirst[:Rlast] Cfirst[:Clast]: a block of cells to the clipboard.
// False when the line names no table.
bool RunCopyTableCommand(const std::string& upper, const std::string& line);
// The word by which a COPY line names the table window of Kind, as the
// window's Copy records it ("ParametricTable", ...).
std::string CopyTableWord(int32_t kind);
// PARAMETRIC['table',row,column]=value and LOOKUP[...]=value: one cell.
bool RunCellAssignment(const std::string& upper, const std::string& line);
// Whether Rest holds nothing but items that ask to append.
bool OnlyAppendOption(std::string rest);
// The file name of a save command at the start of Rest, and the append
// option after it in Rest (TakeFileName). A line whose only item is the
// option names no file: Name is empty, so that FileNameLongEnough refuses
// the line instead of writing a file called APPEND.
bool TakeSaveFileName(std::string& rest, std::string& name);
// A save command's file name has more than 3 characters; otherwise ErrCode
// 1160, since a job that asked for a file must not pass without one.
bool FileNameLongEnough(const std::string& file);
// SAVETABLE, SAVELOOK and SAVEARR: Word names the command; the table window
// of its kind writes its table (ParseSaveArgs serves SAVESOL the same way).
bool RunSaveTableCommand(const std::string& word, const std::string& line);
// SOLVETABLE 'table' [ROWS|RUNS] a..b (or a b): solves the runs of a table.
bool RunSolveTableCommand(const std::string& upper, const std::string& line);
// NEWTABLE 'name' [ROWS|RUNS] n variables...: a new Parametric table.
bool RunNewTableCommand(const std::string& upper, const std::string& line);
// ALTERVAL 'table' variable ROWS a..b FIRST v LAST|INC|MULT w (or CLEAR).
bool RunAlterValCommand(const std::string& upper, const std::string& line);
