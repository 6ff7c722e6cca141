// The typeset form of variable names in result windows, tables, plots and
// diagrams. A name's display form is a text with codes: "_" starts a
// subscript (ended by a blank or "="), "|" a superscript, "_@" returns to the
// base line with the rest itself shown as a name, and "\.", "\_" and "\^" put
// a dot, bar or hat over the text before them. Greek letters are letters of
// the Symbol font, character 165 its infinity sign. The drawing layer draws
// the pieces that DisplayNamePieces cuts a display form into.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Converts Name in place into its display form, cut to MaxLen; IsGreek tells
// that its first character is a Symbol-font letter. With ShowSubscripts off
// (the user's preference for subscripts and Greek letters) nothing changes.
void DisplayVariableName(std::string& name, int32_t maxLen, bool& isGreek, bool showSubscripts);

// The Name of problem number n of the problem list, none past its end.
using ProblemNameFn = std::function<std::optional<std::string>(int32_t n)>;

// The display text of a module instance's variable, "@" + module number + "\"
// + call + "." + name, as module name + "\" + call + ": " + name; any other
// name as it is. At most 30 characters.
std::string QualifiedDisplayName(std::string_view name, const ProblemNameFn& problemName);

// An estimate of the pixel width of a displayed name: its characters, less
// the subscript and accent marks when subscripts are shown, times
// DisplayCharWidth.
int32_t NameDisplayWidth(std::string_view name, bool showSubscripts);

enum class NameLevel : uint8_t { Base, Subscript, Superscript };
enum class NameAccent : uint8_t { None, Dot, Bar, Hat };

// One run of a display form, drawn left to right after the one before. An
// accent piece has no text: its mark goes over the pieces from CoverFrom up
// to it, the name (or the part after "_@") that the mark follows.
struct NamePieceRec {
  std::string text;  // Windows-1252, or Symbol-font characters when symbolFont
  NameLevel level = NameLevel::Base;
  bool symbolFont = false;
  NameAccent accent = NameAccent::None;
  int32_t coverFrom = 0;

  bool operator==(const NamePieceRec&) const = default;
};

// Cuts a display form (as DisplayVariableName left it, with its IsGreek) into
// pieces. Subscripts and superscripts that name a Greek letter become that
// letter; subscripts that follow each other are separated by a comma piece.
std::vector<NamePieceRec> DisplayNamePieces(std::string_view displayForm, bool isGreek);

// The Unicode character that the Symbol font shows for character C.
char32_t SymbolFontChar(unsigned char c);
