// What the Function Information dialog lists and the example calls it shows:
// built-in functions, property functions with a substance, library routines
// and modules, and external routines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Categories, by the Tag of their radio buttons.
enum FunctionCategory : int32_t { kMathCategory = 1, kPropertyCategory = 2, kLibraryCategory = 3, kExternalCategory = 4 };

// One item of the list and the number it carries: the position in its table,
// the routine slot, 200 + the module's problem index, or the 1-based position
// among the external routines.
struct FunctionItemRec {
  std::string text;
  int32_t number = 0;
};
std::vector<FunctionItemRec> FunctionItems(int32_t category);

// Whether any library routine or used library module exists; whether any
// external routine is loaded.
bool LibraryRoutinesLoaded();
bool ExternalRoutinesLoaded();

// "[kJ/kg]" and the like: the units of property function Position in the
// current unit system; empty for a position outside 1 to 24.
std::string PropFuncUnits(int32_t position);

// The substance code whose alphabetical position is K (1-based); 0 none.
int32_t SubAlpha(int32_t k);
// Names of the substances in alphabetical order.
std::vector<std::string> SubstanceNamesAlphabetical();

// The example call of an item of Category, in the user's argument notation.
// SubstanceItem is the 0-based position in the alphabetical substance list
// (properties only; -1 none). ViewFile receives the library file a routine or
// module came from.
std::string FunctionExample(int32_t category, int32_t number, int32_t substanceItem, std::string& viewFile);

// The example call of property function Position (1 to 24) on substance
// Code: "ENTHALPY(Air,T=T1)"; "not applicable" when the function does not
// apply to substances of that kind; empty for a position or code out of range.
std::string PropertyExampleOf(int32_t position, int32_t code);

// Where the help of a library routine or module stands: the help file
// beside its library, else the library itself, whose text holds the help of
// each routine as a comment that begins with "{$" and the routine's name.
// Title is the name in upper case, the topic looked up; both are empty for
// other items.
struct RoutineHelpRec {
  std::string title;
  std::string file;
};
RoutineHelpRec LibraryRoutineHelp(int32_t number);

// The help topic of a built-in or property function item; 36 (the dialog's
// own) when nothing is selected.
int32_t FunctionHelpTopic(int32_t category, int32_t number);
