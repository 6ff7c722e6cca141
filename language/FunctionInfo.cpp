#include "language/FunctionInfo.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "foundation/ShortStrings.h"
#include "foundation/UnitSettings.h"
#include "language/BuiltinFunctions.h"
#include "language/ExternalRoutines.h"
#include "language/LanguageHooks.h"
#include "language/ProblemData.h"
#include "substances/PropertyFunctions.h"
#include "substances/SubstanceTable.h"

namespace {

constexpr int32_t kModuleItemBase = 200;
constexpr int32_t kExampleTailMessages = 1000;

// Units of the property positions, by SI mass, SI molar, English mass and
// English molar basis; the temperature and pressure rows are chosen apart.
struct PropertyUnitsRow {
  std::vector<int32_t> positions;
  const char* units[4];
};
const PropertyUnitsRow kPropertyUnits[] = {
    {{1}, {"[kg/kmol]", "[kg/kmol]", "[lbm/lbmol]", "[lbm/lbmol]"}},
    {{4}, {"[kg/m3]", "[kmol/m3]", "[lbm/ft3]", "[lbmol/ft3]"}},
    // v_crit returns a specific volume, as Volume does, not a density.
    {{5, 19}, {"[m3/kg]", "[m3/kmol]", "[ft3/lbm]", "[ft3/lbmol]"}},
    {{6, 7}, {"[kJ/kg]", "[kJ/kmol]", "[Btu/lbm]", "[Btu/lbmol]"}},
    {{8, 11}, {"[kJ/kg-K]", "[kJ/kmol-K]", "[Btu/lbm-R]", "[Btu/lbmol-R]"}},
    {{10}, {"[W/m-K]", "[W/m-K]", "[Btu/hr-ft-R]", "[Btu/hr-ft-R]"}},
    {{12}, {"[kg/m-s]", "[kg/m-s]", "[lbm/ft-hr]", "[lbm/ft-hr]"}},
    {{15}, {"[kg/kg]", "[kg/kg]", "[lbm/lbm]", "[lbm/lbm]"}},
    {{23}, {"[N/m]", "[N/m]", "[lbf/ft]", "[lbf/ft]"}},
    {{24}, {"[1/K]", "[1/K]", "[1/R]", "[1/R]"}},
    {{9, 16, 20, 21, 22}, {"[ ]", "[ ]", "[ ]", "[ ]"}},
};

bool IsLibraryModule(const ProblemRec& problem) { return problem.FromLibrary != 0 && problem.VariableCount > 0; }

const RoutineRec* LibraryRoutine(int32_t slot) {
  if (slot < 1 || slot > kMaxRoutines || RoutineTable[slot] == nullptr) return nullptr;
  return RoutineTable[slot]->FromLibrary != 0 ? RoutineTable[slot].get() : nullptr;
}

const ProblemRec* LibraryModule(int32_t number) {
  const int32_t index = number - kModuleItemBase;
  if (index < 1 || index >= static_cast<int32_t>(ProblemList.size())) return nullptr;
  return ProblemList[index].get();
}

std::string PropertyExample(int32_t position, int32_t substanceItem) {
  if (substanceItem < 0) return {};
  return PropertyExampleOf(position, SubAlpha(substanceItem + 1));
}

}  // namespace

std::string PropertyExampleOf(int32_t position, int32_t code) {
  if (position < 1 || position > kPropertyFunctionCount) return {};
  if (code <= 0 || code >= static_cast<int32_t>(SubstanceTable.size())) return {};
  const SubstanceRec& substance = SubstanceTable[code];
  const PropertyFunctionRec& property = PropertyFunctions[position];
  const int32_t e = std::abs(substance.Kind) + 3 * property.UnitKind - 3;
  const std::string tail = e >= 1 ? GetMessageText(kExampleTailMessages + e) : ")";
  if (tail == "-") return "not applicable";
  return property.Name + "(" + substance.Name + tail;
}

namespace {

// A routine's header without "FUNCTION "; a procedure's gets its colon back
// and becomes a CALL.
std::string RoutineExample(const RoutineRec& routine) {
  const std::string& header = routine.HeaderText;
  const size_t keyword = UpperCaseText(header).find("FUNCTION ");
  std::string example = keyword == std::string::npos ? header : header.substr(keyword + 9);
  if (routine.OutputCount > 0) {
    const auto colon = static_cast<size_t>(routine.OutputSeparatorPos);
    if (colon < example.size()) example[colon] = ':';
    example = "CALL " + example;
  }
  return example;
}

}  // namespace

bool LibraryRoutinesLoaded() {
  for (int32_t slot = 1; slot <= kMaxRoutines; ++slot) {
    if (LibraryRoutine(slot) != nullptr) return true;
  }
  for (size_t i = 1; i < ProblemList.size(); ++i) {
    if (ProblemList[i] != nullptr && IsLibraryModule(*ProblemList[i])) return true;
  }
  return false;
}

bool ExternalRoutinesLoaded() {
  return !ExternalRoutines.ExternalFuncList.empty() || !ExternalRoutines.ExternalProcList.empty();
}

