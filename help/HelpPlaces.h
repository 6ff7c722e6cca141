// Where a help topic lies in the help book: the page and the anchor of its
// heading. Topics of the list in foundation/HelpTopics.h have their places
// there; the topics of built-in functions, property functions and substances
// lie on the pages the book generates from those tables.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct HelpPlaceRec {
  std::string Page;    // relative to the program's folder, '/' separated
  std::string Anchor;  // empty: the top of the page
};

// The place of topic Id; false when no topic has that number.
bool FindHelpPlace(int32_t id, HelpPlaceRec& place);

// The page that opens when the help is asked for as a whole.
inline constexpr const char* kHelpIndexPage = "ZOL.HTM";

// Pages of the generated reference, relative to the program's folder.
inline constexpr const char* kFunctionsPage = "help/functions.htm";
inline constexpr const char* kPropertiesPage = "help/properties.htm";
inline constexpr const char* kMacroCommandsPage = "help/macrocommands.htm";
inline constexpr const char* kMessagesPage = "help/messages.htm";

// The anchor of an entry of the functions, property functions or macro
// commands pages: the name in lower case, '$' as "_s" and '#' as "_n", so
// that it can stand in a link.
std::string EntryAnchor(std::string_view name);

// The page of built-in substance Code (a substance and its other names
// share the page of the first code with the same topic); empty for codes
// that are not built in.
std::string SubstancePage(int32_t code);

// The file of a page on disk: the program's folder joined with Page.
std::filesystem::path HelpPageFile(const std::string& page);
