// What commands in every folder need of macros: the macro window's lines,
// which a recorded command appends to; the error report of a command run from
// a macro; and a macro run that a diagram's link starts. The macro window and
// the interpreter sit above all of these commands, so they install themselves
// here: the window its editor as the lines, the documents the runner at
// start-up. Until then a plain list takes the lines and no macro runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class MacroWindowLines {
 public:
  virtual ~MacroWindowLines() = default;

  virtual int32_t LineCount() = 0;
  // Line Index (from 0); an empty line past the last.
  virtual std::string Line(int32_t index) = 0;
  // Replaces all lines with a file's; the lines then count as unmodified.
  virtual void SetLines(const std::vector<std::string>& lines) = 0;
  // Appends a recorded line as the last line; the lines count as modified.
  virtual void AppendLine(const std::string& line) = 0;
  // Whether the lines changed since they were loaded.
  virtual bool Modified() = 0;
  // Selects line Index, the failing line of a Play.
  virtual void SelectLine(int32_t index) = 0;
};

// Lines without a window: what the recorder and Play use until the macro
// window installs its editor.
class PlainMacroLines : public MacroWindowLines {
 public:
  int32_t LineCount() override { return static_cast<int32_t>(lines.size()); }
  std::string Line(int32_t index) override;
  void SetLines(const std::vector<std::string>& newLines) override;
  void AppendLine(const std::string& line) override;
  bool Modified() override { return modified; }
  void SelectLine(int32_t index) override { selectedLine = index; }

  std::vector<std::string> lines;
  bool modified = false;
  int32_t selectedLine = -1;
};

MacroWindowLines& TheMacroWindowLines();
// Installs Lines (not owned; nullptr restores the plain list).
void InstallMacroWindowLines(MacroWindowLines* lines);
// Empties the plain list and drops an installed editor (tests).
void ResetMacroWindowLines();

// Appends Line to the macro window while recording.
void RecordMacroLine(const std::string& line);

// The error report of the commands: a run from the macro window stops with
// Text shown; a file run only writes Text to the log and goes on.
void ReportMacroError(const std::string& text);

// The report of a command with nothing to act on or with items it cannot
// use: the run stops with Text whether it comes from a file or from the macro
// window, so that a job never passes for one that did what it asked.
void StopMacroCommand(const std::string& text);

// A line that the commands cannot read (a number that does not convert) ends
// the run as an unrecognized command, with Line as its argument.
void ReportUnreadableLine(const std::string& line);

// Every word of a macro line is used as written or the line is refused:
// the one check of every command for what it does not read. Each ends the
// run from a file as from the window, naming what was not understood.

// Line holds Item, which its command does not know.
void RefuseMacroItem(const std::string& item, const std::string& line);
// Line ends where Word needs a value.
void RefuseMissingValue(const std::string& word, const std::string& line);

// The settings a macro line has given so far. A setting given a second value
// on one line is a contradiction, not a correction: keeping the last would
// drop the first in silence, so the line is refused naming both keywords.
class MacroSettingsGiven {
 public:
  explicit MacroSettingsGiven(std::string line) : line_(std::move(line)) {}
  // Notes that Keyword (as the line writes it, any case) sets each of
  // Settings; false, with the line refused, when one of them is set already.
  bool Give(const std::string& keyword, std::initializer_list<std::string_view> settings);
  // The same for a keyword that sets the setting of its own name.
  bool Give(const std::string& keyword);

 private:
  std::string line_;
  std::vector<std::pair<std::string, std::string>> given_;  // setting, keyword
};

// True when Rest (what is left of Line after the items a command read) holds
// no further item; otherwise the first of them is refused.
bool NoItemsLeft(std::string rest, const std::string& line);

