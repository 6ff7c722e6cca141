// The words that choose unit settings. The $UNITS directive and the UNITS
// macro command read them through one table, so that a line means the same
// in a document as in a job.
#pragma once

#include <string>
#include <string_view>

#include "foundation/UnitSettings.h"

// Reads the unit words of Text into Settings. Two words that set one choice
// two ways (ENG and K, MASS and MOLAR) refuse the line, naming both. Words stand apart by blanks, TABs, commas,
// semicolons or '='; a temperature or pressure unit also names its unit
// system (K and bar are SI, R and atm English). A word the table does not
// hold, or a text without a word, leaves Settings as it was and returns
// false with the error pending: Command (as the user wrote it, "$UNITS" or
// "UNITS") and the word are named, with the words that are known.
bool ReadUnitWords(std::string_view text, const std::string& command, UnitSettingsRec& settings);

// The words a command that takes a fixed set of words does not know: Word
// (empty when the line holds none) refused for Command, which takes Known
// ("ON or OFF"). Sets ErrCode and ErrParam.
void RefuseCommandWord(const std::string& command, const std::string& word, const std::string& known);
