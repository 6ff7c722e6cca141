// The macro window's lines and the recorder. While the window is open and not
// playing (MacroRecording), each command that has a macro form appends its
// line; Play runs the lines through the interpreter. The window installs its
// editor as the lines; without a window a plain list stands in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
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

// The macro file that the macro window edits.
inline std::filesystem::path MacroFileName;

// Appends Line to the macro window while recording.
void RecordMacroLine(const std::string& line);

// The macro window was opened for the file the user chose: a name without
// extension gets ".zmf", its folder is remembered for file look-up, the lines
// of an existing file are loaded, and recording starts.
void StartMacroRecording(const std::filesystem::path& chosen);

// The macro window is closing: modified lines are saved to the macro file
// when the user wants them kept, and recording stops.
void StopMacroRecording();

// The window's Play button: runs its lines without recording them again.
void PlayMacroWindow();

// The macro window's caption, naming its file.
std::string MacroWindowCaption();

// Forgets the macro file and the plain lines (tests).
void ResetMacroRecorder();
