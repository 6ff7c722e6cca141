// The macro window's file and its recording. While the window is open and not
// playing (MacroRecording), each command that has a macro form appends its
// line to the window's lines; Play runs them through the interpreter.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "documents/MacroState.h"
#include "foundation/MacroServices.h"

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