std::string PropFuncUnits(int32_t position) {
  const bool english = UnitSettings.UnitSystem == kUnitSystemEnglish;
  switch (position) {
    case 2: case 13: case 14: case 17:
      if (english) return UnitSettings.AbsoluteTemperature != 0 ? "[R]" : "[F]";
      return UnitSettings.AbsoluteTemperature != 0 ? "[K]" : "[C]";
    case 3: case 18:
      if (english) return UnitSettings.SecondPressureUnit != 0 ? "[atm]" : "[psia]";
      return UnitSettings.SecondPressureUnit != 0 ? "[bar]" : "[kPa]";
    default: break;
  }
  const int column = (english ? 2 : 0) + (UnitSettings.MolarBasis != 0 ? 1 : 0);
  for (const PropertyUnitsRow& row : kPropertyUnits) {
    if (std::find(row.positions.begin(), row.positions.end(), position) != row.positions.end())
      return row.units[column];
  }
  return {};
}

int32_t SubAlpha(int32_t k) {
  for (int32_t code = 1; code <= SubstanceCount && code < static_cast<int32_t>(SubstanceTable.size()); ++code) {
    if (SubstanceTable[code].AlphaOrder == k) return code;
  }
  return 0;
}

std::vector<std::string> SubstanceNamesAlphabetical() {
  std::vector<std::string> names;
  for (int32_t k = 1; k <= SubstanceCount; ++k) {
    const int32_t code = SubAlpha(k);
    if (code > 0) names.push_back(SubstanceTable[code].Name);
  }
  return names;
}

std::vector<FunctionItemRec> FunctionItems(int32_t category) {
  std::vector<FunctionItemRec> items;
  switch (category) {
    case kMathCategory:
      for (size_t i = 0; i < BuiltinFunctions.size(); ++i)
        items.push_back({std::string(BuiltinFunctions[i].Name), static_cast<int32_t>(i)});
      break;
    case kPropertyCategory:
      for (int32_t i = 1; i <= kPropertyFunctionCount; ++i) {
        const std::string name = (PropertyFunctions[i].Name + " ").substr(0, 16);
        items.push_back({name + PropFuncUnits(i), i});
      }
      break;
    case kLibraryCategory:
      for (int32_t slot = 1; slot <= kMaxRoutines; ++slot) {
        if (const RoutineRec* routine = LibraryRoutine(slot)) items.push_back({routine->Name, slot});
      }
      for (size_t i = 1; i < ProblemList.size(); ++i) {
        if (ProblemList[i] != nullptr && IsLibraryModule(*ProblemList[i]))
          items.push_back({ProblemList[i]->Name, kModuleItemBase + static_cast<int32_t>(i)});
      }
      break;
    case kExternalCategory: {
      int32_t position = 0;
      for (const auto& f : ExternalRoutines.ExternalFuncList) items.push_back({f->Name, ++position});
      for (const auto& p : ExternalRoutines.ExternalProcList) items.push_back({p->Name, ++position});
      break;
    }
    default: break;
  }
  // The list shows its items in alphabetical order in every category.
  std::stable_sort(items.begin(), items.end(), [](const FunctionItemRec& a, const FunctionItemRec& b) {
    return UpperCaseText(a.text) < UpperCaseText(b.text);
  });
  return items;
}

std::string FunctionExample(int32_t category, int32_t number, int32_t substanceItem, std::string& viewFile) {
  viewFile.clear();
  std::string example;
  switch (category) {
    case kMathCategory:
      if (number >= 0 && number < static_cast<int32_t>(BuiltinFunctions.size()))
        example = std::string(BuiltinFunctions[number].Example);
      break;
    case kPropertyCategory: example = PropertyExample(number, substanceItem); break;
    case kLibraryCategory:
      if (const RoutineRec* routine = number < kModuleItemBase ? LibraryRoutine(number) : nullptr) {
        viewFile = routine->SourceFile;
        example = routine->SourceFile.empty() ? "not available" : RoutineExample(*routine);
      } else if (const ProblemRec* module = number > kModuleItemBase ? LibraryModule(number) : nullptr) {
        viewFile = module->SourceFile;
        example = "CALL" + module->HeaderText.substr(std::min<size_t>(6, module->HeaderText.size()));
      } else {
        example = "There are no ZOL library files.";
      }
      break;
    case kExternalCategory:
      if (number <= 0) {
        example = "There are no external library routines";
      } else {
        if (LanguageHooks.ExternalRoutineExample) example = LanguageHooks.ExternalRoutineExample(number);
        if (example.empty()) example = "no example available";
      }
      break;
    default: break;
  }
  if (Numbers.ArgSeparator != ',') std::replace(example.begin(), example.end(), ',', Numbers.ArgSeparator);
  return example;
}

RoutineHelpRec LibraryRoutineHelp(int32_t number) {
  RoutineHelpRec help;
  // A help reference of "$" or none names no file.
  auto fill = [&](const std::string& name, const std::string& helpFile, const std::string& library) {
    help.title = UpperCaseText(name);
    help.file = helpFile.size() > 2 ? helpFile : library;
  };
  if (const RoutineRec* routine = number < kModuleItemBase ? LibraryRoutine(number) : nullptr) {
    if (!routine->SourceFile.empty()) fill(routine->Name, routine->HelpText, routine->SourceFile);
  } else if (const ProblemRec* module = number > kModuleItemBase ? LibraryModule(number) : nullptr) {
    fill(module->Name, module->HelpText, module->SourceFile);
  }
  return help;
}

int32_t FunctionHelpTopic(int32_t category, int32_t number) {
  if (category == kMathCategory && number >= 0 && number < static_cast<int32_t>(BuiltinFunctions.size()))
    return BuiltinFunctions[number].HelpContext;
  if (category == kPropertyCategory && number >= 1 && number <= kPropertyFunctionCount)
    return PropertyFunctions[number].HelpContext;
  return kHelpFunctionInfo;
}
