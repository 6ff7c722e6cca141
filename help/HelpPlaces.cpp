#include "help/HelpPlaces.h"

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "language/BuiltinFunctions.h"
#include "substances/PropertyFunctions.h"
#include "substances/SubstanceTable.h"

namespace {

// The first built-in substance whose topic is Id; 0 none. The table's built-in
// entries hold their topics from the start, whatever files come later.
int32_t FirstSubstanceOfTopic(int32_t id) {
  const int32_t last = std::min<int32_t>(kLastBuiltinSubstance, static_cast<int32_t>(SubstanceTable.size()) - 1);
  for (int32_t code = 1; code <= last; ++code)
    if (SubstanceTable[code].HelpContext == id) return code;
  return 0;
}

}  // namespace

std::string EntryAnchor(std::string_view name) {
  std::string anchor;
  for (const char c : name) {
    if (c == '$') anchor += "_s";
    else if (c == '#') anchor += "_n";
    else if (c >= 'A' && c <= 'Z') anchor += static_cast<char>(c - 'A' + 'a');
    else anchor += c;
  }
  return anchor;
}

std::string SubstancePage(int32_t code) {
  if (code < 1 || code > kLastBuiltinSubstance || code >= static_cast<int32_t>(SubstanceTable.size())) return {};
  const int32_t first = SubstanceTable[code].HelpContext > 0 ? FirstSubstanceOfTopic(SubstanceTable[code].HelpContext) : code;
  return "help/substances/" + SubstanceTable[first > 0 ? first : code].Name + ".htm";
}

bool FindHelpPlace(int32_t id, HelpPlaceRec& place) {
  if (id <= 0) return false;
  for (const HelpTopicRec& topic : kHelpTopics) {
    if (topic.Id != id) continue;
    place = {topic.Page, topic.Anchor};
    return true;
  }
  for (const BuiltinFunctionRec& function : BuiltinFunctions) {
    if (function.HelpContext != id) continue;
    place = {kFunctionsPage, EntryAnchor(function.Name)};
    return true;
  }
  for (int32_t k = 1; k <= kPropertyFunctionCount; ++k) {
    if (PropertyFunctions[k].HelpContext != id) continue;
    place = {kPropertiesPage, EntryAnchor(PropertyFunctions[k].Name)};
    return true;
  }
  if (const int32_t code = FirstSubstanceOfTopic(id); code > 0) {
    place = {SubstancePage(code), {}};
    return true;
  }
  return false;
}

std::filesystem::path HelpPageFile(const std::string& page) { return Program.ProgramDir / std::filesystem::path(page); }
